// The modal loop that moves a window by its caption or sizes it by its frame with the mouse.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/windows/messages.h"

// WM_SIZING wParam: the edge being dragged.
#ifndef WMSZ_LEFT
#define WMSZ_LEFT 1
#define WMSZ_RIGHT 2
#define WMSZ_TOP 3
#define WMSZ_TOPLEFT 4
#define WMSZ_TOPRIGHT 5
#define WMSZ_BOTTOM 6
#define WMSZ_BOTTOMLEFT 7
#define WMSZ_BOTTOMRIGHT 8
#endif

namespace px {

// nHitTest: HTCAPTION moves; HTLEFT ... HTBOTTOMRIGHT (and HTGROWBOX, the bottom-right corner)
// size. ptStart is where the button went down (screen). Sends WM_ENTERSIZEMOVE, then for each
// mouse move WM_MOVING or WM_GETMINMAXINFO and WM_SIZING before SetWindowPos, and
// WM_EXITSIZEMOVE when the button goes up. Escape puts the window back where it was.
void RunMoveSizeLoop(HWND hwnd, WPARAM nHitTest, POINT ptStart);

}  // namespace px
