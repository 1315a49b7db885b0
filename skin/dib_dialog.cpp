/*
 * Paints a dialog's client area from its skin and lets static text show on it, using the hollow
 * brush that OnInitDialog prepares and OnCtlColor hands out.
 */
#include "skin/dib_dialog.h"

#include "platform/framework/window/window_dc.h"

BEGIN_MESSAGE_MAP(CDibDialog, CDialog)
  ON_WM_PAINT()
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CDibDialog::CDibDialog(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

int CDibDialog::Init(HINSTANCE hInstance, int nID, int bTransparent, int bTiled) {
  if (!CDibWnd::Init(hInstance, nID, bTransparent, bTiled)) return 0;
  if (m_hWnd) ModifyStyleEx(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE, 0);
  return 1;
}

BOOL CDibDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // Releases any earlier brush first, so that initialising the dialog again can attach the stock
  // one.
  m_brHollow.DeleteObject();
  m_brHollow.CreateStockObject(NULL_BRUSH);
  return TRUE;
}

void CDibDialog::OnPaint() {
  CPaintDC dc(this);
  Draw(&dc, CPoint(0, 0));
}

HBRUSH CDibDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  // Without a loaded skin, static controls fall through to CDialog's colors.
  if (m_dib.GetSafeHandle() && nCtlColor == CTLCOLOR_STATIC) {
    pDC->SetTextColor(m_clrText);
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(m_brHollow.GetSafeHandle());
  }
  return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
