// How a skinned view or MDI client fits and shapes its frame.
#include "platform/framework/afxwin.h"
#include "platform/windows/menu.h"
#include "skin/dib_wnd.h"

void CDibWnd::FitFrameToSkin(CWnd* pFrame, int bTiled, bool bMdiClient) {
  CWnd* pSkinned = GetWnd();
  if (!pFrame || !pFrame->GetSafeHwnd() || !pSkinned || !pSkinned->GetSafeHwnd()) return;
  // Both rectangles as they are before any change below.
  CRect rcFrameScreen, rcFrameClient;
  pFrame->GetWindowRect(&rcFrameScreen);
  pFrame->GetClientRect(&rcFrameClient);
  if (!bTiled) {
    pFrame->ModifyStyle(WS_THICKFRAME | WS_MAXIMIZEBOX, 0);
    rcFrameScreen.right -= 2;
    rcFrameScreen.bottom -= 2;
  }
  if (IsSet(DIBWND_TRANSPARENT)) {
    pFrame->ModifyStyle(WS_CAPTION, 0);
    pFrame->ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    pSkinned->ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    if (bMdiClient) {
      pSkinned->ModifyStyle(WS_CAPTION, 0);
      ::SetMenu(pFrame->GetSafeHwnd(), nullptr);
    }
    auto* pRgn = new CRgn;
    if (m_dib.CreateRegion(*pRgn, cm_nTransIndex)) {
      SetRegion(pRgn);  // clears DIBWND_TRANSPARENT: the region alone gives the shape
      ApplyRegionToWindow(pFrame);
    } else {
      delete pRgn;
    }
  }
  if (!bTiled) {
    const int cx = m_dib.Width() + rcFrameScreen.Width() - rcFrameClient.Width();
    const int cy = m_dib.Height() + rcFrameScreen.Height() - rcFrameClient.Height();
    pFrame->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
  }
}
