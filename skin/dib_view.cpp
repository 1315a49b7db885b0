/*
 * Connects a view's messages to the skin mixin: drawing goes to Draw, and the frame is fitted only
 * after a successful load, because the bitmap gives its size and shape.
 */
#include "skin/dib_view.h"

IMPLEMENT_DYNCREATE(CDibView, CView)

BEGIN_MESSAGE_MAP(CDibView, CView)
  ON_WM_SYSKEYDOWN()
  ON_WM_NCHITTEST()
  ON_WM_CHILDACTIVATE()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

int CDibView::Init(HINSTANCE hInstance, int nID, int bTransparent, int bTiled) {
  if (!CDibWnd::Init(hInstance, nID, bTransparent, bTiled)) return 0;
  FitFrameToSkin(GetParentFrame(), bTiled, false);
  return 1;
}

void CDibView::OnDraw(CDC* pDC) { Draw(pDC, CPoint(0, 0)); }

void CDibView::OnSysKeyDown(UINT, UINT, UINT) {
  if ((::GetKeyState(VK_MENU) & 0x8000) && ::GetCapture()) ::ReleaseCapture();
  Default();
}

LRESULT CDibView::OnNcHitTest(CPoint ptScreen) {
  if (m_dibCaption.GetSafeHandle()) {
    CPoint ptCaption = ptScreen;
    ScreenToClient(&ptCaption);
    // Moves the point into the caption image: view point (30, 12) with the image at (20, 10) tests
    // pixel (10, 2).
    ptCaption -= m_ptCaption;
    if (m_dibCaption.HitTest(ptCaption, cm_nTransIndex)) {
      if (CWnd* pFrame = GetParentFrame())
        pFrame->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(ptScreen.x, ptScreen.y));
    }
  }
  return Default();
}

void CDibView::OnChildActivate() {
  if (CWnd* pFrame = GetParentFrame()) pFrame->BringWindowToTop();
  Default();
}

// Reports the background as erased, so no fill flashes up before Draw's transfer.
BOOL CDibView::OnEraseBkgnd(CDC*) { return TRUE; }
