// GetLastActivePopup: activation brings a window to the top, so among a window and the
// pop-ups it owns the one active last is the active one, else the highest shown one.
#include "platform/dialogs/dialog.h"
#include "platform/windows/user.h"

namespace {

struct Search {
  HWND hwndOwner;
  HWND hwndFound;
};

BOOL CALLBACK FirstOwnedOrOwner(HWND hwnd, LPARAM lParam) {
  auto* search = reinterpret_cast<Search*>(lParam);
  if (hwnd == search->hwndOwner || (IsWindowVisible(hwnd) && GetWindow(hwnd, GW_OWNER) == search->hwndOwner)) {
    search->hwndFound = hwnd;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

HWND GetLastActivePopup(HWND hWnd) {
  if (!IsWindow(hWnd)) return nullptr;
  HWND hwndActive = GetActiveWindow();
  if (hwndActive && (hwndActive == hWnd || GetWindow(hwndActive, GW_OWNER) == hWnd)) return hwndActive;
  Search search = {hWnd, hWnd};
  EnumWindows(FirstOwnedOrOwner, reinterpret_cast<LPARAM>(&search));
  return search.hwndFound;
}
