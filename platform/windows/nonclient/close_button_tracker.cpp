/*
 * Follows the mouse after a press on the close button until release, Escape or the end of the
 * loop. Each move is tested against the current frame layout and shown through the shared press
 * state and a caption repaint. The close command goes out only after tracking has ended.
 */
#include "platform/windows/nonclient/internal/close_button_tracker.h"

#include "platform/windows/internal/window_object.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/nonclient/internal/nonclient_painter.h"
#include "platform/windows/nonclient/internal/tracking_loop.h"
#include "platform/windows/virtual_keys.h"
#include "platform/windows/window.h"

namespace px {

namespace {

bool PointerOnClose(HWND hwnd, POINT ptScreen) {
  // Looked up afresh on each call, since the window may be destroyed while the loop runs; a
  // missing window counts as off the button.
  WindowObject* wnd = LookupWindow(hwnd);
  if (!wnd) return false;
  FrameLayout layout = WindowFrameLayout(*wnd);
  POINT ptWindow = {ptScreen.x - wnd->rcWindowScreen.left, ptScreen.y - wnd->rcWindowScreen.top};
  return PtInRect(&layout.rcClose, ptWindow) != FALSE;
}

void ShowPressed(HWND hwnd, bool bPressed) {
  // Mouse moves that do not change the picture end here without a repaint.
  if (GetNcPressState().bClosePressed == bPressed && GetNcPressState().hwnd == hwnd) return;
  NcPressState state;
  state.hwnd = hwnd;
  state.bClosePressed = bPressed;
  SetNcPressState(state);
  PaintNcCaption(hwnd);
}

}  // namespace

//   press        the button shows pushed
//   mouse move   pushed while the pointer is on it, raised while it is off
//   button up    on the button: SC_CLOSE; elsewhere: nothing
//   Escape       nothing
void RunCloseButtonLoop(HWND hwnd, POINT ptStart) {
  if (!PointerOnClose(hwnd, ptStart)) return;
  bool bClose = false;
  POINT ptRelease = ptStart;
  {
    TrackingLoop loop(hwnd);
    ShowPressed(hwnd, true);
    MSG msg;
    while (loop.Next(&msg)) {
      if (IsButtonUp(msg)) {
        bClose = PointerOnClose(hwnd, msg.pt);
        ptRelease = msg.pt;
        break;
      }
      if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) break;
      if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) ShowPressed(hwnd, PointerOnClose(hwnd, msg.pt));
    }
  }
  SetNcPressState({});
  PaintNcCaption(hwnd);
  // Sent last, with the loop out of scope and the press state cleared, because the handler may
  // destroy the window.
  if (bClose) SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(ptRelease.x, ptRelease.y));
}

}  // namespace px
