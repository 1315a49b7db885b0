/*
 * Keeps one position per axis, in units, and leaves the limits to the scroll bar. Scroll messages,
 * keys and the wheel all end in ScrollTo, which sets the bar, reads the clamped position back and
 * moves the pixels by the difference. SB_HORZ and SB_VERT are 0 and 1 and index the arrays
 * directly.
 */
#include "scrolling.h"

#include <algorithm>

int ScrolledContent::PageOf(HWND hwnd, int nBar) const {
  RECT rc;
  GetClientRect(hwnd, &rc);
  int pixels = nBar == SB_HORZ ? rc.right : rc.bottom;
  // Only whole units count: 100 pixels at 18 per unit make a page of 5. The minimum of 1 keeps
  // paging moving in a tiny client area.
  return std::max(1, pixels / m_unitPixels[nBar]);
}

void ScrolledContent::UpdateBars(HWND hwnd) {
  for (int nBar : {SB_HORZ, SB_VERT}) {
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = 0;
    // The last unit, not the count: 120 rows run from 0 to 119, and with a page of 20 the position
    // ends at 100.
    si.nMax = m_nUnits[nBar] - 1;
    si.nPage = static_cast<UINT>(PageOf(hwnd, nBar));
    SetScrollInfo(hwnd, nBar, &si, TRUE);
    // A larger client area may leave the position past the end: the bar has clamped it.
    ScrollTo(hwnd, nBar, GetScrollPos(hwnd, nBar));
  }
}

void ScrolledContent::ScrollTo(HWND hwnd, int nBar, int nPos) {
  SetScrollPos(hwnd, nBar, nPos, TRUE);
  nPos = GetScrollPos(hwnd, nBar);
  // Positive when scrolling back: from unit 5 to 3 at 18 pixels per unit, the content moves 36
  // pixels down.
  int delta = m_pos[nBar] - nPos;
  if (delta == 0) return;
  m_pos[nBar] = nPos;
  int pixels = delta * m_unitPixels[nBar];
  ScrollWindowEx(hwnd, nBar == SB_HORZ ? pixels : 0, nBar == SB_VERT ? pixels : 0, nullptr, nullptr, nullptr,
                 nullptr, SW_INVALIDATE | SW_ERASE);
}

void ScrolledContent::OnScroll(HWND hwnd, int nBar, WPARAM wParam) {
  int pos = m_pos[nBar];
  int page = PageOf(hwnd, nBar);
  switch (LOWORD(wParam)) {
    case SB_LINEUP: pos -= 1; break;
    case SB_LINEDOWN: pos += 1; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_TOP: pos = 0; break;
    // Lies past the last position; ScrollTo lets the bar clamp it.
    case SB_BOTTOM: pos = m_nUnits[nBar]; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The 32-bit tracking position, not the 16 bits wParam can carry.
      SCROLLINFO si = {};
      si.cbSize = sizeof si;
      si.fMask = SIF_TRACKPOS;
      GetScrollInfo(hwnd, nBar, &si);
      pos = si.nTrackPos;
      break;
    }
    default: return;
  }
  ScrollTo(hwnd, nBar, pos);
}

bool ScrolledContent::OnKey(HWND hwnd, WPARAM vk) {
  switch (vk) {
    case VK_UP: OnScroll(hwnd, SB_VERT, SB_LINEUP); return true;
    case VK_DOWN: OnScroll(hwnd, SB_VERT, SB_LINEDOWN); return true;
    case VK_PRIOR: OnScroll(hwnd, SB_VERT, SB_PAGEUP); return true;
    case VK_NEXT: OnScroll(hwnd, SB_VERT, SB_PAGEDOWN); return true;
    case VK_HOME: OnScroll(hwnd, SB_VERT, SB_TOP); return true;
    case VK_END: OnScroll(hwnd, SB_VERT, SB_BOTTOM); return true;
    case VK_LEFT: OnScroll(hwnd, SB_HORZ, SB_LINEUP); return true;
    case VK_RIGHT: OnScroll(hwnd, SB_HORZ, SB_LINEDOWN); return true;
    default: return false;
  }
}

void ScrolledContent::OnWheel(HWND hwnd, int delta) {
  // One notch forward is +WHEEL_DELTA and gives -3, three units towards the top.
  int lines = -delta / WHEEL_DELTA * 3;
  ScrollTo(hwnd, SB_VERT, m_pos[SB_VERT] + lines);
}
