#include "showcase_frame.h"

IMPLEMENT_DYNCREATE(CShowcaseFrame, CDibFrameWnd)

const CRect CShowcaseFrame::kStatusClient(36, 355, 566, 375);

void CShowcaseFrame::RecalcLayout(BOOL) {
  if (!m_hWnd) return;
  CRect rcClient;
  GetClientRect(&rcClient);
  if (HWND hwndView = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
    ::MoveWindow(hwndView, rcClient.left, rcClient.top, rcClient.Width(), rcClient.Height(), TRUE);
  if (HWND hwndStatus = ::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR))
    ::MoveWindow(hwndStatus, kStatusClient.left, kStatusClient.top, kStatusClient.Width(), kStatusClient.Height(), TRUE);
}
