// What a non-client tracking loop holds down; painting shows it. One loop runs at a time.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/windows/nonclient/internal/scroll_bar_geometry.h"

namespace px {

struct NcPressState {
  HWND hwnd = nullptr;
  int nBar = -1;                                 // SB_HORZ / SB_VERT while a scroll bar is tracked
  ScrollBarPart part = ScrollBarPart::kNone;     // shown pushed (kNone while the mouse is off it)
  bool bThumbDrag = false;                       // the thumb follows nTrackPos
  bool bClosePressed = false;
};

}  // namespace px
