// The numbers that compiled resources carry: the standard resource types (behind RT_*) and
// the predefined control classes of dialog templates. The resource compiler writes them and
// the platform reads them, so both take them from here.
#pragma once

#include <cstdint>

namespace px {

enum ResourceType : uint16_t {
  kRtCursor = 1,
  kRtBitmap = 2,
  kRtIcon = 3,
  kRtMenu = 4,
  kRtDialog = 5,
  kRtString = 6,
  kRtAccelerator = 9,
  kRtRcData = 10,
  kRtGroupCursor = 12,
  kRtGroupIcon = 14,
  kRtHtml = 23,
  kRtDlgInit = 240,
  kRtToolbar = 241,
};

// A dialog template names these classes by number (0xFFFF, then the number).
enum ControlClassAtom : uint16_t {
  kClassButton = 0x80,
  kClassEdit = 0x81,
  kClassStatic = 0x82,
  kClassListBox = 0x83,
  kClassScrollBar = 0x84,
  kClassComboBox = 0x85,
};

}  // namespace px
