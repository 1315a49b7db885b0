#include "platform/windows/nonclient/internal/move_size_tracker.h"

#include <algorithm>

#include "platform/graphics/system_metrics.h"
#include "platform/windows/internal/window_object.h"
#include "platform/windows/internal/window_tree.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/nonclient/internal/tracking_loop.h"
#include "platform/windows/virtual_keys.h"
#include "platform/windows/window.h"

namespace px {

namespace {

struct Edges {
  bool left = false;
  bool right = false;
  bool top = false;
  bool bottom = false;
};

Edges EdgesOf(WPARAM nHitTest) {
  Edges e;
  switch (nHitTest) {
    case HTLEFT: e.left = true; break;
    case HTRIGHT: e.right = true; break;
    case HTTOP: e.top = true; break;
    case HTBOTTOM: e.bottom = true; break;
    case HTTOPLEFT: e.top = e.left = true; break;
    case HTTOPRIGHT: e.top = e.right = true; break;
    case HTBOTTOMLEFT: e.bottom = e.left = true; break;
    case HTBOTTOMRIGHT:
    case HTGROWBOX: e.bottom = e.right = true; break;
    default: break;
  }
  return e;
}

WPARAM SizingEdgeOf(WPARAM nHitTest) {
  if (nHitTest == HTGROWBOX) return WMSZ_BOTTOMRIGHT;
  return nHitTest - HTLEFT + WMSZ_LEFT;
}

// The track limits: the system's defaults, adjusted by the window's WM_GETMINMAXINFO.
MINMAXINFO TrackLimits(HWND hwnd) {
  int cxScreen = GetSystemMetrics(SM_CXSCREEN);
  int cyScreen = GetSystemMetrics(SM_CYSCREEN);
  int cxFrame = GetSystemMetrics(SM_CXFRAME);
  int cyFrame = GetSystemMetrics(SM_CYFRAME);
  MINMAXINFO info = {};
  info.ptMaxSize = {cxScreen + 2 * cxFrame, cyScreen + 2 * cyFrame};
  info.ptMaxPosition = {-cxFrame, -cyFrame};
  info.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  info.ptMaxTrackSize = info.ptMaxSize;
  SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  return info;
}

// Moves the edges being dragged by (dx, dy), keeping the size within the limits by stopping
// the dragged edge (the opposite one stays where it is). Screen coordinates.
RECT SizedRect(const RECT& rcStart, const Edges& e, int dx, int dy, const MINMAXINFO& limits) {
  RECT rcSized = rcStart;
  int minW = std::max<int>(0, limits.ptMinTrackSize.x);
  int minH = std::max<int>(0, limits.ptMinTrackSize.y);
  int maxW = std::max<int>(minW, limits.ptMaxTrackSize.x);
  int maxH = std::max<int>(minH, limits.ptMaxTrackSize.y);
  if (e.left) rcSized.left = rcSized.right - std::clamp<int>(rcStart.right - (rcStart.left + dx), minW, maxW);
  if (e.right) rcSized.right = rcSized.left + std::clamp<int>(rcStart.right + dx - rcStart.left, minW, maxW);
  if (e.top) rcSized.top = rcSized.bottom - std::clamp<int>(rcStart.bottom - (rcStart.top + dy), minH, maxH);
  if (e.bottom) rcSized.bottom = rcSized.top + std::clamp<int>(rcStart.bottom + dy - rcStart.top, minH, maxH);
  return rcSized;
}

// Places the window at rcScreen (the parent's client coordinates are what SetWindowPos takes).
void PlaceWindow(HWND hwnd, const RECT& rcScreen, bool bSizing) {
  WindowObject* wnd = LookupWindow(hwnd);
  if (!wnd) return;
  if (EqualRect(&wnd->rcWindowScreen, &rcScreen)) return;
  POINT ptOriginScreen = ParentClientOrigin(wnd);
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (bSizing ? 0 : SWP_NOSIZE);
  SetWindowPos(hwnd, nullptr, rcScreen.left - ptOriginScreen.x, rcScreen.top - ptOriginScreen.y,
               rcScreen.right - rcScreen.left, rcScreen.bottom - rcScreen.top, flags);
}

}  // namespace

// What each input does:
//   mouse move     move: the window follows the pointer's offset from ptStart (WM_MOVING first)
//                  size: the dragged edges follow it within the track limits (WM_SIZING first)
//   button up      ends the loop where the window is
//   Escape         puts the window back where it started and ends the loop
//   capture lost   ends the loop where the window is
void RunMoveSizeLoop(HWND hwnd, WPARAM nHitTest, POINT ptStart) {
  WindowObject* wnd = LookupWindow(hwnd);
  if (!wnd || wnd->bMaximized || wnd->bMinimized) return;
  bool bSizing = nHitTest != HTCAPTION;
  Edges edges = EdgesOf(nHitTest);
  if (bSizing && !edges.left && !edges.right && !edges.top && !edges.bottom) return;
  RECT rcStartScreen = wnd->rcWindowScreen;

  SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  MINMAXINFO limits = TrackLimits(hwnd);
  {
    TrackingLoop loop(hwnd);
    MSG msg;
    while (loop.Next(&msg)) {
      if (IsButtonUp(msg)) break;
      if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
        PlaceWindow(hwnd, rcStartScreen, bSizing);
        break;
      }
      if (msg.message != WM_MOUSEMOVE && msg.message != WM_NCMOUSEMOVE) continue;
      int dx = msg.pt.x - ptStart.x;
      int dy = msg.pt.y - ptStart.y;
      RECT rcScreenNow;
      if (bSizing) {
        rcScreenNow = SizedRect(rcStartScreen, edges, dx, dy, limits);
        SendMessage(hwnd, WM_SIZING, SizingEdgeOf(nHitTest), reinterpret_cast<LPARAM>(&rcScreenNow));
      } else {
        rcScreenNow = rcStartScreen;
        OffsetRect(&rcScreenNow, dx, dy);
        SendMessage(hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&rcScreenNow));
      }
      PlaceWindow(hwnd, rcScreenNow, bSizing);
    }
  }
  if (IsWindow(hwnd)) SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace px
