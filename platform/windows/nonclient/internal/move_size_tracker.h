// The modal loop that moves a window by its caption or sizes it by its frame with the mouse.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/windows/messages.h"

namespace px {

// nHitTest: HTCAPTION moves; HTLEFT ... HTBOTTOMRIGHT (and HTGROWBOX, the bottom-right corner)
// size. ptStart is where the button went down (screen). Sends WM_ENTERSIZEMOVE, then for each
// mouse move WM_MOVING or WM_GETMINMAXINFO and WM_SIZING before SetWindowPos, and
// WM_EXITSIZEMOVE when the button goes up. Escape puts the window back where it was.
void RunMoveSizeLoop(HWND hwnd, WPARAM nHitTest, POINT ptStart);

}  // namespace px
