// Menu bars in the non-client area: which menu a window shows, how tall its bar is for a
// width, where the bar lies and how it paints (the non-client code calls these).
#pragma once

#include "platform/base/wintypes.h"
#include "platform/windows/internal/menu_painter.h"
#include "platform/windows/internal/window_object.h"

namespace px {

// The menu bar of a window that is not a child, or null.
HMENU MenuBarOf(const WindowObject& wnd);
// Height of the bar laid out over cxBar pixels (rows of SM_CYMENU).
int MenuBarHeight(HMENU hMenu, int cxBar);
// The bar in screen coordinates and its item layout; false when the window has no bar.
bool MenuBarScreenLayout(HWND hwnd, RECT* prcBarScreen, MenuBarLayout* pLayout);
// Draws the bar into a window DC; rcBar in window coordinates.
void PaintMenuBar(HWND hwnd, HDC hdc, const RECT& rcBar);
// Repaints the bar of hwnd now (selection changes during a menu loop).
void RepaintMenuBar(HWND hwnd);

}  // namespace px
