// CDibCtrl: a plain child window that shows its skin; the base of the bitmap button, the
// skinned label and the skinned MDI client.
#pragma once

#include "platform/framework/afxwin.h"
#include "skin/dib_wnd.h"

class CDibCtrl : public CWnd, public CDibWnd {
 public:
  CDibCtrl() = default;

  // A window of the framework's default class with no name; rect in the parent's client
  // coordinates. 1 on success.
  int Create(unsigned long dwStyle, CRect& rect, CWnd* pParent, int nID);
  CWnd* GetWnd() override { return this; }

  void OnPaint();
  BOOL OnEraseBkgnd(CDC* pDC);  // nonzero, nothing erased: Draw paints everything

  DECLARE_MESSAGE_MAP()
};
