// Geometry: SetWindowPos and everything built on it (MoveWindow, ShowWindow), rectangles and
// coordinate mapping. A change runs WM_WINDOWPOSCHANGING, WM_NCCALCSIZE (when the size, the
// place or the frame changes), the change itself, and WM_WINDOWPOSCHANGED, whose default
// handling sends WM_MOVE and WM_SIZE.
#include "platform/graphics/system_metrics.h"
#include "platform/windows/internal/focus_state.h"
#include "platform/windows/internal/painting.h"
#include "platform/windows/internal/visible_region.h"
#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_dc.h"
#include "platform/windows/internal/window_tree.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

using px::LookupWindow;
using px::LookupWindowOrSetError;
using px::Region;
using px::WindowObject;

namespace {

// What of the window (with its children) shows on the screen now.
Region ShownArea(const WindowObject* pWnd) {
  return px::ComputeVisibleRegion(pWnd, px::kVisWindowArea | px::kVisIgnoreLock);
}

RECT ToParentClient(const WindowObject* pWnd, const RECT& rcScreen) {
  POINT ptOriginScreen = px::ParentClientOrigin(pWnd);
  RECT rcParentClient = rcScreen;
  // With a parent client origin of (100, 50), a screen left of 130 becomes 30.
  OffsetRect(&rcParentClient, -ptOriginScreen.x, -ptOriginScreen.y);
  return rcParentClient;
}

// Where the window's client area starts on the screen; (0, 0) for no window, the screen
// itself. False for a handle that names no window.
bool ClientOriginOnScreen(HWND hWnd, POINT* pOrigin) {
  *pOrigin = POINT{0, 0};
  if (!hWnd) return true;
  WindowObject* pWnd = LookupWindowOrSetError(hWnd);
  if (!pWnd) return false;
  *pOrigin = POINT{pWnd->rcClientScreen.left, pWnd->rcClientScreen.top};
  return true;
}

}  // namespace

// The window stores screen rectangles, while wp and the WM_NCCALCSIZE rectangles are in parent
// client coordinates. A handler may destroy the window, so pWnd is looked up again after a message
// before it is used.
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd || pWnd == px::DesktopObject()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  bool bWasVisible = (pWnd->dwStyle & WS_VISIBLE) != 0;
  // A show or hide request is kept only if it flips the current state, so the later steps can
  // treat these flags as a change.
  if (bWasVisible) uFlags &= ~SWP_SHOWWINDOW;
  if (!bWasVisible) uFlags &= ~SWP_HIDEWINDOW;
  // A child is not activated; it hears WM_CHILDACTIVATE instead (multiple-document frames use it).
  bool bChildActivate = (pWnd->dwStyle & WS_CHILD) && !(uFlags & SWP_NOACTIVATE);
  // Comes after bChildActivate is worked out, because it sets the very flag that value depends on.
  if (pWnd->dwStyle & WS_CHILD) uFlags |= SWP_NOACTIVATE;

  RECT rcOldParent = ToParentClient(pWnd, pWnd->rcWindowScreen);
  WINDOWPOS wp = {hWnd, hWndInsertAfter, X, Y, cx, cy, uFlags};
  // Filling in the present place and size gives the WM_WINDOWPOSCHANGING handler a full rectangle,
  // and makes the bMoved and bSized tests below compare like with like.
  if (uFlags & SWP_NOMOVE) {
    wp.x = rcOldParent.left;
    wp.y = rcOldParent.top;
  }
  if (uFlags & SWP_NOSIZE) {
    wp.cx = rcOldParent.right - rcOldParent.left;
    wp.cy = rcOldParent.bottom - rcOldParent.top;
  }
  if (!(uFlags & SWP_NOSENDCHANGING)) {
    SendMessage(hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (!(pWnd = LookupWindow(hWnd))) return FALSE;
    // The handler may have moved the window with a nested call, so the old rectangle is taken
    // again.
    rcOldParent = ToParentClient(pWnd, pWnd->rcWindowScreen);
  }
  RECT rcPlacedParent = px::PlacementRect(pWnd, wp.x, wp.y, wp.cx, wp.cy);  // parent client coordinates
  wp.x = rcPlacedParent.left;
  wp.y = rcPlacedParent.top;
  wp.cx = rcPlacedParent.right - rcPlacedParent.left;
  wp.cy = rcPlacedParent.bottom - rcPlacedParent.top;
  // Judged on the rectangle PlacementRect gave back, not on the one asked for. Going from {10, 10,
  // 110, 60} to place (10, 10) and size 120 by 50 counts as sized (120 against 100) but not as
  // moved.
  bool bMoved = wp.x != rcOldParent.left || wp.y != rcOldParent.top;
  bool bSized = wp.cx != rcOldParent.right - rcOldParent.left || wp.cy != rcOldParent.bottom - rcOldParent.top;
  bool bFrame = (wp.flags & SWP_FRAMECHANGED) != 0;

  // Has to be taken before the rectangles, z-order or visibility change; the repaint below works
  // from the difference to the area shown afterwards.
  Region before = ShownArea(pWnd);
  RECT rcOldClientScreen = pWnd->rcClientScreen;

  if (bMoved || bSized || bFrame) {
    POINT ptOriginScreen = px::ParentClientOrigin(pWnd);
    NCCALCSIZE_PARAMS params = {};
    // The message gets the new window rectangle, the old window rectangle and the old client
    // rectangle, in that order. The handler answers by overwriting the first with the new client
    // rectangle, which is why rcNewWindowParent is copied beforehand.
    SetRect(&params.rgrc[0], wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy);
    params.rgrc[1] = rcOldParent;
    params.rgrc[2] = ToParentClient(pWnd, pWnd->rcClientScreen);
    params.lppos = &wp;
    RECT rcNewWindowParent = params.rgrc[0];
    SendMessage(hWnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    if (!(pWnd = LookupWindow(hWnd))) return FALSE;
    RECT rcNewClientParent = params.rgrc[0];
    // Whatever the handler answers, the client area is kept inside the window; if nothing is left,
    // it becomes an empty rectangle at the window's top left corner.
    IntersectRect(&rcNewClientParent, &rcNewClientParent, &rcNewWindowParent);
    if (IsRectEmpty(&rcNewClientParent)) {
      SetRect(&rcNewClientParent, rcNewWindowParent.left, rcNewWindowParent.top, rcNewWindowParent.left,
              rcNewWindowParent.top);
    }
    RECT rcNewWindowScreen = rcNewWindowParent;
    RECT rcNewClientScreen = rcNewClientParent;
    OffsetRect(&rcNewWindowScreen, ptOriginScreen.x, ptOriginScreen.y);
    OffsetRect(&rcNewClientScreen, ptOriginScreen.x, ptOriginScreen.y);
    // The shift is the new client origin minus the old one, so this must run before rcClientScreen
    // is overwritten. A client left going from 100 to 130 moves the descendants by 30.
    px::OffsetDescendants(pWnd, rcNewClientScreen.left - pWnd->rcClientScreen.left,
                          rcNewClientScreen.top - pWnd->rcClientScreen.top);
    pWnd->rcWindowScreen = rcNewWindowScreen;
    pWnd->rcClientScreen = rcNewClientScreen;
  }
  bool bZChanged = false;
  if (!(wp.flags & SWP_NOZORDER)) bZChanged = px::PlaceWindow(pWnd, wp.hwndInsertAfter);
  if (wp.flags & SWP_SHOWWINDOW) pWnd->dwStyle |= WS_VISIBLE;
  if (wp.flags & SWP_HIDEWINDOW) {
    px::WindowLeavingScreen(hWnd, false);
    if (!(pWnd = LookupWindow(hWnd))) return FALSE;
    pWnd->dwStyle &= ~WS_VISIBLE;
  }

  Region after = ShownArea(pWnd);
  // The client area can move while the window stays put, for example when a frame change makes the
  // border wider.
  bool bClientMoved = pWnd->rcClientScreen.left != rcOldClientScreen.left || pWnd->rcClientScreen.top != rcOldClientScreen.top;
  RECT rcNewClient = px::ClientRectClient(pWnd);
  bool bClientSized = rcNewClient.right != rcOldClientScreen.right - rcOldClientScreen.left ||
                      rcNewClient.bottom != rcOldClientScreen.bottom - rcOldClientScreen.top;
  if (!(wp.flags & SWP_NOREDRAW)) {
    // What the window showed before and no longer shows; the windows behind have to paint it.
    Region exposed = before;
    exposed.Subtract(after);
    if (wp.flags & SWP_HIDEWINDOW) {
      px::InvalidateScreenArea(before);
    } else if ((wp.flags & SWP_SHOWWINDOW) || bMoved || bClientMoved || bFrame) {
      px::InvalidateScreenArea(exposed);
      // Old pixels are not carried along, so a window that moved or was just shown repaints
      // entirely.
      px::InvalidateWholeWindow(pWnd);
    } else if (bSized || bClientSized) {
      px::InvalidateScreenArea(exposed);
      UINT classStyle = pWnd->pClass->info.style;
      // Either style brings a full repaint, whichever side changed.
      if (classStyle & (CS_HREDRAW | CS_VREDRAW)) {
        px::InvalidateWholeWindow(pWnd);
      } else {
        // Only what the new size uncovered, and the frame that moved with the edges.
        Region grown(pWnd->rcClientScreen);
        // Widening a client area from 200 by 100 to 250 by 100 leaves the strip from x = 200 to
        // 250; shrinking leaves nothing. The offset turns the strip from screen to client
        // coordinates.
        grown.SubtractRect(rcOldClientScreen);
        grown.Offset(-pWnd->rcClientScreen.left, -pWnd->rcClientScreen.top);
        px::AddToUpdateRegion(pWnd, &grown, true);
        pWnd->bFrameNeeded = true;
      }
    } else if (bZChanged) {
      // What the window gained and what it uncovered.
      Region gained = after;
      gained.Subtract(before);
      exposed.Union(gained);
      px::InvalidateScreenArea(exposed);
    }
  }
  // Runs even with SWP_NOREDRAW, since the clips of DCs already handed out depend on the new
  // layout. It covers other windows' DCs too, and comes before the remaining messages so that
  // their handlers draw with current clips.
  px::RefreshWindowDCs();

  // Placed after the style change, so a window shown by this very call can be activated while a
  // hidden one is not.
  if (!(wp.flags & SWP_NOACTIVATE) && px::IsTopLevelObject(pWnd) && (pWnd->dwStyle & WS_VISIBLE)) {
    px::ActivateTopLevel(hWnd, WA_ACTIVE);
    if (!(pWnd = LookupWindow(hWnd))) return FALSE;
  }

  // From here the flags report what really changed, not what was asked for.
  if (!bMoved) wp.flags |= SWP_NOMOVE;
  if (!bSized) wp.flags |= SWP_NOSIZE;
  if (!bClientMoved) wp.flags |= px::kSwpNoClientMove;
  if (!bClientSized) wp.flags |= px::kSwpNoClientSize;
  // Activation handlers may have moved the window again, so the final rectangle is read afresh.
  RECT rcNowParent = ToParentClient(pWnd, pWnd->rcWindowScreen);
  wp.x = rcNowParent.left;
  wp.y = rcNowParent.top;
  wp.cx = rcNowParent.right - rcNowParent.left;
  wp.cy = rcNowParent.bottom - rcNowParent.top;
  SendMessage(hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  if (bChildActivate && LookupWindow(hWnd)) SendMessage(hWnd, WM_CHILDACTIVATE, 0, 0);
  return TRUE;
}

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
  // The null insert-after handle has no effect, because SWP_NOZORDER skips PlaceWindow.
  return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight,
                      SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hWnd) {
  // Without SWP_NOACTIVATE, this also activates a visible top-level window, and a child gets
  // WM_CHILDACTIVATE.
  return SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

namespace {

// The rectangle (parent client coordinates) a window takes when maximized or minimized.
RECT MaximizedRect(const WindowObject* pWnd) {
  // The window must have a live parent. In a parent with an 800 by 600 client area the result is
  // {0, 0, 800, 600}.
  const WindowObject* pParent = LookupWindow(pWnd->hwndParent);
  return px::ClientRectClient(pParent);
}

RECT MinimizedRect(const WindowObject* pWnd) {
  int cx = GetSystemMetrics(SM_CXMIN);
  int cy = GetSystemMetrics(SM_CYMIN);
  // A minimized top-level window is parked far off the screen. A child instead sits at the bottom
  // left of its parent: with a client height of 600 and cy of 30, its top is 570.
  if (px::IsTopLevelObject(pWnd)) return RECT{-32000, -32000, -32000 + cx, -32000 + cy};
  RECT rcParentClient = MaximizedRect(pWnd);
  return RECT{0, rcParentClient.bottom - cy, cx, rcParentClient.bottom};
}

}  // namespace

// Turns the command into a visibility, an optional new rectangle and a wish to activate, and
// leaves the change itself to SetWindowPos. The result tells whether the window was visible
// before, not whether the call succeeded.
BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd || pWnd == px::DesktopObject()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  bool bWasVisible = (pWnd->dwStyle & WS_VISIBLE) != 0;
  UINT flags = SWP_NOMOVE | SWP_NOSIZE;
  bool bShow = true;
  bool bActivate = true;
  RECT rcNewParent = {};
  bool bNewRect = false;
  DWORD dwSizeStyle = pWnd->dwStyle & (WS_MAXIMIZE | WS_MINIMIZE);
  RECT rcCurrentParent = ToParentClient(pWnd, pWnd->rcWindowScreen);
  // Only a window in its normal state has a rectangle worth saving. Going from maximized to
  // minimized keeps the normal rectangle saved earlier.
  bool bRestored = !(pWnd->dwStyle & (WS_MAXIMIZE | WS_MINIMIZE));

  switch (nCmdShow) {
    case SW_HIDE:
      bShow = false;
      bActivate = false;
      break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
      bActivate = false;
      [[fallthrough]];
    case SW_SHOW:
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
      if (!bRestored) {
        rcNewParent = pWnd->rcNormalParentClient;
        bNewRect = true;
        dwSizeStyle = 0;
      }
      break;
    case SW_SHOWMAXIMIZED:
      if (!(pWnd->dwStyle & WS_MAXIMIZE)) {
        rcNewParent = MaximizedRect(pWnd);
        bNewRect = true;
        dwSizeStyle = WS_MAXIMIZE;
      }
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_SHOWMINIMIZED:
    case SW_FORCEMINIMIZE:
      // Of these four commands, only SW_SHOWMINIMIZED asks for activation.
      bActivate = nCmdShow == SW_SHOWMINIMIZED;
      if (!(pWnd->dwStyle & WS_MINIMIZE)) {
        rcNewParent = MinimizedRect(pWnd);
        bNewRect = true;
        dwSizeStyle = WS_MINIMIZE;
      }
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
  }

  // Neither visibility nor rectangle changes, so at most the window is activated and no position
  // messages are sent from here.
  if (bShow == bWasVisible && !bNewRect) {
    if (bShow && bActivate && px::IsTopLevelObject(pWnd)) px::ActivateTopLevel(hWnd, WA_ACTIVE);
    return bWasVisible;
  }
  if (bShow != bWasVisible) {
    SendMessage(hWnd, WM_SHOWWINDOW, bShow, 0);
    if (!(pWnd = LookupWindow(hWnd))) return bWasVisible;
  }
  if (bNewRect) {
    if (bRestored) pWnd->rcNormalParentClient = rcCurrentParent;
    // The state is set before SetWindowPos, so the handlers it calls already see the window as
    // maximized, minimized or restored.
    pWnd->dwStyle = (pWnd->dwStyle & ~(WS_MAXIMIZE | WS_MINIMIZE)) | dwSizeStyle;
    pWnd->bMaximized = (dwSizeStyle & WS_MAXIMIZE) != 0;
    pWnd->bMinimized = (dwSizeStyle & WS_MINIMIZE) != 0;
    flags &= ~(SWP_NOMOVE | SWP_NOSIZE);
    // Forces WM_NCCALCSIZE even if the new rectangle equals the old one.
    flags |= SWP_FRAMECHANGED;
  }
  flags |= bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
  // A child, or a window shown without activation, also keeps its place in the z-order.
  if (!bActivate || (pWnd->dwStyle & WS_CHILD)) flags |= SWP_NOACTIVATE | SWP_NOZORDER;
  // Without a new rectangle rcNewParent is all zeros, but SWP_NOMOVE and SWP_NOSIZE are then still
  // set and SetWindowPos uses the current one.
  SetWindowPos(hWnd, HWND_TOP, rcNewParent.left, rcNewParent.top, rcNewParent.right - rcNewParent.left, rcNewParent.bottom - rcNewParent.top, flags);
  return bWasVisible;
}

BOOL IsWindowVisible(HWND hWnd) {
  WindowObject* pWnd = LookupWindow(hWnd);
  // Ancestors count: a child with WS_VISIBLE inside a hidden parent is not visible.
  return pWnd && px::IsShownOnScreen(pWnd);
}

BOOL IsIconic(HWND hWnd) {
  WindowObject* pWnd = LookupWindow(hWnd);
  return pWnd && (pWnd->dwStyle & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hWnd) {
  WindowObject* pWnd = LookupWindow(hWnd);
  return pWnd && (pWnd->dwStyle & WS_MAXIMIZE);
}

BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd || !lpwndpl) return FALSE;
  lpwndpl->length = sizeof(WINDOWPLACEMENT);
  lpwndpl->flags = 0;
  // The order matters: a hidden window that is minimized reports SW_SHOWMINIMIZED, not SW_HIDE.
  lpwndpl->showCmd = (pWnd->dwStyle & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                     : (pWnd->dwStyle & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                     : (pWnd->dwStyle & WS_VISIBLE)  ? SW_SHOWNORMAL
                                                     : SW_HIDE;
  lpwndpl->ptMinPosition = POINT{-1, -1};
  lpwndpl->ptMaxPosition = POINT{-1, -1};
  // While minimized or maximized the current rectangle is not the normal one, so the rectangle
  // saved by ShowWindow is returned.
  lpwndpl->rcNormalPosition =
      (pWnd->dwStyle & (WS_MINIMIZE | WS_MAXIMIZE)) ? pWnd->rcNormalParentClient : ToParentClient(pWnd, pWnd->rcWindowScreen);
  return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd || !lpRect) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  *lpRect = pWnd->rcWindowScreen;
  return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd || !lpRect) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  *lpRect = px::ClientRectClient(pWnd);
  return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd || !lpPoint) return FALSE;
  // With a client origin of (100, 50), point (5, 5) becomes (105, 55); ScreenToClient undoes this.
  lpPoint->x += pWnd->rcClientScreen.left;
  lpPoint->y += pWnd->rcClientScreen.top;
  return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd || !lpPoint) return FALSE;
  lpPoint->x -= pWnd->rcClientScreen.left;
  lpPoint->y -= pWnd->rcClientScreen.top;
  return TRUE;
}

int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints) {
  POINT from, to;
  if (!ClientOriginOnScreen(hWndFrom, &from) || !ClientOriginOnScreen(hWndTo, &to)) return 0;
  // One offset serves all points. From origin (100, 50) to origin (30, 20) it is (70, 30), so (5,
  // 5) becomes (75, 35).
  int dx = from.x - to.x;
  int dy = from.y - to.y;
  for (UINT i = 0; lpPoints && i < cPoints; ++i) {
    lpPoints[i].x += dx;
    lpPoints[i].y += dy;
  }
  // Two windows with the same origin give a result of 0, just like a failure; the cleared error
  // code lets the caller tell them apart.
  SetLastError(ERROR_SUCCESS);
  // The horizontal offset goes in the low word and the vertical one in the high word, each cut to
  // 16 bits.
  return MAKELONG(static_cast<WORD>(static_cast<SHORT>(dx)), static_cast<WORD>(static_cast<SHORT>(dy)));
}

BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle) {
  if (!lpRect) return FALSE;
  int cx = 0;
  int cy = 0;
  // Works outwards from a client rectangle to the window around it. The first matching frame style
  // wins, so WS_THICKFRAME hides the dialog frame and border; the two edge styles below add to
  // whichever was chosen.
  if (dwStyle & WS_THICKFRAME) {
    cx = GetSystemMetrics(SM_CXFRAME);
    cy = GetSystemMetrics(SM_CYFRAME);
  } else if ((dwStyle & WS_DLGFRAME) || (dwExStyle & WS_EX_DLGMODALFRAME)) {
    cx = GetSystemMetrics(SM_CXDLGFRAME);
    cy = GetSystemMetrics(SM_CYDLGFRAME);
  } else if (dwStyle & WS_BORDER) {
    cx = GetSystemMetrics(SM_CXBORDER);
    cy = GetSystemMetrics(SM_CYBORDER);
  }
  if (dwExStyle & WS_EX_CLIENTEDGE) {
    cx += GetSystemMetrics(SM_CXEDGE);
    cy += GetSystemMetrics(SM_CYEDGE);
  }
  if (dwExStyle & WS_EX_STATICEDGE) {
    cx += GetSystemMetrics(SM_CXBORDER);
    cy += GetSystemMetrics(SM_CYBORDER);
  }
  InflateRect(lpRect, cx, cy);
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be set; a plain border is
  // no caption. With a frame of 4 and a caption of 20, {0, 0, 200, 100} becomes {-4, -24, 204,
  // 104}.
  if ((dwStyle & WS_CAPTION) == WS_CAPTION) lpRect->top -= GetSystemMetrics(SM_CYCAPTION);
  if (bMenu) lpRect->top -= GetSystemMetrics(SM_CYMENU);
  return TRUE;
}

BOOL AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu) { return AdjustWindowRectEx(lpRect, dwStyle, bMenu, 0); }
