/*
 * Connects a framework child window to its skin: creation goes to CWnd, and painting goes to Draw
 * at the client origin.
 */
#include "skin/dib_ctrl.h"

BEGIN_MESSAGE_MAP(CDibCtrl, CWnd)
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
END_MESSAGE_MAP()

int CDibCtrl::Create(unsigned long dwStyle, CRect& rect, CWnd* pParent, int nID) {
  return CWnd::Create(nullptr, "", dwStyle, rect, pParent, UINT(nID)) ? 1 : 0;
}

void CDibCtrl::OnPaint() {
  CPaintDC dc(this);
  Draw(&dc, CPoint(0, 0));
}

BOOL CDibCtrl::OnEraseBkgnd(CDC*) { return TRUE; }
