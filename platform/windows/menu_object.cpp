// Menu objects and the calls that build, change and read their items.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_set>

#include "platform/base/handle_table.h"
#include "platform/windows/internal/menu_object.h"
#include "platform/windows/menu.h"

namespace px {

// Callers take null to mean that the handle names no live menu, which makes this the validity
// check for the calls below.
MenuObject* LookupMenu(HMENU hMenu) {
  return static_cast<MenuObject*>(Handles().Lookup(FromHandle(hMenu), HandleType::Menu));
}

namespace {

// The bits of a caller's flags that an item keeps. MF_BYPOSITION says how to find an item, and
// GetMenuState adds MF_POPUP itself, so neither is stored.
constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;
constexpr UINT kTypeBits = MF_SEPARATOR | MF_MENUBARBREAK | MF_MENUBREAK | MFT_RADIOCHECK | MF_RIGHTJUSTIFY;

// The object lives until DestroyMenuTree takes its handle out of the table and deletes it.
HMENU NewMenu(bool bPopup) {
  auto* pMenu = new MenuObject;
  pMenu->bPopup = bPopup;
  return ToHandle<HMENU>(Handles().Insert(HandleType::Menu, pMenu));
}

// Searches depth first, going into a pop-up at its place in the order, so with the items 10, a
// pop-up holding 20, and 20, the 20 inside the pop-up is found. The visited set ends the search in
// a menu already seen. The result names the menu that holds the item, which may lie below hMenu.
MenuItemRef FindByCommand(HMENU hMenu, UINT id, std::unordered_set<HMENU>& visited) {
  MenuObject* pMenu = LookupMenu(hMenu);
  if (!pMenu || !visited.insert(hMenu).second) return {};
  for (size_t i = 0; i < pMenu->items.size(); ++i) {
    const MenuItem& item = pMenu->items[i];
    if (!item.IsPopup() && !item.IsSeparator() && item.id == id) return {pMenu, hMenu, i};
    if (item.IsPopup()) {
      MenuItemRef inner = FindByCommand(item.hSubMenu, id, visited);
      if (inner.pMenu) return inner;
    }
  }
  return {};
}

// True when hMenu is hTarget or holds it at any depth (inserting it would make a cycle).
bool Contains(HMENU hMenu, HMENU hTarget, std::unordered_set<HMENU>& visited) {
  if (hMenu == hTarget) return true;
  MenuObject* pMenu = LookupMenu(hMenu);
  if (!pMenu || !visited.insert(hMenu).second) return false;
  for (const MenuItem& item : pMenu->items)
    if (item.IsPopup() && Contains(item.hSubMenu, hTarget, visited)) return true;
  return false;
}

// The object outlives its handle until the children are done, because the loop still reads its
// items. A sub-menu handle that is already gone ends at the null check.
void DestroyMenuTree(HMENU hMenu) {
  MenuObject* pMenu = LookupMenu(hMenu);
  if (!pMenu) return;
  Handles().Remove(FromHandle(hMenu));  // first, so a shared or looping pop-up is freed once
  for (const MenuItem& item : pMenu->items)
    if (item.IsPopup()) DestroyMenuTree(item.hSubMenu);
  delete pMenu;
}

// Builds an item from the Append/Insert/Modify arguments; false for what cannot be shown.
bool MakeItem(HMENU hOwner, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem, MenuItem* pItem) {
  if (uFlags & (MF_BITMAP | MF_OWNERDRAW)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  // Built in a local, so that *pItem is unchanged when an argument is refused.
  MenuItem item;
  item.flags = uFlags & (kStateBits | kTypeBits);
  if (uFlags & MF_SEPARATOR) {
    // A separator keeps just its break bits; gray, check and other marks are dropped.
    item.flags = MF_SEPARATOR | (uFlags & (MF_MENUBARBREAK | MF_MENUBREAK));
  } else if (uFlags & MF_POPUP) {
    HMENU hSub = reinterpret_cast<HMENU>(uIDNewItem);
    std::unordered_set<HMENU> visited;
    // The search starts at the new pop-up and looks for the owner: if A holds B, adding A to B
    // finds B inside A and is refused. Adding a menu to itself is refused by the same test.
    if (!LookupMenu(hSub) || Contains(hSub, hOwner, visited)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return false;
    }
    // A menu made by CreateMenu turns into a pop-up once it is attached. The menu loop reports
    // this bit in WM_MENUCHAR.
    LookupMenu(hSub)->bPopup = true;
    item.hSubMenu = hSub;
    item.id = static_cast<UINT>(-1);
  } else {
    // Just the low 32 bits of the argument are the command id.
    item.id = static_cast<UINT>(uIDNewItem & 0xFFFFFFFFu);
  }
  if (!(uFlags & MF_SEPARATOR) && lpNewItem) item.text = lpNewItem;
  *pItem = std::move(item);
  return true;
}

}  // namespace

// A position counts in hMenu alone, while a command is searched for in its sub-menus too. The
// result is a menu pointer with an index, so it goes stale as soon as that menu's items are
// inserted or erased.
MenuItemRef FindMenuItem(HMENU hMenu, UINT uItem, UINT uFlags) {
  MenuObject* pMenu = LookupMenu(hMenu);
  if (!pMenu) return {};
  if (uFlags & MF_BYPOSITION) {
    if (uItem >= pMenu->items.size()) return {};
    return {pMenu, hMenu, uItem};
  }
  std::unordered_set<HMENU> visited;
  return FindByCommand(hMenu, uItem, visited);
}

unsigned MnemonicOf(const std::string& text) { return PxMnemonicOf(text.c_str()); }

}  // namespace px

using px::LookupMenu;
using px::MenuItem;
using px::MenuItemRef;
using px::MenuObject;

HMENU CreateMenu() { return px::NewMenu(false); }
HMENU CreatePopupMenu() { return px::NewMenu(true); }

// Sub-menus go too, so a pop-up that must survive has to be detached with RemoveMenu first.
BOOL DestroyMenu(HMENU hMenu) {
  if (!LookupMenu(hMenu)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  px::DestroyMenuTree(hMenu);
  return TRUE;
}

BOOL IsMenu(HMENU hMenu) { return LookupMenu(hMenu) != nullptr; }

// A pop-up is attached by handle, not copied: destroying hMenu later destroys it as well.
BOOL AppendMenuA(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  MenuObject* pMenu = LookupMenu(hMenu);
  MenuItem item;
  if (!pMenu || !px::MakeItem(hMenu, uFlags, uIDNewItem, lpNewItem, &item)) return FALSE;
  pMenu->items.push_back(std::move(item));
  return TRUE;
}

BOOL InsertMenuA(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  MenuObject* pMenu = LookupMenu(hMenu);
  MenuItem item;
  if (!pMenu || !px::MakeItem(hMenu, uFlags, uIDNewItem, lpNewItem, &item)) return FALSE;
  // Before the item named by position or command; a position past the end (or -1) appends.
  if ((uFlags & MF_BYPOSITION) || uPosition == static_cast<UINT>(-1)) {
    // As an unsigned value -1 is the largest position, so the minimum handles it: in a menu of 3
    // items, positions 3, 9 and -1 all insert at 3.
    size_t at = std::min<size_t>(uPosition, pMenu->items.size());
    pMenu->items.insert(pMenu->items.begin() + static_cast<ptrdiff_t>(at), std::move(item));
    return TRUE;
  }
  // The command may be found in a sub-menu, and the new item then goes into that sub-menu rather
  // than into hMenu.
  MenuItemRef ref = px::FindMenuItem(hMenu, uPosition, MF_BYCOMMAND);
  if (!ref.pMenu) return FALSE;
  // MakeItem tested for a loop against hMenu, but the item may land in a deeper menu. If hMenu and
  // the new pop-up both hold M, inserting the pop-up into M passes the first test and would still
  // close a loop.
  if (item.IsPopup()) {
    std::unordered_set<HMENU> visited;
    if (px::Contains(item.hSubMenu, ref.hMenu, visited)) return FALSE;
  }
  ref.pMenu->items.insert(ref.pMenu->items.begin() + static_cast<ptrdiff_t>(ref.index), std::move(item));
  return TRUE;
}

// uFlags serves twice, to find the old item and to describe the new one. MakeItem gets ref.hMenu,
// the menu that really holds the item, so its loop test covers the right owner.
BOOL ModifyMenuA(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  MenuItemRef ref = px::FindMenuItem(hMnu, uPosition, uFlags);
  MenuItem item;
  if (!ref.pMenu || !px::MakeItem(ref.hMenu, uFlags, uIDNewItem, lpNewItem, &item)) return FALSE;
  // Read before the overwrite, after which nothing here would name the old pop-up any more.
  HMENU hOld = ref.Item()->hSubMenu;
  // A replaced pop-up is destroyed, unless the new item keeps it.
  *ref.Item() = std::move(item);
  if (hOld && hOld != ref.Item()->hSubMenu) px::DestroyMenuTree(hOld);
  return TRUE;
}

// Detaches without destroying: a pop-up in the item stays alive, and its handle is the caller's to
// destroy or attach again.
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags) {
  MenuItemRef ref = px::FindMenuItem(hMenu, uPosition, uFlags);
  if (!ref.pMenu) return FALSE;
  ref.pMenu->items.erase(ref.pMenu->items.begin() + static_cast<ptrdiff_t>(ref.index));
  return TRUE;
}

BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags) {
  MenuItemRef ref = px::FindMenuItem(hMenu, uPosition, uFlags);
  if (!ref.pMenu) return FALSE;
  // Copied before the erase, since afterwards the same index names the following item or the end.
  HMENU hSub = ref.Item()->hSubMenu;
  ref.pMenu->items.erase(ref.pMenu->items.begin() + static_cast<ptrdiff_t>(ref.index));
  if (hSub) px::DestroyMenuTree(hSub);
  return TRUE;
}

// Returns the earlier gray and disabled bits, or -1 when there is no such item. MF_ENABLED has no
// bits of its own, so enabling is the clearing of the other two.
BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
  MenuItemRef ref = px::FindMenuItem(hMenu, uIDEnableItem, uEnable);
  if (!ref.pMenu) return -1;
  MenuItem* pItem = ref.Item();
  UINT old = pItem->flags & (MF_GRAYED | MF_DISABLED);
  pItem->flags = (pItem->flags & ~(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
  return static_cast<BOOL>(old);
}

DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck) {
  MenuItemRef ref = px::FindMenuItem(hMenu, uIDCheckItem, uCheck);
  if (!ref.pMenu) return static_cast<DWORD>(-1);
  MenuItem* pItem = ref.Item();
  DWORD old = pItem->flags & MF_CHECKED;
  pItem->flags = (pItem->flags & ~MF_CHECKED) | (uCheck & MF_CHECKED);
  return old;
}

// The radio mark is set with the check but not taken off the other items, which lose MF_CHECKED
// alone. The painter looks at the radio bit just for checked items.
BOOL CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags) {
  MenuObject* pMenu = LookupMenu(hmenu);
  if (!pMenu || first > last) return FALSE;
  if (flags & MF_BYPOSITION) {
    // Tested before the loop, so a refused call changes no item.
    if (last >= pMenu->items.size() || check < first || check > last) return FALSE;
    for (UINT i = first; i <= last; ++i) {
      MenuItem& item = pMenu->items[i];
      item.flags &= ~MF_CHECKED;
      if (i == check) item.flags |= MF_CHECKED | MFT_RADIOCHECK;
    }
    return TRUE;
  }
  // By command: the range is taken in the menu that holds the checked item.
  MenuItemRef ref = px::FindMenuItem(hmenu, check, MF_BYCOMMAND);
  if (!ref.pMenu || check < first || check > last) return FALSE;
  for (MenuItem& item : ref.pMenu->items) {
    // Membership goes by id, so the items of a group need not stand next to each other.
    if (item.IsPopup() || item.IsSeparator() || item.id < first || item.id > last) continue;
    item.flags &= ~MF_CHECKED;
    if (item.id == check) item.flags |= MF_CHECKED | MFT_RADIOCHECK;
  }
  return TRUE;
}

// For a pop-up the second byte is its item count, capped at 255, and the low byte its state: a
// checked pop-up of 5 items gives 0x500 | 0x08 | 0x10 = 0x518. The count covers bits that mean a
// type in a plain item, so test MF_POPUP first.
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags) {
  MenuItemRef ref = px::FindMenuItem(hMenu, uId, uFlags);
  if (!ref.pMenu) return static_cast<UINT>(-1);
  const MenuItem* pItem = ref.Item();
  UINT state = pItem->flags & (px::kStateBits | px::kTypeBits);
  if (pItem->IsPopup()) {
    MenuObject* pSub = LookupMenu(pItem->hSubMenu);
    UINT count = pSub ? static_cast<UINT>(std::min<size_t>(pSub->items.size(), 0xFF)) : 0;
    return (count << 8) | (state & 0xFF) | MF_POPUP;
  }
  return state;
}

int GetMenuItemCount(HMENU hMenu) {
  MenuObject* pMenu = LookupMenu(hMenu);
  return pMenu ? static_cast<int>(pMenu->items.size()) : -1;
}

// A pop-up gives -1, the same as a bad position; a separator gives 0.
UINT GetMenuItemID(HMENU hMenu, int nPos) {
  MenuObject* pMenu = LookupMenu(hMenu);
  if (!pMenu || nPos < 0 || static_cast<size_t>(nPos) >= pMenu->items.size()) return static_cast<UINT>(-1);
  const MenuItem& item = pMenu->items[static_cast<size_t>(nPos)];
  if (item.IsPopup()) return static_cast<UINT>(-1);
  return item.IsSeparator() ? 0 : item.id;
}

HMENU GetSubMenu(HMENU hMenu, int nPos) {
  MenuObject* pMenu = LookupMenu(hMenu);
  if (!pMenu || nPos < 0 || static_cast<size_t>(nPos) >= pMenu->items.size()) return nullptr;
  return pMenu->items[static_cast<size_t>(nPos)].hSubMenu;
}

// With a null buffer the return value is the full length without the terminator, which lets a
// caller size its buffer.
int GetMenuStringA(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags) {
  MenuItemRef ref = px::FindMenuItem(hMenu, uIDItem, flags);
  if (!ref.pMenu) return 0;
  const std::string& text = ref.Item()->text;
  if (!lpString) return static_cast<int>(text.size());
  if (cchMax <= 0) return 0;
  // One place is kept for the terminator, and the cut then moves back to the start of a UTF-8
  // character. With cchMax 4 and the bytes a, b, C3, A9, n starts at 3, where A9 is a continuation
  // byte, and ends at 2, so just "ab" is copied.
  size_t n = std::min(text.size(), static_cast<size_t>(cchMax) - 1);
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(lpString, text.data(), n);
  lpString[n] = '\0';
  return static_cast<int>(n);
}

// A doubled ampersand is a literal one and is skipped as a pair: "A && &B" gives 'b'. The first
// single ampersand decides, one at the very end of the text counts for nothing, and 0 means no
// mnemonic.
unsigned PxMnemonicOf(LPCSTR pszText) {
  if (!pszText) return 0;
  for (const char* p = pszText; p[0] && p[1]; ++p) {
    if (p[0] != '&') continue;
    if (p[1] == '&') {
      ++p;
      continue;
    }
    return static_cast<unsigned>(std::tolower(static_cast<unsigned char>(p[1])));
  }
  return 0;
}

DWORD GetMenuCheckMarkDimensions() { return MAKELONG(13, 13); }
