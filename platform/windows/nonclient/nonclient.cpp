// The non-client entry points DefWindowProc calls.
#include "platform/windows/nonclient/internal/nonclient.h"

#include "platform/graphics/gdi.h"
#include "platform/windows/internal/window_object.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/internal/menu_bar.h"
#include "platform/windows/internal/menu_tracker.h"
#include "platform/windows/nonclient/internal/close_button_tracker.h"
#include "platform/windows/nonclient/internal/frame_hit_test.h"
#include "platform/windows/nonclient/internal/frame_layout.h"
#include "platform/windows/nonclient/internal/move_size_tracker.h"
#include "platform/windows/nonclient/internal/nonclient_painter.h"
#include "platform/windows/nonclient/internal/scroll_bar_tracker.h"
#include "platform/windows/styles.h"

// The rectangle is both input and result: the layout is computed from it before the assignment
// replaces it, and the client rectangle comes back in the same coordinate space. An unknown window
// leaves it untouched.
void PxNcCalcClientRect(HWND hwnd, RECT* prcWindow) {
  px::WindowObject* wnd = px::LookupWindow(hwnd);
  if (!wnd || !prcWindow) return;
  *prcWindow = px::ComputeFrameLayout(wnd->dwStyle, wnd->dwExStyle, *prcWindow, px::MenuBarOf(*wnd)).rcClient;
}

void PxNcPaint(HWND hwnd, HRGN hrgnUpdate) { px::PaintNonClient(hwnd, hrgnUpdate); }

void PxNcActivate(HWND hwnd, BOOL bActive) {
  if (!px::LookupWindow(hwnd)) return;
  // Stored before painting, because the painter reads the flag back through IsNcActive to choose
  // the caption's look.
  px::SetNcActive(hwnd, bActive != FALSE);
  // The caption and, on sizing frames, the border change color.
  px::PaintNonClient(hwnd, nullptr);
}

LRESULT PxNcHitTest(HWND hwnd, POINT ptScreen) {
  // The window's region is relative to its top-left corner, so the point is shifted first: with
  // the window at (100, 50), screen point (110, 55) is tested as (10, 5). The layout below is
  // built over the screen rectangle instead, so it takes the point unshifted.
  px::WindowObject* wnd = px::LookupWindow(hwnd);
  if (!wnd) return HTNOWHERE;
  // A shaped window has nothing where its region has no pixels.
  if (wnd->hrgnWindow &&
      !PtInRegion(wnd->hrgnWindow, ptScreen.x - wnd->rcWindowScreen.left, ptScreen.y - wnd->rcWindowScreen.top)) {
    return HTNOWHERE;
  }
  return px::HitTestFrame(px::ComputeFrameLayout(wnd->dwStyle, wnd->dwExStyle, wnd->rcWindowScreen, px::MenuBarOf(*wnd)), ptScreen);
}

void PxNcLButtonDown(HWND hwnd, WPARAM nHitTest, POINT ptScreen) {
  if (!px::LookupWindow(hwnd)) return;
  // An application that sends WM_NCLBUTTONDOWN without a point starts the loop from where the
  // button went down for the message it is handling.
  if (ptScreen.x == 0 && ptScreen.y == 0) {
    DWORD pos = GetMessagePos();
    // The packed halves are signed; these macros keep negative coordinates, which occur on
    // monitors left of or above the primary one.
    ptScreen = {GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
  }
  switch (nHitTest) {
    case HTCAPTION:
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTBOTTOM:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
      px::RunMoveSizeLoop(hwnd, nHitTest, ptScreen);
      break;
    case HTGROWBOX:
      // The grow box sizes only windows with a thick frame; on others the press does nothing. The
      // lookup relies on the check at the top of the function.
      if (px::LookupWindow(hwnd)->dwStyle & WS_THICKFRAME) px::RunMoveSizeLoop(hwnd, nHitTest, ptScreen);
      break;
    case HTHSCROLL:
      px::RunScrollBarLoop(hwnd, SB_HORZ, ptScreen);
      break;
    case HTVSCROLL:
      px::RunScrollBarLoop(hwnd, SB_VERT, ptScreen);
      break;
    case HTCLOSE:
      px::RunCloseButtonLoop(hwnd, ptScreen);
      break;
    case HTMENU:
      px::TrackMenuBar(hwnd, ptScreen);
      break;
    case HTSYSMENU:
      px::TrackSystemMenu(hwnd);
      break;
    default:
      break;
  }
}
