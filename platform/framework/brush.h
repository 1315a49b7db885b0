// CBrush: a solid, pattern or stock brush. The constructors that create a brush throw
// CResourceException* when it cannot be made.
#pragma once

#include "platform/framework/gdi_object.h"

class CBitmap;

class CBrush : public CGdiObject {
  DECLARE_DYNAMIC(CBrush)
 public:
  CBrush() = default;
  explicit CBrush(COLORREF crColor);
  explicit CBrush(CBitmap* pBitmap);

  static CBrush* FromHandle(HBRUSH hBrush);  // null when the handle is not a brush's

  BOOL CreateSolidBrush(COLORREF crColor);
  BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush);
  BOOL CreatePatternBrush(CBitmap* pBitmap);
  // The shared brush of a system color (deleting it does nothing).
  BOOL CreateSysColorBrush(int nIndex);

  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
  int GetLogBrush(LOGBRUSH* pLogBrush) const;
};
