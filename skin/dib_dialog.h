// CDibDialog: a dialog whose client area is its skin; its static controls (labels, check
// boxes, radio buttons, group boxes) get a hollow brush and the dialog's text color, so their
// text lands straight on the skin. Other controls keep the platform's colors.
#pragma once

#include "platform/framework/dialogs/dialog.h"
#include "skin/dib_wnd.h"

class CDibDialog : public CDialog, public CDibWnd {
 public:
  CDibDialog(UINT nIDTemplate, CWnd* pParent);

  CWnd* GetWnd() override { return this; }
  // The mixin's Init, then the dialog frame's edges (WS_EX_DLGMODALFRAME, WS_EX_WINDOWEDGE)
  // go. Needs the dialog window.
  int Init(HINSTANCE hInstance, int nID, int bTransparent, int bTiled) override;
  using CDibWnd::Init;
  BOOL OnInitDialog() override;  // prepares the hollow brush

  void OnPaint();
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

  CBrush m_brHollow;  // no brush until the dialog is initialised, then the stock hollow brush

 protected:
  void DoDataExchange(CDataExchange* pDX) override {}

  DECLARE_MESSAGE_MAP()
};
