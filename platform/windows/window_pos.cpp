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
  POINT org = px::ParentClientOrigin(pWnd);
  RECT rc = rcScreen;
  OffsetRect(&rc, -org.x, -org.y);
  return rc;
}

// Where the window's client area starts on the screen; (0, 0) for no window, the screen
// itself. False for a handle that names no window.
bool ClientOriginOnScreen(HWND hWnd, POINT* pOrigin) {
  *pOrigin = POINT{0, 0};
  if (!hWnd) return true;
  WindowObject* pWnd = LookupWindowOrSetError(hWnd);
  if (!pWnd) return false;
  *pOrigin = POINT{pWnd->rcClient.left, pWnd->rcClient.top};
  return true;
}

}  // namespace

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd || pWnd == px::DesktopObject()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  bool bWasVisible = (pWnd->dwStyle & WS_VISIBLE) != 0;
  if (bWasVisible) uFlags &= ~SWP_SHOWWINDOW;
  if (!bWasVisible) uFlags &= ~SWP_HIDEWINDOW;
  // A child is not activated; it hears WM_CHILDACTIVATE instead (multiple-document frames use it).
  bool bChildActivate = (pWnd->dwStyle & WS_CHILD) && !(uFlags & SWP_NOACTIVATE);
  if (pWnd->dwStyle & WS_CHILD) uFlags |= SWP_NOACTIVATE;

  RECT rcOld = ToParentClient(pWnd, pWnd->rcWindow);
  WINDOWPOS wp = {hWnd, hWndInsertAfter, X, Y, cx, cy, uFlags};
  if (uFlags & SWP_NOMOVE) {
    wp.x = rcOld.left;
    wp.y = rcOld.top;
  }
  if (uFlags & SWP_NOSIZE) {
    wp.cx = rcOld.right - rcOld.left;
    wp.cy = rcOld.bottom - rcOld.top;
  }
  if (!(uFlags & SWP_NOSENDCHANGING)) {
    SendMessage(hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (!(pWnd = LookupWindow(hWnd))) return FALSE;
    rcOld = ToParentClient(pWnd, pWnd->rcWindow);
  }
  RECT rcPlaced = px::PlacementRect(pWnd, wp.x, wp.y, wp.cx, wp.cy);  // parent client coordinates
  wp.x = rcPlaced.left;
  wp.y = rcPlaced.top;
  wp.cx = rcPlaced.right - rcPlaced.left;
  wp.cy = rcPlaced.bottom - rcPlaced.top;
  bool bMoved = wp.x != rcOld.left || wp.y != rcOld.top;
  bool bSized = wp.cx != rcOld.right - rcOld.left || wp.cy != rcOld.bottom - rcOld.top;
  bool bFrame = (wp.flags & SWP_FRAMECHANGED) != 0;

  Region before = ShownArea(pWnd);
  RECT rcOldClient = pWnd->rcClient;

  if (bMoved || bSized || bFrame) {
    POINT org = px::ParentClientOrigin(pWnd);
    NCCALCSIZE_PARAMS params = {};
    SetRect(&params.rgrc[0], wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy);
    params.rgrc[1] = rcOld;
    params.rgrc[2] = ToParentClient(pWnd, pWnd->rcClient);
    params.lppos = &wp;
    RECT rcNewWindow = params.rgrc[0];
    SendMessage(hWnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    if (!(pWnd = LookupWindow(hWnd))) return FALSE;
    RECT rcNewClient = params.rgrc[0];
    IntersectRect(&rcNewClient, &rcNewClient, &rcNewWindow);
    if (IsRectEmpty(&rcNewClient)) SetRect(&rcNewClient, rcNewWindow.left, rcNewWindow.top, rcNewWindow.left, rcNewWindow.top);
    OffsetRect(&rcNewWindow, org.x, org.y);
    OffsetRect(&rcNewClient, org.x, org.y);
    px::OffsetDescendants(pWnd, rcNewClient.left - pWnd->rcClient.left, rcNewClient.top - pWnd->rcClient.top);
    pWnd->rcWindow = rcNewWindow;
    pWnd->rcClient = rcNewClient;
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
  bool bClientMoved = pWnd->rcClient.left != rcOldClient.left || pWnd->rcClient.top != rcOldClient.top;
  bool bClientSized = pWnd->rcClient.right - pWnd->rcClient.left != rcOldClient.right - rcOldClient.left ||
                      pWnd->rcClient.bottom - pWnd->rcClient.top != rcOldClient.bottom - rcOldClient.top;
  if (!(wp.flags & SWP_NOREDRAW)) {
    Region exposed = before;
    exposed.Subtract(after);
    if (wp.flags & SWP_HIDEWINDOW) {
      px::InvalidateScreenArea(before);
    } else if ((wp.flags & SWP_SHOWWINDOW) || bMoved || bClientMoved || bFrame) {
      px::InvalidateScreenArea(exposed);
      px::InvalidateWholeWindow(pWnd);
    } else if (bSized || bClientSized) {
      px::InvalidateScreenArea(exposed);
      UINT classStyle = pWnd->pClass->info.style;
      if (classStyle & (CS_HREDRAW | CS_VREDRAW)) {
        px::InvalidateWholeWindow(pWnd);
      } else {
        // Only what the new size uncovered, and the frame that moved with the edges.
        Region grown(pWnd->rcClient);
        grown.SubtractRect(rcOldClient);
        grown.Offset(-pWnd->rcClient.left, -pWnd->rcClient.top);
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
  px::RefreshWindowDCs();

  if (!(wp.flags & SWP_NOACTIVATE) && px::IsTopLevelObject(pWnd) && (pWnd->dwStyle & WS_VISIBLE)) {
    px::ActivateTopLevel(hWnd, WA_ACTIVE);
    if (!(pWnd = LookupWindow(hWnd))) return FALSE;
  }

  if (!bMoved) wp.flags |= SWP_NOMOVE;
  if (!bSized) wp.flags |= SWP_NOSIZE;
  if (!bClientMoved) wp.flags |= px::kSwpNoClientMove;
  if (!bClientSized) wp.flags |= px::kSwpNoClientSize;
  RECT rcNow = ToParentClient(pWnd, pWnd->rcWindow);
  wp.x = rcNow.left;
  wp.y = rcNow.top;
  wp.cx = rcNow.right - rcNow.left;
  wp.cy = rcNow.bottom - rcNow.top;
  SendMessage(hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  if (bChildActivate && LookupWindow(hWnd)) SendMessage(hWnd, WM_CHILDACTIVATE, 0, 0);
  return TRUE;
}

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
  return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight,
                      SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hWnd) {
  return SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

namespace {

// The rectangle (parent client coordinates) a window takes when maximized or minimized.
RECT MaximizedRect(const WindowObject* pWnd) {
  const WindowObject* pParent = LookupWindow(pWnd->hwndParent);
  RECT rc = {0, 0, pParent->rcClient.right - pParent->rcClient.left, pParent->rcClient.bottom - pParent->rcClient.top};
  return rc;
}

RECT MinimizedRect(const WindowObject* pWnd) {
  int cx = GetSystemMetrics(SM_CXMIN);
  int cy = GetSystemMetrics(SM_CYMIN);
  if (px::IsTopLevelObject(pWnd)) return RECT{-32000, -32000, -32000 + cx, -32000 + cy};
  RECT rcParent = MaximizedRect(pWnd);
  return RECT{0, rcParent.bottom - cy, cx, rcParent.bottom};
}

}  // namespace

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
  RECT rcNew = {};
  bool bNewRect = false;
  DWORD dwSizeStyle = pWnd->dwStyle & (WS_MAXIMIZE | WS_MINIMIZE);
  RECT rcCurrent = ToParentClient(pWnd, pWnd->rcWindow);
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
        rcNew = pWnd->rcNormal;
        bNewRect = true;
        dwSizeStyle = 0;
      }
      break;
    case SW_SHOWMAXIMIZED:
      if (!(pWnd->dwStyle & WS_MAXIMIZE)) {
        rcNew = MaximizedRect(pWnd);
        bNewRect = true;
        dwSizeStyle = WS_MAXIMIZE;
      }
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_SHOWMINIMIZED:
    case SW_FORCEMINIMIZE:
      bActivate = nCmdShow == SW_SHOWMINIMIZED;
      if (!(pWnd->dwStyle & WS_MINIMIZE)) {
        rcNew = MinimizedRect(pWnd);
        bNewRect = true;
        dwSizeStyle = WS_MINIMIZE;
      }
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
  }

  if (bShow == bWasVisible && !bNewRect) {
    if (bShow && bActivate && px::IsTopLevelObject(pWnd)) px::ActivateTopLevel(hWnd, WA_ACTIVE);
    return bWasVisible;
  }
  if (bShow != bWasVisible) {
    SendMessage(hWnd, WM_SHOWWINDOW, bShow, 0);
    if (!(pWnd = LookupWindow(hWnd))) return bWasVisible;
  }
  if (bNewRect) {
    if (bRestored) pWnd->rcNormal = rcCurrent;
    pWnd->dwStyle = (pWnd->dwStyle & ~(WS_MAXIMIZE | WS_MINIMIZE)) | dwSizeStyle;
    pWnd->bMaximized = (dwSizeStyle & WS_MAXIMIZE) != 0;
    pWnd->bMinimized = (dwSizeStyle & WS_MINIMIZE) != 0;
    flags &= ~(SWP_NOMOVE | SWP_NOSIZE);
    flags |= SWP_FRAMECHANGED;
  }
  flags |= bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
  if (!bActivate || (pWnd->dwStyle & WS_CHILD)) flags |= SWP_NOACTIVATE | SWP_NOZORDER;
  SetWindowPos(hWnd, HWND_TOP, rcNew.left, rcNew.top, rcNew.right - rcNew.left, rcNew.bottom - rcNew.top, flags);
  return bWasVisible;
}

BOOL IsWindowVisible(HWND hWnd) {
  WindowObject* pWnd = LookupWindow(hWnd);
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
  lpwndpl->showCmd = (pWnd->dwStyle & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                     : (pWnd->dwStyle & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                     : (pWnd->dwStyle & WS_VISIBLE)  ? SW_SHOWNORMAL
                                                     : SW_HIDE;
  lpwndpl->ptMinPosition = POINT{-1, -1};
  lpwndpl->ptMaxPosition = POINT{-1, -1};
  lpwndpl->rcNormalPosition =
      (pWnd->dwStyle & (WS_MINIMIZE | WS_MAXIMIZE)) ? pWnd->rcNormal : ToParentClient(pWnd, pWnd->rcWindow);
  return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd || !lpRect) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  *lpRect = pWnd->rcWindow;
  return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd || !lpRect) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  SetRect(lpRect, 0, 0, pWnd->rcClient.right - pWnd->rcClient.left, pWnd->rcClient.bottom - pWnd->rcClient.top);
  return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd || !lpPoint) return FALSE;
  lpPoint->x += pWnd->rcClient.left;
  lpPoint->y += pWnd->rcClient.top;
  return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd || !lpPoint) return FALSE;
  lpPoint->x -= pWnd->rcClient.left;
  lpPoint->y -= pWnd->rcClient.top;
  return TRUE;
}

int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints) {
  POINT from, to;
  if (!ClientOriginOnScreen(hWndFrom, &from) || !ClientOriginOnScreen(hWndTo, &to)) return 0;
  int dx = from.x - to.x;
  int dy = from.y - to.y;
  for (UINT i = 0; lpPoints && i < cPoints; ++i) {
    lpPoints[i].x += dx;
    lpPoints[i].y += dy;
  }
  SetLastError(ERROR_SUCCESS);
  return MAKELONG(static_cast<WORD>(static_cast<SHORT>(dx)), static_cast<WORD>(static_cast<SHORT>(dy)));
}

BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle) {
  if (!lpRect) return FALSE;
  int cx = 0;
  int cy = 0;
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
  if ((dwStyle & WS_CAPTION) == WS_CAPTION) lpRect->top -= GetSystemMetrics(SM_CYCAPTION);
  if (bMenu) lpRect->top -= GetSystemMetrics(SM_CYMENU);
  return TRUE;
}

BOOL AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu) { return AdjustWindowRectEx(lpRect, dwStyle, bMenu, 0); }
