// Menu bars: SetMenu and friends, and the bar's part of the non-client area.
#include "platform/windows/internal/menu_bar.h"

#include "platform/graphics/gdi.h"
#include "platform/graphics/system_metrics.h"
#include "platform/windows/internal/menu_object.h"
#include "platform/windows/internal/menu_tracker.h"
#include "platform/windows/menu.h"
#include "platform/windows/nonclient/internal/nonclient_painter.h"
#include "platform/windows/paint.h"
#include "platform/windows/window.h"

namespace px {

// The id field holds the menu handle here. WS_CHILD is tested first because a child window's id is
// its control number, not a menu. The value is looked up before it is returned, so a handle whose
// menu has been destroyed reads as no bar.
HMENU MenuBarOf(const WindowObject& wnd) {
  if (wnd.dwStyle & WS_CHILD) return nullptr;
  HMENU hMenu = reinterpret_cast<HMENU>(wnd.id);
  return LookupMenu(hMenu) ? hMenu : nullptr;
}

// The height depends on the width, since items that do not fit wrap to further rows. A handle that
// names no menu gives 0.
int MenuBarHeight(HMENU hMenu, int cxBar) {
  MenuObject* pMenu = LookupMenu(hMenu);
  return pMenu ? ComputeMenuBarLayout(*pMenu, cxBar).cyBar : 0;
}

// The rectangles in pLayout stay relative to the bar's corner while prcBarScreen is on the screen,
// so a caller must offset an item by the bar's left and top. On false neither output is written.
bool MenuBarScreenLayout(HWND hwnd, RECT* prcBarScreen, MenuBarLayout* pLayout) {
  WindowObject* pWnd = LookupWindow(hwnd);
  if (!pWnd) return false;
  MenuObject* pMenu = LookupMenu(MenuBarOf(*pWnd));
  FrameLayout frame = WindowFrameLayout(*pWnd);
  if (!pMenu || IsRectEmpty(&frame.rcMenuBar)) return false;
  *prcBarScreen = frame.rcMenuBar;
  // Frame rectangles count from the window's corner: a bar at (4, 23) in a window at (100, 50)
  // becomes (104, 73).
  OffsetRect(prcBarScreen, pWnd->rcWindowScreen.left, pWnd->rcWindowScreen.top);
  *pLayout = ComputeMenuBarLayout(*pMenu, frame.rcMenuBar.right - frame.rcMenuBar.left);
  return true;
}

void PaintMenuBar(HWND hwnd, HDC hdc, const RECT& rcBar) {
  WindowObject* pWnd = LookupWindow(hwnd);
  MenuObject* pMenu = pWnd ? LookupMenu(MenuBarOf(*pWnd)) : nullptr;
  if (!pMenu) return;
  FillRect(hdc, &rcBar, GetSysColorBrush(COLOR_MENU));
  MenuBarLayout layout = ComputeMenuBarLayout(*pMenu, rcBar.right - rcBar.left);
  int selected = MenuBarSelection(hwnd);
  for (size_t i = 0; i < pMenu->items.size() && i < layout.rcItems.size(); ++i) {
    RECT rcItem = layout.rcItems[i];
    OffsetRect(&rcItem, rcBar.left, rcBar.top);
    // Clipped to the bar, so that an item wider than the bar, or a row below its bottom, does not
    // paint over the rest of the window.
    IntersectRect(&rcItem, &rcItem, &rcBar);
    PaintMenuBarItem(hdc, pMenu->items[i], rcItem, static_cast<int>(i) == selected);
  }
}

void RepaintMenuBar(HWND hwnd) {
  WindowObject* pWnd = LookupWindow(hwnd);
  if (!pWnd || !IsShownOnScreen(pWnd)) return;
  FrameLayout frame = WindowFrameLayout(*pWnd);
  if (IsRectEmpty(&frame.rcMenuBar)) return;
  // The bar lies outside the client area, so a client DC could not reach it.
  HDC hdc = GetWindowDC(hwnd);
  if (!hdc) return;
  PaintMenuBar(hwnd, hdc, frame.rcMenuBar);
  ReleaseDC(hwnd, hdc);
}

}  // namespace px

// A null hMenu takes the bar away. The menu that was set before is not destroyed here.
BOOL SetMenu(HWND hWnd, HMENU hMenu) {
  px::WindowObject* pWnd = px::LookupWindowOrSetError(hWnd);
  if (!pWnd || (pWnd->dwStyle & WS_CHILD) || (hMenu && !px::LookupMenu(hMenu))) {
    if (pWnd) SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  pWnd->id = reinterpret_cast<LONG_PTR>(hMenu);
  pWnd->bClassMenu = false;
  // The bar is part of the frame: the client area changes at once.
  SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return TRUE;
}

HMENU GetMenu(HWND hWnd) {
  px::WindowObject* pWnd = px::LookupWindow(hWnd);
  return pWnd ? px::MenuBarOf(*pWnd) : nullptr;
}

BOOL DrawMenuBar(HWND hWnd) {
  px::WindowObject* pWnd = px::LookupWindowOrSetError(hWnd);
  if (!pWnd || !px::MenuBarOf(*pWnd)) return FALSE;
  // Items may have changed the bar's height.
  SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return TRUE;
}

BOOL GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT uItem, LPRECT lprcItem) {
  if (!lprcItem || !px::LookupMenu(hMenu)) return FALSE;
  if (px::OpenPopupItemRect(hMenu, uItem, lprcItem)) return TRUE;
  RECT rcBar;
  px::MenuBarLayout layout;
  // The order matters: MenuBarScreenLayout must succeed before layout is read for the range check
  // on uItem.
  if (!hWnd || GetMenu(hWnd) != hMenu || !px::MenuBarScreenLayout(hWnd, &rcBar, &layout) || uItem >= layout.rcItems.size())
    return FALSE;
  *lprcItem = layout.rcItems[uItem];
  OffsetRect(lprcItem, rcBar.left, rcBar.top);
  return TRUE;
}
