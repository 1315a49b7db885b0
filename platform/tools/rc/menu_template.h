// A menu as a script describes it, encoded as the standard menu templates: MENU as a
// MENUITEMTEMPLATEHEADER (version 0, offset 0) followed by MENUITEMTEMPLATE items, pop-ups
// followed by their items, MF_END on the last item of each level; MENUEX as the extended
// template (version 1, offset 4, help id) whose items carry type, state, a 32-bit id and,
// for pop-ups, a help id, each item on a DWORD bound. Texts are UTF-16.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

struct MenuItem {
  std::u32string text;
  uint32_t id = 0;     // 16 bits in MENU
  uint16_t flags = 0;  // MENU: MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_MENUBREAK, ...
  uint32_t type = 0;   // MENUEX: MFT_*
  uint32_t state = 0;  // MENUEX: MFS_*
  uint32_t helpId = 0; // MENUEX pop-ups
  bool popup = false;
  std::vector<MenuItem> children;
};

inline constexpr uint16_t kMfGrayed = 0x0001;
inline constexpr uint16_t kMfDisabled = 0x0002;
inline constexpr uint16_t kMfChecked = 0x0008;
inline constexpr uint16_t kMfPopup = 0x0010;
inline constexpr uint16_t kMfMenuBarBreak = 0x0020;
inline constexpr uint16_t kMfMenuBreak = 0x0040;
inline constexpr uint16_t kMfEnd = 0x0080;
inline constexpr uint16_t kMfHelp = 0x4000;

std::vector<uint8_t> EncodeMenu(const std::vector<MenuItem>& items);
std::vector<uint8_t> EncodeMenuEx(const std::vector<MenuItem>& items);

}  // namespace rc
