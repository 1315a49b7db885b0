// The "ScrollBar" class: a horizontal or vertical scroll bar as a control of its own. It
// tells its parent with WM_HSCROLL / WM_VSCROLL (lParam: the control), as window scroll bars do.
#pragma once

#include "platform/controls/dialog_codes.h"
#include "platform/windows/scroll_info.h"

#define WC_SCROLLBAR "ScrollBar"

#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L
#define SBS_TOPALIGN 0x0002L
#define SBS_LEFTALIGN 0x0002L
#define SBS_BOTTOMALIGN 0x0004L
#define SBS_RIGHTALIGN 0x0004L
#define SBS_SIZEBOX 0x0008L
#define SBS_SIZEGRIP 0x0010L

#define SBM_SETPOS 0x00E0
#define SBM_GETPOS 0x00E1
#define SBM_SETRANGE 0x00E2
#define SBM_GETRANGE 0x00E3
#define SBM_ENABLE_ARROWS 0x00E4
#define SBM_SETRANGEREDRAW 0x00E6
#define SBM_SETSCROLLINFO 0x00E9
#define SBM_GETSCROLLINFO 0x00EA

LRESULT CALLBACK PxScrollBarWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
