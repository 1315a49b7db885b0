// The window tree inside the window system: linking into a parent's z-order, the rules that
// keep topmost and owned windows above the others, and moving a subtree on the screen.
#pragma once

#include <vector>

#include "platform/windows/internal/window_object.h"

namespace px {

// Links a window into its parent's children at the place hwndInsertAfter names (HWND_TOP,
// HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST or a sibling), then keeps the z-order rules.
void LinkWindow(WindowObject* pWnd, HWND hwndInsertAfter);
void UnlinkWindow(WindowObject* pWnd);
// Moves the window within its siblings (SetWindowPos without SWP_NOZORDER). True when the
// order changed.
bool PlaceWindow(WindowObject* pWnd, HWND hwndInsertAfter);
// Moves the rectangles of the window's descendants by (dx, dy) on the screen; windows carried
// to the edge of the coordinate range stop there.
void OffsetDescendants(WindowObject* pWnd, int dx, int dy);
// The same for the window itself and its descendants.
void OffsetWindowTree(WindowObject* pWnd, int dx, int dy);
// The window and all its descendants, parents before children (a snapshot of handles).
std::vector<HWND> WindowAndDescendants(HWND hwnd);
// Top-level windows owned by hwnd (directly or through other owned windows).
std::vector<HWND> OwnedWindows(HWND hwnd);
// The origin of the window's parent's client area on the screen (0, 0 for top-level windows).
POINT ParentClientOrigin(const WindowObject* pWnd);
// The rectangle (parent client coordinates) for a place and size a caller gave the window,
// cut so that its edges on the screen stay inside the coordinate range (coord_limits.h) and
// no later sum overflows; a negative size counts as 0.
RECT PlacementRect(const WindowObject* pWnd, int x, int y, int cx, int cy);

// SWP flags the window system adds for WM_WINDOWPOSCHANGED so that DefWindowProc knows
// whether the client area moved or changed size.
constexpr UINT kSwpNoClientSize = 0x0800;
constexpr UINT kSwpNoClientMove = 0x1000;

}  // namespace px
