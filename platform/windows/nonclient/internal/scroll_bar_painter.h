// Draws a standard scroll bar: arrow buttons, track and thumb, with the part being pressed
// shown pushed in and disabled arrows grayed.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/windows/nonclient/internal/scroll_bar_geometry.h"

namespace px {

// arrowsDisabled: ESB_DISABLE_UP / ESB_DISABLE_DOWN bits. pressed: the part held down while
// it is under the mouse (kNone when nothing is pressed).
void PaintScrollBar(HDC hdc, const ScrollBarGeometry& geometry, UINT arrowsDisabled, ScrollBarPart pressed);

}  // namespace px
