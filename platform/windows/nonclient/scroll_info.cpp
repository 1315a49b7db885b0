// The standard scroll bars' state calls. A bar appears when its range needs scrolling and
// disappears when it does not (or turns disabled with SIF_DISABLENOSCROLL). SB_CTL goes to
// the scroll-bar control itself as its SBM_ message.
#include "platform/windows/scroll_info.h"

#include "platform/windows/internal/window_object.h"
#include "platform/windows/internal/window_system.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/nonclient/internal/nonclient_painter.h"
#include "platform/windows/nonclient/internal/scroll_bar_geometry.h"
#include "platform/windows/styles.h"
#include "platform/windows/window.h"

namespace {

bool IsWindowBar(int nBar) { return nBar == SB_HORZ || nBar == SB_VERT; }

DWORD StyleBitOf(int nBar) { return nBar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

// How deep frame changes may nest: a window that sets its scroll ranges on WM_SIZE re-enters
// here, and one whose two bars each make the other needed or not would otherwise never stop.
constexpr int kMaxNestedFrameChanges = 4;

// Adds or removes the bars' style bits and lets the window lay out its frame again.
bool SetBarsShown(px::WindowObject* wnd, DWORD dwBits, bool bShow) {
  DWORD style = bShow ? (wnd->dwStyle | dwBits) : (wnd->dwStyle & ~dwBits);
  int& nNested = px::WindowSystem::Current().nNestedFrameChanges;
  if (style == wnd->dwStyle || nNested >= kMaxNestedFrameChanges) return false;
  wnd->dwStyle = style;
  ++nNested;
  SetWindowPos(wnd->hwnd, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  --px::WindowSystem::Current().nNestedFrameChanges;
  return true;
}

}  // namespace

int SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw) {
  if (nBar == SB_CTL) return lpsi ? static_cast<int>(SendMessage(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(lpsi))) : 0;
  px::WindowObject* wnd = px::LookupWindow(hwnd);
  if (!wnd || !lpsi || !IsWindowBar(nBar)) return 0;
  SCROLLINFO& si = wnd->scroll[nBar];
  if (lpsi->fMask & SIF_RANGE) {
    si.nMin = lpsi->nMin;
    si.nMax = lpsi->nMax;
  }
  if (lpsi->fMask & SIF_PAGE) si.nPage = lpsi->nPage;
  if (lpsi->fMask & SIF_POS) si.nPos = lpsi->nPos;
  px::NormalizeScrollInfo(si);

  bool shownChanged = false;
  if (lpsi->fMask & (SIF_RANGE | SIF_PAGE)) {
    bool needed = px::ScrollBarNeeded(si);
    if (lpsi->fMask & SIF_DISABLENOSCROLL) {
      wnd->scrollArrowsDisabled[nBar] = needed ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH;
      shownChanged = SetBarsShown(wnd, StyleBitOf(nBar), true);
    } else {
      shownChanged = SetBarsShown(wnd, StyleBitOf(nBar), needed);
    }
  }
  if (shownChanged) {
    // The frame change ran the window's procedure (WM_NCCALCSIZE, WM_SIZE), which may have
    // moved the position again or destroyed the window; the frame was repainted with it.
    wnd = px::LookupWindow(hwnd);
    if (!wnd) return 0;
  } else if (redraw) {
    px::PaintNcScrollBar(hwnd, nBar);
  }
  return wnd->scroll[nBar].nPos;
}

BOOL GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi) {
  if (nBar == SB_CTL) return lpsi && SendMessage(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(lpsi)) ? TRUE : FALSE;
  px::WindowObject* wnd = px::LookupWindow(hwnd);
  if (!wnd || !lpsi || !IsWindowBar(nBar)) return FALSE;
  if (!(lpsi->fMask & (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS))) return FALSE;
  const SCROLLINFO& si = wnd->scroll[nBar];
  if (lpsi->fMask & SIF_RANGE) {
    lpsi->nMin = si.nMin;
    lpsi->nMax = si.nMax;
  }
  if (lpsi->fMask & SIF_PAGE) lpsi->nPage = si.nPage;
  if (lpsi->fMask & SIF_POS) lpsi->nPos = si.nPos;
  if (lpsi->fMask & SIF_TRACKPOS) {
    // The thumb's position while it is dragged; the position itself at other times.
    const px::NcPressState& press = px::GetNcPressState();
    bool dragging = press.hwnd == hwnd && press.nBar == nBar && press.bThumbDrag;
    lpsi->nTrackPos = dragging ? si.nTrackPos : si.nPos;
  }
  return TRUE;
}

int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw) {
  if (nBar == SB_CTL) return static_cast<int>(SendMessage(hWnd, SBM_SETPOS, static_cast<WPARAM>(nPos), bRedraw));
  px::WindowObject* wnd = px::LookupWindow(hWnd);
  if (!wnd || !IsWindowBar(nBar)) return 0;
  int old = wnd->scroll[nBar].nPos;
  SCROLLINFO si = {sizeof si, SIF_POS, 0, 0, 0, nPos, 0};
  SetScrollInfo(hWnd, nBar, &si, bRedraw);
  return old;
}

int GetScrollPos(HWND hWnd, int nBar) {
  if (nBar == SB_CTL) return static_cast<int>(SendMessage(hWnd, SBM_GETPOS, 0, 0));
  px::WindowObject* wnd = px::LookupWindow(hWnd);
  if (!wnd || !IsWindowBar(nBar)) return 0;
  return wnd->scroll[nBar].nPos;
}

BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
  if (nBar == SB_CTL) {
    if (!IsWindow(hWnd)) return FALSE;
    SendMessage(hWnd, bRedraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(nMinPos), nMaxPos);
    return TRUE;
  }
  if (!px::LookupWindow(hWnd) || !IsWindowBar(nBar)) return FALSE;
  SCROLLINFO si = {sizeof si, SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
  SetScrollInfo(hWnd, nBar, &si, bRedraw);
  return TRUE;
}

BOOL GetScrollRange(HWND hWnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos) {
  if (nBar == SB_CTL) {
    if (!IsWindow(hWnd) || !lpMinPos || !lpMaxPos) return FALSE;
    SendMessage(hWnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(lpMinPos), reinterpret_cast<LPARAM>(lpMaxPos));
    return TRUE;
  }
  px::WindowObject* wnd = px::LookupWindow(hWnd);
  if (!wnd || !IsWindowBar(nBar) || !lpMinPos || !lpMaxPos) return FALSE;
  *lpMinPos = wnd->scroll[nBar].nMin;
  *lpMaxPos = wnd->scroll[nBar].nMax;
  return TRUE;
}

BOOL ShowScrollBar(HWND hWnd, int wBar, BOOL bShow) {
  px::WindowObject* wnd = px::LookupWindow(hWnd);
  if (!wnd) return FALSE;
  DWORD bits = wBar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : IsWindowBar(wBar) ? StyleBitOf(wBar) : 0;
  if (bits == 0) return FALSE;
  SetBarsShown(wnd, bits, bShow != FALSE);
  return TRUE;
}

BOOL EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows) {
  if (wSBflags == SB_CTL) return IsWindow(hWnd) && SendMessage(hWnd, SBM_ENABLE_ARROWS, wArrows, 0) ? TRUE : FALSE;
  px::WindowObject* wnd = px::LookupWindow(hWnd);
  if (!wnd || (wSBflags != SB_HORZ && wSBflags != SB_VERT && wSBflags != SB_BOTH)) return FALSE;
  wArrows &= ESB_DISABLE_BOTH;
  bool changed = false;
  for (int nBar : {SB_HORZ, SB_VERT}) {
    if (wSBflags != SB_BOTH && static_cast<int>(wSBflags) != nBar) continue;
    if (wnd->scrollArrowsDisabled[nBar] == wArrows) continue;
    wnd->scrollArrowsDisabled[nBar] = wArrows;
    px::PaintNcScrollBar(hWnd, nBar);
    changed = true;
  }
  return changed ? TRUE : FALSE;
}
