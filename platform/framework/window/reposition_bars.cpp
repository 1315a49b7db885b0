/*
 * Passes one layout record through the child windows in Z order, so each bar gets the rectangle as
 * the bars before it left it. What remains goes to the left-over child or, for reposQuery, back to
 * the caller with nothing moved here.
 */
#include "platform/framework/window/reposition_bars.h"

#include "platform/framework/window/wnd.h"

void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch) {
  if (!m_hWnd) return;
  AFX_SIZEPARENTPARAMS layout = {};
  layout.bStretch = bStretch;
  layout.bMove = nFlags != reposQuery;
  if (lpRectClient) {
    layout.rect = *lpRectClient;
  } else {
    ::GetClientRect(m_hWnd, &layout.rect);
  }
  HWND hWndLeftOver = nullptr;
  for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild; hWndChild = ::GetNextWindow(hWndChild, GW_HWNDNEXT)) {
    auto nID = static_cast<UINT>(::GetDlgCtrlID(hWndChild));
    // Tested before the range, so a left-over child whose id lies among the bars' ids is not asked
    // as a bar.
    if (nID == nIDLeftOver && nIDLeftOver != 0) {
      hWndLeftOver = hWndChild;
    } else if (nID >= nIDFirst && nID <= nIDLast) {
      ::SendMessage(hWndChild, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
  }
  if (nFlags == reposQuery) {
    if (lpRectParam) *lpRectParam = layout.rect;
    return;
  }
  if (hWndLeftOver) {
    // Bars that take more than there is leave the rest empty, not inverted.
    const RECT& rc = layout.rect;
    int cx = rc.right > rc.left ? rc.right - rc.left : 0;
    int cy = rc.bottom > rc.top ? rc.bottom - rc.top : 0;
    ::MoveWindow(hWndLeftOver, rc.left, rc.top, cx, cy, TRUE);
  }
}
