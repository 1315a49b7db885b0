// Where the items of a menu go and how they look: pop-ups (a raised frame around a column of
// items with a check-mark gutter, accelerator texts and sub-menu arrows) and menu bars (rows
// of SM_CYMENU pixels that wrap when the window is too narrow). Measuring and drawing share
// the one menu font, so the layout the tracking loop hits is the one on screen.
#pragma once

#include <vector>

#include "platform/base/wintypes.h"
#include "platform/windows/internal/menu_object.h"

namespace px {

HFONT MenuFont();

// Item rectangles in the pop-up window's client coordinates (the frame included).
struct PopupLayout {
  SIZE size = {};
  std::vector<RECT> rcItems;
};
PopupLayout ComputePopupLayout(const MenuObject& menu);

// Item rectangles relative to the bar's top-left corner.
struct MenuBarLayout {
  int cyBar = 0;
  std::vector<RECT> rcItems;
};
MenuBarLayout ComputeMenuBarLayout(const MenuObject& menu, int cxBar);

void PaintPopupFrame(HDC hdc, const SIZE& size);
void PaintPopupItem(HDC hdc, const MenuItem& item, const RECT& rcItem, bool bSelected);
void PaintMenuBarItem(HDC hdc, const MenuItem& item, const RECT& rcItem, bool bSelected);

// The item of a layout under a point (same coordinates), or -1.
int ItemAtPoint(const std::vector<RECT>& rcItems, POINT pt);

}  // namespace px
