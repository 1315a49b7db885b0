// The menu record behind an HMENU and the item lookups shared by the menu calls, the menu
// bar, the pop-up windows and the tracking loop.
#pragma once

#include <string>
#include <vector>

#include "platform/base/wintypes.h"
#include "platform/windows/menu.h"

namespace px {

struct MenuItem {
  UINT flags = 0;  // MF_* type and state bits (MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED, ...)
  UINT id = 0;     // command id; 0 for separators
  HMENU hSubMenu = nullptr;  // MF_POPUP
  std::string text;          // UTF-8, '&' marks the mnemonic, '\t' starts the accelerator text

  bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
  bool IsPopup() const { return hSubMenu != nullptr; }
  bool IsSelectable() const { return !IsSeparator() && !(flags & (MF_GRAYED | MF_DISABLED)); }
};

struct MenuObject {
  bool bPopup = false;
  std::vector<MenuItem> items;
  HWND hwndSystemOwner = nullptr;  // set on system menus: commands become WM_SYSCOMMAND
};

MenuObject* LookupMenu(HMENU hMenu);

// An item found by command (searching pop-ups depth first) or by position.
struct MenuItemRef {
  MenuObject* pMenu = nullptr;
  HMENU hMenu = nullptr;
  size_t index = 0;
  MenuItem* Item() const { return pMenu ? &pMenu->items[index] : nullptr; }
};
MenuItemRef FindMenuItem(HMENU hMenu, UINT uItem, UINT uFlags);

// The mnemonic letter of a text ('&' before it; "&&" is a plain '&'), lower-cased; 0 if none.
unsigned MnemonicOf(const std::string& text);

}  // namespace px
