// Menus from MENU and MENUEX templates, the formats the resource compiler writes.
#include "platform/resources/resources.h"
#include "platform/windows/internal/menu_object.h"
#include "platform/windows/internal/template_reader.h"
#include "platform/windows/menu.h"

namespace px {
namespace {

constexpr int kMaxDepth = 32;  // deeper nesting is a damaged template, not a menu
constexpr WORD kExPopup = 0x01;
constexpr WORD kExEnd = 0x80;

bool ReadItems(TemplateReader& r, HMENU hMenu, int depth) {
  if (depth > kMaxDepth) return false;
  for (;;) {
    WORD flags = r.Word();
    if (!r.Ok()) return false;
    UINT_PTR id = 0;
    if (!(flags & MF_POPUP)) id = r.Word();
    std::string text = r.Utf16z();
    if (!r.Ok()) return false;
    UINT itemFlags = flags & ~(MF_END | MF_POPUP);
    if (flags & MF_POPUP) {
      // A pop-up is never a separator: that would drop the pop-up and lose it.
      itemFlags &= ~MF_SEPARATOR;
      HMENU hSub = CreatePopupMenu();
      if (!ReadItems(r, hSub, depth + 1) || !AppendMenuA(hMenu, itemFlags | MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), text.c_str())) {
        DestroyMenu(hSub);
        return false;
      }
    } else {
      // An item with no text and no id is a separator (the "MENUITEM SEPARATOR" statement).
      if (id == 0 && text.empty()) itemFlags |= MF_SEPARATOR;
      if (!AppendMenuA(hMenu, itemFlags, id, text.c_str())) return false;
    }
    if (flags & MF_END) return true;
  }
}

bool ReadItemsEx(TemplateReader& r, HMENU hMenu, int depth) {
  if (depth > kMaxDepth) return false;
  for (;;) {
    r.AlignDword();
    DWORD type = r.Dword();
    DWORD state = r.Dword();
    DWORD id = r.Dword();
    WORD resInfo = r.Word();
    std::string text = r.Utf16z();
    if (!r.Ok()) return false;
    UINT flags = (type & (MF_SEPARATOR | MF_MENUBARBREAK | MF_MENUBREAK | MFT_RADIOCHECK | MF_RIGHTJUSTIFY)) |
                 (state & (MFS_GRAYED | MF_CHECKED | MF_DEFAULT));
    if (resInfo & kExPopup) {
      r.AlignDword();
      r.Dword();  // help id
      flags &= ~MF_SEPARATOR;
      HMENU hSub = CreatePopupMenu();
      if (!ReadItemsEx(r, hSub, depth + 1) || !AppendMenuA(hMenu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), text.c_str())) {
        DestroyMenu(hSub);
        return false;
      }
    } else if (!AppendMenuA(hMenu, flags, id, text.c_str())) {
      return false;
    }
    if (resInfo & kExEnd) return true;
  }
}

}  // namespace
}  // namespace px

HMENU PxLoadMenuFromTemplate(const void* lpMenuTemplate, DWORD cbTemplate) {
  px::TemplateReader r(lpMenuTemplate, cbTemplate);
  WORD version = r.Word();
  WORD offset = r.Word();
  if (!r.Ok() || version > 1) {
    SetLastError(ERROR_BAD_FORMAT);
    return nullptr;
  }
  // The items start offset bytes after the offset field (MENUEX: past the menu's help id).
  r.Skip(offset);
  HMENU hMenu = CreateMenu();
  bool ok = r.Ok() && (r.AtEnd() || (version == 0 ? px::ReadItems(r, hMenu, 0) : px::ReadItemsEx(r, hMenu, 0)));
  if (!ok) {
    DestroyMenu(hMenu);
    SetLastError(ERROR_BAD_FORMAT);
    return nullptr;
  }
  return hMenu;
}

HMENU LoadMenuIndirectA(const void* lpMenuTemplate) {
  // A template in memory comes with no size: it ends where its last item says.
  return PxLoadMenuFromTemplate(lpMenuTemplate, 0x7FFFFFFF);
}

HMENU LoadMenuA(HINSTANCE hInstance, LPCSTR lpMenuName) {
  const BYTE* pData = nullptr;
  DWORD cbData = 0;
  if (!PxGetResourceData(hInstance, RT_MENU, lpMenuName, &pData, &cbData)) return nullptr;
  return PxLoadMenuFromTemplate(pData, cbData);
}
