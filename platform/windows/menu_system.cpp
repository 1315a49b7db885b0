// The system menu: each window's copy of the standard window commands.
#include <map>

#include "platform/graphics/system_metrics.h"
#include "platform/windows/internal/menu_object.h"
#include "platform/windows/internal/menu_tracker.h"
#include "platform/windows/internal/window_object.h"
#include "platform/windows/menu.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

namespace px {
namespace {

// Window -> its system menu. Windows that are gone are dropped when the map is next used.
std::map<HWND, HMENU>& SystemMenus() {
  static std::map<HWND, HMENU> s_menus;
  return s_menus;
}

// The map owns its menus, so an entry's menu is destroyed before the entry goes. erase returns the
// next position, because the erased iterator cannot be advanced.
void DropMenusOfDeadWindows() {
  auto& menus = SystemMenus();
  for (auto it = menus.begin(); it != menus.end();) {
    if (IsWindow(it->first)) {
      ++it;
    } else {
      DestroyMenu(it->second);
      it = menus.erase(it);
    }
  }
}

HMENU MakeSystemMenu(HWND hwnd) {
  HMENU hMenu = CreatePopupMenu();
  AppendMenuA(hMenu, MF_STRING, SC_RESTORE, "&Restore");
  AppendMenuA(hMenu, MF_STRING, SC_MOVE, "&Move");
  AppendMenuA(hMenu, MF_STRING, SC_SIZE, "&Size");
  AppendMenuA(hMenu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
  AppendMenuA(hMenu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
  AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(hMenu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
  // This mark is what makes the menu loop report a choice as a system command, posted as
  // WM_SYSCOMMAND instead of WM_COMMAND.
  LookupMenu(hMenu)->hwndSystemOwner = hwnd;
  return hMenu;
}

}  // namespace

// Opens the system menu below the system-menu box (HTSYSMENU); the command is posted as
// WM_SYSCOMMAND.
void TrackSystemMenu(HWND hwnd) {
  HMENU hMenu = GetSystemMenu(hwnd, FALSE);
  WindowObject* pWnd = LookupWindow(hwnd);
  if (!hMenu || !pWnd) return;
  DWORD style = pWnd->dwStyle;
  // The states are set afresh at each opening, since the window may have been sized or restyled
  // since the last one. A command that the program has deleted from its copy is not found, and the
  // call changes nothing.
  EnableMenuItem(hMenu, SC_RESTORE, (IsIconic(hwnd) || IsZoomed(hwnd)) ? MF_ENABLED : MF_GRAYED);
  EnableMenuItem(hMenu, SC_SIZE, (style & WS_THICKFRAME) && !IsZoomed(hwnd) ? MF_ENABLED : MF_GRAYED);
  EnableMenuItem(hMenu, SC_MOVE, IsZoomed(hwnd) ? MF_GRAYED : MF_ENABLED);
  EnableMenuItem(hMenu, SC_MINIMIZE, (style & WS_MINIMIZEBOX) && !(style & WS_CHILD) ? MF_ENABLED : MF_GRAYED);
  EnableMenuItem(hMenu, SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) && !(style & WS_CHILD) && !IsZoomed(hwnd) ? MF_ENABLED : MF_GRAYED);
  int x = pWnd->rcWindowScreen.left + GetSystemMetrics(SM_CXFRAME);
  int y = pWnd->rcWindowScreen.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
  TrackPopupMenuEx(hMenu, TPM_LEFTALIGN | TPM_TOPALIGN, x, y, hwnd, nullptr);
}

}  // namespace px

HMENU GetSystemMenu(HWND hWnd, BOOL bRevert) {
  if (!px::LookupWindowOrSetError(hWnd)) return nullptr;
  px::DropMenusOfDeadWindows();
  auto& menus = px::SystemMenus();
  auto it = menus.find(hWnd);
  // Reverting throws the window's copy away and returns null; the next plain call builds a
  // standard menu.
  if (bRevert) {
    if (it != menus.end()) {
      DestroyMenu(it->second);
      menus.erase(it);
    }
    return nullptr;
  }
  // The program may have destroyed the menu itself. The stale entry is then replaced by a new
  // menu.
  if (it != menus.end() && IsMenu(it->second)) return it->second;
  HMENU hMenu = px::MakeSystemMenu(hWnd);
  menus[hWnd] = hMenu;
  return hMenu;
}
