// The "ScrollBar" class: a horizontal or vertical scroll bar as a control of its own. It
// tells its parent with WM_HSCROLL / WM_VSCROLL (lParam: the control), as window scroll bars do.
#pragma once

#include "platform/controls/dialog_codes.h"
#include "platform/windows/scroll_info.h"  // SBM_*

#define WC_SCROLLBAR "ScrollBar"

#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L
#define SBS_TOPALIGN 0x0002L
#define SBS_LEFTALIGN 0x0002L
#define SBS_BOTTOMALIGN 0x0004L
#define SBS_RIGHTALIGN 0x0004L
#define SBS_SIZEBOXTOPLEFTALIGN 0x0002L
#define SBS_SIZEBOXBOTTOMRIGHTALIGN 0x0004L
#define SBS_SIZEBOX 0x0008L
#define SBS_SIZEGRIP 0x0010L


LRESULT CALLBACK PxScrollBarWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
