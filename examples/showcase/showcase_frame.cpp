/*
 * Places the main window's two children: the view fills the client area and the status line keeps
 * a fixed rectangle.
 */
#include "showcase_frame.h"

IMPLEMENT_DYNCREATE(CShowcaseFrame, CDibFrameWnd)

const CRect CShowcaseFrame::kStatusClient(36, 355, 566, 375);

void CShowcaseFrame::RecalcLayout(BOOL) {
  // Children are looked up by id on each call, so a layout also works while one of them does not
  // exist yet.
  if (!m_hWnd) return;
  CRect rcClient;
  GetClientRect(&rcClient);
  if (HWND hwndView = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
    ::MoveWindow(hwndView, rcClient.left, rcClient.top, rcClient.Width(), rcClient.Height(), TRUE);
  if (HWND hwndStatus = ::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR))
    ::MoveWindow(hwndStatus, kStatusClient.left, kStatusClient.top, kStatusClient.Width(), kStatusClient.Height(), TRUE);
}

BOOL CShowcaseFrame::CreateStatusLine(CDib& dibSkin) {
  CRect rcStatus = kStatusClient;
  if (!m_status.Create(0, rcStatus, this, AFX_IDW_STATUS_BAR) || !m_status.Init(dibSkin, rcStatus, 0)) return FALSE;
  m_status.SetTextColor(RGB(230, 240, 255));
  m_status.SetEtchedColor(RGB(0, 0, 0));
  RecalcLayout();
  return TRUE;
}

CString CShowcaseFrame::StatusText() const {
  CString strText;
  // Empty until CreateStatusLine has run.
  if (m_status.GetSafeHwnd()) m_status.GetWindowText(strText);
  return strText;
}
