// What of a window can be seen on the screen: its rectangle and shape, clipped by its
// parents' client areas and shapes, by the siblings above it (always for top-level windows,
// with WS_CLIPSIBLINGS for children) and, when asked, by its own children.
#pragma once

#include "platform/windows/internal/window_object.h"

namespace px {

enum VisibleFlags : unsigned {
  kVisWindowArea = 0x1,     // the whole window rather than the client area
  kVisClipChildren = 0x2,   // leave out the children
  kVisClipSiblings = 0x4,   // leave out siblings above even without WS_CLIPSIBLINGS
  kVisIgnoreLock = 0x8,     // a locked window's area still counts (for invalidation)
};

// Screen coordinates. Empty when the window or an ancestor is hidden, has painting off
// (WM_SETREDRAW), or lies under the window LockWindowUpdate locked (unless kVisIgnoreLock).
Region ComputeVisibleRegion(const WindowObject* pWnd, unsigned flags);
// The window's rectangle cut to its shape, in screen coordinates.
Region WindowShapeOnScreen(const WindowObject* pWnd);
// The window LockWindowUpdate locked, or null.
HWND LockedWindow();
void SetLockedWindow(HWND hwnd);

}  // namespace px
