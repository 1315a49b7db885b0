// Focus, activation and capture. Activating a top-level window:
//   old active: WM_NCACTIVATE(FALSE), WM_ACTIVATE(WA_INACTIVE, new)
//   new active: brought to the top, WM_NCACTIVATE(TRUE), WM_ACTIVATE(WA_ACTIVE or
//               WA_CLICKACTIVE, old) whose default sets the focus to it, then on an 8-bit
//               screen WM_QUERYNEWPALETTE.
#include "platform/windows/focus.h"

#include "platform/graphics/screen.h"
#include "platform/windows/internal/focus_state.h"
#include "platform/windows/internal/window_system.h"
#include "platform/windows/internal/window_tree.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

namespace px {
namespace {

// Handles in this state may outlive their windows, so readers pass them through Live, which turns
// a dead one into null.
FocusState& State() { return WindowSystem::Current().focus; }

HWND Live(HWND hwnd) { return LookupWindow(hwnd) ? hwnd : nullptr; }

bool IsEightBitScreen() {
  PxScreenInfo info;
  return PxGetScreenInfo(&info) && info.bitsPerPixel == 8;
}

// The top-level window that takes over when hwndLeaving goes: its owner if shown, else the
// topmost shown, enabled top-level window.
HWND NextToActivate(HWND hwndLeaving) {
  WindowObject* pLeaving = LookupWindow(hwndLeaving);
  if (pLeaving) {
    // The owner must also be enabled and not be going away itself; otherwise the search below
    // decides.
    WindowObject* pOwner = LookupWindow(pLeaving->hwndOwner);
    if (pOwner && (pOwner->dwStyle & WS_VISIBLE) && !(pOwner->dwStyle & WS_DISABLED) && !pOwner->bDestroying)
      return pOwner->hwnd;
  }
  // The desktop's children run from the top down, so the first match is the topmost one.
  for (HWND hwndTop : DesktopObject()->children) {
    WindowObject* pTop = LookupWindow(hwndTop);
    if (hwndTop == hwndLeaving || !pTop || pTop->bDestroying) continue;
    if ((pTop->dwStyle & WS_VISIBLE) && !(pTop->dwStyle & WS_DISABLED) && !(pTop->dwExStyle & WS_EX_NOACTIVATE))
      return hwndTop;
  }
  return nullptr;
}

// Nothing but topmost windows (when it is not one) and its own owned windows lies above it.
bool IsAtTop(HWND hwnd) {
  WindowObject* pWnd = LookupWindow(hwnd);
  // A window that is gone counts as being at the top, so the caller doesn't try to raise it.
  if (!pWnd) return true;
  for (HWND hwndAbove : DesktopObject()->children) {
    if (hwndAbove == hwnd) return true;
    WindowObject* pAbove = LookupWindow(hwndAbove);
    if (!pAbove) continue;
    bool bTopmostAbove = (pAbove->dwExStyle & WS_EX_TOPMOST) && !(pWnd->dwExStyle & WS_EX_TOPMOST);
    bool bOwned = false;
    // Follows the owners upward, so a dialog owned by a dialog of this window is allowed above it
    // as well.
    for (WindowObject* p = LookupWindow(pAbove->hwndOwner); p; p = LookupWindow(p->hwndOwner)) {
      if (p == pWnd) bOwned = true;
      if (bOwned) break;
    }
    if (!bTopmostAbove && !bOwned) return false;
  }
  return true;
}

}  // namespace

HWND ActivateTopLevel(HWND hwnd, int nState) {
  HWND hwndOld = Live(State().hwndActive);
  WindowObject* pWnd = LookupWindow(hwnd);
  if (pWnd && !IsTopLevelObject(pWnd)) {
    pWnd = TopLevelOf(pWnd);
    hwnd = pWnd ? pWnd->hwnd : nullptr;
  }
  if (hwnd == hwndOld) return hwndOld;
  // SWP_NOACTIVATE keeps the raising from activating the window by itself; the messages below do
  // that in their fixed order.
  if (hwnd && !IsAtTop(hwnd)) SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Set before any message goes out. Handlers then see the new active window, and a SetFocus to it
  // from its WM_ACTIVATE finds it active already and doesn't come back here.
  State().hwndActive = hwnd;
  if (hwndOld) {
    SendMessage(hwndOld, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(hwnd));
    SendMessage(hwndOld, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(hwndOld) ? 1 : 0), reinterpret_cast<LPARAM>(hwnd));
  }
  // A handler may have destroyed the new window or activated another one. That later activation
  // has sent its own messages, so this one stops.
  if (!Live(hwnd) || State().hwndActive != hwnd) return hwndOld;
  SendMessage(hwnd, WM_NCACTIVATE, TRUE, reinterpret_cast<LPARAM>(hwndOld));
  SendMessage(hwnd, WM_ACTIVATE, MAKEWPARAM(nState, IsIconic(hwnd) ? 1 : 0), reinterpret_cast<LPARAM>(hwndOld));
  if (!Live(hwnd) || State().hwndActive != hwnd) return hwndOld;
  // The focus stays only inside the active window.
  HWND hwndFocus = Live(State().hwndFocus);
  // Needed when the window handled WM_ACTIVATE without taking the focus, which would otherwise
  // stay in the old window.
  if (hwndFocus && hwndFocus != hwnd && !IsChild(hwnd, hwndFocus)) SetFocus(nullptr);
  if (Live(hwnd) && IsEightBitScreen()) SendMessage(hwnd, WM_QUERYNEWPALETTE, 0, 0);
  return hwndOld;
}

// Takes capture, focus and activation away from a window that is being hidden or destroyed, in
// that order. Capture and focus also go when a child of it holds them.
void WindowLeavingScreen(HWND hwnd, bool bDestroying) {
  auto inside = [hwnd](HWND h) { return h && (h == hwnd || IsChild(hwnd, h)); };
  if (inside(Live(State().hwndCapture))) ReleaseCapture();
  if (inside(Live(State().hwndFocus))) {
    WindowObject* pWnd = LookupWindow(hwnd);
    // Focus moves up to the parent when a child goes; else it leaves with the activation.
    WindowObject* pParent = pWnd && (pWnd->dwStyle & WS_CHILD) ? LookupWindow(pWnd->hwndParent) : nullptr;
    // Only hiding hands the focus to the parent; when the window is being destroyed the focus is
    // dropped instead.
    if (pParent && IsShownOnScreen(pParent) && !pParent->bDestroying && !bDestroying) {
      SetFocus(pParent->hwnd);
    } else {
      SetFocus(nullptr);
    }
  }
  if (Live(State().hwndActive) == hwnd) {
    HWND hwndNext = NextToActivate(hwnd);
    if (hwndNext) {
      // hwndActive still names the leaving window here, so ActivateTopLevel sends it the
      // deactivation messages.
      ActivateTopLevel(hwndNext, WA_ACTIVE);
    } else {
      // Nobody takes over, so the deactivation messages are sent from here, with the state cleared
      // first so that handlers find no active window.
      HWND hwndOld = State().hwndActive;
      State().hwndActive = nullptr;
      SendMessage(hwndOld, WM_NCACTIVATE, FALSE, 0);
      SendMessage(hwndOld, WM_ACTIVATE, WA_INACTIVE, 0);
    }
  }
}

}  // namespace px

using px::Live;
using px::LookupWindow;
using px::WindowObject;

HWND SetFocus(HWND hWnd) {
  HWND hwndOld = Live(px::State().hwndFocus);
  if (hWnd) {
    WindowObject* pWnd = LookupWindow(hWnd);
    if (!pWnd || pWnd == px::DesktopObject()) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    // Setting the focus where it already is sends no messages.
    if (hWnd == hwndOld) return hwndOld;
    WindowObject* pTop = px::TopLevelOf(pWnd);
    // Activation usually gives the focus to the top-level window itself. If that was the window
    // asked for, the work is done.
    if (pTop && pTop->hwnd != Live(px::State().hwndActive)) {
      px::ActivateTopLevel(pTop->hwnd, WA_ACTIVE);
      if (!LookupWindow(hWnd)) return hwndOld;
      if (Live(px::State().hwndFocus) == hWnd) return hwndOld;
    }
    // Read again because activation may have moved the focus: WM_KILLFOCUS must go to the window
    // that holds it now.
    hwndOld = Live(px::State().hwndFocus);
  } else if (!hwndOld) {
    return nullptr;
  }
  // Stored before the messages, so GetFocus already returns the new window inside WM_KILLFOCUS.
  px::State().hwndFocus = hWnd;
  if (hwndOld) SendMessage(hwndOld, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
  // Left out if the WM_KILLFOCUS handler destroyed the window or moved the focus elsewhere.
  if (hWnd && Live(hWnd) && px::State().hwndFocus == hWnd) SendMessage(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(hwndOld), 0);
  return hwndOld;
}

HWND GetFocus() { return Live(px::State().hwndFocus); }

HWND SetActiveWindow(HWND hWnd) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (hWnd && (!pWnd || !px::IsTopLevelObject(pWnd))) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (!hWnd) {
    HWND hwndOld = Live(px::State().hwndActive);
    // Null treats the active window like one being hidden: it gives up capture and focus, and the
    // next suitable window takes over.
    if (hwndOld) px::WindowLeavingScreen(hwndOld, false);
    return hwndOld;
  }
  return px::ActivateTopLevel(hWnd, WA_ACTIVE);
}

HWND GetActiveWindow() { return Live(px::State().hwndActive); }

BOOL SetForegroundWindow(HWND hWnd) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd) return FALSE;
  // Unlike SetActiveWindow, this accepts a child and activates its top-level window.
  WindowObject* pTop = px::TopLevelOf(pWnd);
  if (!pTop) return FALSE;
  px::ActivateTopLevel(pTop->hwnd, WA_ACTIVE);
  return TRUE;
}

HWND GetForegroundWindow() { return Live(px::State().hwndActive); }

HWND SetCapture(HWND hWnd) {
  HWND hwndOld = Live(px::State().hwndCapture);
  // An invalid handle leaves the capture where it is.
  if (!LookupWindow(hWnd)) return hwndOld;
  px::State().hwndCapture = hWnd;
  if (hwndOld && hwndOld != hWnd) SendMessage(hwndOld, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
  return hwndOld;
}

BOOL ReleaseCapture() {
  HWND hwndOld = Live(px::State().hwndCapture);
  // Cleared before the message, so a handler that calls ReleaseCapture again finds nothing to
  // release and the calls don't recurse.
  px::State().hwndCapture = nullptr;
  if (hwndOld) SendMessage(hwndOld, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return Live(px::State().hwndCapture); }
