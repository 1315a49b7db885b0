/*
 * Skins an MDI client: Init loads the skin before fitting the parent frame, and painting asks that
 * frame for the transparent flag, since fitting may have cleared the client's own.
 */
#include "skin/dib_mdi_client.h"

#include "skin/dib_mdi_frame.h"

BEGIN_MESSAGE_MAP(CDibMDIClient, CDibCtrl)
  ON_WM_PAINT()
END_MESSAGE_MAP()

int CDibMDIClient::Init(HINSTANCE hInstance, int nID, int bTransparent, int bTiled) {
  if (!CDibWnd::Init(hInstance, nID, bTransparent, bTiled)) return 0;
  FitFrameToSkin(GetParentFrame(), bTiled, true);
  return 1;
}

void CDibMDIClient::OnPaint() {
  CPaintDC dc(this);
  const auto* pFrame = dynamic_cast<CDibMDIFrame*>(GetParent());
  Draw(&dc, pFrame && pFrame->IsSet(DIBWND_TRANSPARENT) ? CPoint(-2, -2) : CPoint(0, 0));
}
