// What the queue asks the painting code: which window wants WM_PAINT next.
#pragma once

#include "platform/windows/messages.h"

namespace px {

// The next window (hwndFilter and its descendants, or all when null) that needs WM_PAINT,
// parents before children. Windows whose only need is the frame get WM_NCPAINT here directly
// unless bLookOnly.
HWND NextWindowToPaint(HWND hwndFilter, bool bLookOnly = false);
// Shows what was drawn on the screen since the last call on the display.
void PresentScreenChanges();

}  // namespace px
