// Enabling, re-parenting and window shapes.
#include "platform/graphics/gdi.h"
#include "platform/windows/focus.h"
#include "platform/windows/internal/focus_state.h"
#include "platform/windows/internal/painting.h"
#include "platform/windows/internal/visible_region.h"
#include "platform/windows/internal/window_dc.h"
#include "platform/windows/internal/window_tree.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

using px::LookupWindow;
using px::LookupWindowOrSetError;
using px::Region;
using px::WindowObject;

// Returns whether the window was disabled before the call; a handle that does not resolve also
// gives FALSE.
BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
  WindowObject* pWnd = LookupWindowOrSetError(hWnd);
  if (!pWnd) return FALSE;
  BOOL bWasDisabled = (pWnd->dwStyle & WS_DISABLED) != 0;
  if (bEnable && bWasDisabled) {
    pWnd->dwStyle &= ~WS_DISABLED;
    SendMessage(hWnd, WM_ENABLE, TRUE, 0);
  } else if (!bEnable && !bWasDisabled) {
    SendMessage(hWnd, WM_CANCELMODE, 0, 0);
    // The WM_CANCELMODE handler can destroy the window, so the pointer is looked up again before
    // the style is written.
    if (!(pWnd = LookupWindow(hWnd))) return FALSE;
    pWnd->dwStyle |= WS_DISABLED;
    // A disabled window keeps neither the keyboard focus nor the mouse.
    HWND hwndFocus = GetFocus();
    if (hwndFocus && (hwndFocus == hWnd || IsChild(hWnd, hwndFocus))) SetFocus(nullptr);
    if (GetCapture() == hWnd) ReleaseCapture();
    SendMessage(hWnd, WM_ENABLE, FALSE, 0);
  }
  return bWasDisabled;
}

BOOL IsWindowEnabled(HWND hWnd) {
  WindowObject* pWnd = LookupWindow(hWnd);
  return pWnd && !(pWnd->dwStyle & WS_DISABLED);
}

HWND SetParent(HWND hWndChild, HWND hWndNewParent) {
  WindowObject* pWnd = LookupWindow(hWndChild);
  WindowObject* pNewParent = hWndNewParent ? LookupWindow(hWndNewParent) : px::DesktopObject();
  if (!pWnd || !pNewParent || pWnd == px::DesktopObject()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // Meeting the window on the way up means the new parent is the window or lies inside it, and
  // linking would close a loop.
  for (WindowObject* p = pNewParent; p; p = LookupWindow(p->hwndParent)) {
    if (p == pWnd) {
      SetLastError(ERROR_INVALID_PARAMETER);  // a window cannot go inside itself
      return nullptr;
    }
  }
  HWND hwndOld = pWnd->hwndParent;
  bool bVisible = (pWnd->dwStyle & WS_VISIBLE) != 0;
  // Taken before the move, so the area the window uncovers can be invalidated afterwards.
  Region before = px::ComputeVisibleRegion(pWnd, px::kVisWindowArea | px::kVisIgnoreLock);
  if (bVisible) px::WindowLeavingScreen(hWndChild, false);
  if (!(pWnd = LookupWindow(hWndChild))) return nullptr;

  // The window keeps its place relative to the parent's client area.
  POINT ptOldOriginScreen = px::ParentClientOrigin(pWnd);
  // UnlinkWindow and ParentClientOrigin both go through hwndParent, so the old origin and the
  // unlinking come before the field changes, the new origin and LinkWindow after.
  px::UnlinkWindow(pWnd);
  pWnd->hwndParent = pNewParent->hwnd;
  POINT ptNewOriginScreen = px::ParentClientOrigin(pWnd);
  // With the old parent's client origin at (100, 100) and the new one's at (300, 150), the whole
  // subtree shifts by (200, 50).
  px::OffsetWindowTree(pWnd, ptNewOriginScreen.x - ptOldOriginScreen.x, ptNewOriginScreen.y - ptOldOriginScreen.y);
  px::LinkWindow(pWnd, HWND_TOP);

  px::InvalidateScreenArea(before);
  if (bVisible) px::InvalidateWholeWindow(pWnd);
  px::RefreshWindowDCs();
  return hwndOld == px::DesktopObject()->hwnd ? GetDesktopWindow() : hwndOld;
}

int SetWindowRgn(HWND hWnd, HRGN hRgn, BOOL bRedraw) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd || pWnd == px::DesktopObject()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (hRgn && GetObjectType(hRgn) != OBJ_REGION) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // Setting the same handle again stops here, because the DeleteObject below would free the very
  // region being set.
  if (hRgn == pWnd->hrgnWindow) return 1;
  Region before = px::ComputeVisibleRegion(pWnd, px::kVisWindowArea | px::kVisIgnoreLock);
  if (pWnd->hrgnWindow) DeleteObject(pWnd->hrgnWindow);
  // From here the window owns the region: the next call with a different handle deletes it, so the
  // caller must not.
  pWnd->hrgnWindow = hRgn;
  if (bRedraw) {
    // Leaves what the window gave up: cut from 100 columns to its left 50, the right 50 remain.
    before.Subtract(px::ComputeVisibleRegion(pWnd, px::kVisWindowArea | px::kVisIgnoreLock));
    px::InvalidateScreenArea(before);
    px::InvalidateWholeWindow(pWnd);
  }
  px::RefreshWindowDCs();
  return 1;
}

int GetWindowRgn(HWND hWnd, HRGN hRgn) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd || !pWnd->hrgnWindow) return ERROR;
  // Copies into the caller's region, so the window's own handle is not handed out.
  return CombineRgn(hRgn, pWnd->hrgnWindow, nullptr, RGN_COPY);
}
