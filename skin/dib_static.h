// CDibStatic: a label whose text is drawn etched on its skin, in the same single transfer.
#pragma once

#include "skin/dib_ctrl.h"

class CDibStatic : public CDibCtrl {
 public:
  CDibStatic() = default;

  // CDibCtrl::Create with WS_VISIBLE and style bit 0x800 added.
  int Create(unsigned long dwStyle, CRect& rect, CWnd* pParent, unsigned int nID);
  void PreBlt(CDC* pDC, CDib* pDib) override;  // font and mode, then the etched text
};
