// A dialog box as a script describes it, encoded as the standard in-memory template the
// dialog manager reads: DLGTEMPLATE with DLGITEMTEMPLATE items (DIALOG), or DLGTEMPLATEEX
// with DLGITEMTEMPLATEEX items (DIALOGEX). Strings are UTF-16; items start on DWORD bounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tools/rc/binary_writer.h"

namespace rc {

struct DialogControl {
  NameOrId windowClass;  // an ordinal of the predefined classes (0x80 button ... 0x85 combo box) or a name
  NameOrId text;
  uint32_t id = 0;
  uint32_t style = 0;
  uint32_t exStyle = 0;
  uint32_t helpId = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogTemplate {
  bool extended = false;
  uint32_t style = 0;
  uint32_t exStyle = 0;
  uint32_t helpId = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  NameOrId menu;
  NameOrId windowClass;
  std::u32string caption;
  // Written when style has DS_SETFONT.
  uint16_t pointSize = 0;
  uint16_t weight = 0;
  uint8_t italic = 0;
  uint8_t charset = 1;
  std::u32string typeface;
  std::vector<DialogControl> controls;

  std::vector<uint8_t> Encode() const;
};

inline constexpr uint32_t kDsSetFont = 0x40;
inline constexpr uint32_t kDsShellFont = 0x48;

}  // namespace rc
