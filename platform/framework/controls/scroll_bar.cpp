/*
 * Reads a scroll-bar control's range and page through Win32 and finds the CScrollBar behind a
 * scroll message's lParam.
 */
#include "platform/framework/controls/scroll_bar.h"

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_SCROLLBAR, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask) const {
  if (!lpScrollInfo) return FALSE;
  lpScrollInfo->cbSize = sizeof(SCROLLINFO);
  lpScrollInfo->fMask = nMask;
  return ::GetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo);
}

int CScrollBar::GetScrollLimit() const {
  SCROLLINFO info = {};
  if (!GetScrollInfo(&info, SIF_RANGE | SIF_PAGE)) return 0;
  int nLimit = info.nMax;
  // With a range of 0 to 100 and a page of 10 the last position is 100 - 9 = 91; a page of 0 or 1
  // takes nothing off.
  if (info.nPage > 1) nLimit -= static_cast<int>(info.nPage) - 1;
  return nLimit < info.nMin ? info.nMin : nLimit;
}

namespace px::msgmap {

// Null when the handle's object is not a CScrollBar.
CScrollBar* ScrollBarOf(LPARAM lParam) {
  return dynamic_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
}

}  // namespace px::msgmap
