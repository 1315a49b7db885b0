// The modal loop of a standard scroll bar held down with the mouse: arrows and the track send
// line and page scrolls with auto-repeat on the clock, the thumb sends its tracking position;
// every press ends with SB_ENDSCROLL.
#pragma once

#include "platform/base/wintypes.h"

namespace px {

// nBar: SB_HORZ or SB_VERT; ptStart: where the button went down (screen).
void RunScrollBarLoop(HWND hwnd, int nBar, POINT ptStart);

// Auto-repeat: the first repeat comes this long after the press, the next ones this often.
constexpr UINT kScrollFirstRepeatMs = 300;
constexpr UINT kScrollRepeatMs = 50;

}  // namespace px
