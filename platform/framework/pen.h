// CPen: a pen for lines and outlines. The creating constructor throws CResourceException*
// when the pen cannot be made.
#pragma once

#include "platform/framework/gdi_object.h"

class CPen : public CGdiObject {
  DECLARE_DYNAMIC(CPen)
 public:
  CPen() = default;
  CPen(int nPenStyle, int nWidth, COLORREF crColor);

  static CPen* FromHandle(HPEN hPen);  // null when the handle is not a pen's

  BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
  BOOL CreatePenIndirect(const LOGPEN* lpLogPen);

  operator HPEN() const { return static_cast<HPEN>(m_hObject); }
  int GetLogPen(LOGPEN* pLogPen) const;
};
