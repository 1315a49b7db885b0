// The status bar ("msctls_statusbar32"): a strip at the bottom of its parent divided into
// parts that show text, or one simple part, with an optional size grip.
#pragma once

#include "platform/controls/common/notify.h"

#define STATUSCLASSNAME "msctls_statusbar32"
#define STATUSCLASSNAMEA STATUSCLASSNAME

#define SBARS_SIZEGRIP 0x0100
#define CCS_TOP 0x0001
#define CCS_NOPARENTALIGN 0x0008
#define CCS_NORESIZE 0x0004

#define SBT_NOBORDERS 0x0100
#define SBT_POPOUT 0x0200
#define SBT_OWNERDRAW 0x1000
#define SB_SIMPLEID 0x00FF

#define SB_SETTEXTA (WM_USER + 1)
#define SB_GETTEXTA (WM_USER + 2)
#define SB_GETTEXTLENGTHA (WM_USER + 3)
#define SB_SETPARTS (WM_USER + 4)
#define SB_GETPARTS (WM_USER + 6)
#define SB_GETBORDERS (WM_USER + 7)
#define SB_SETMINHEIGHT (WM_USER + 8)
#define SB_SIMPLE (WM_USER + 9)
#define SB_GETRECT (WM_USER + 10)
#define SB_ISSIMPLE (WM_USER + 14)
#define SB_SETTEXT SB_SETTEXTA
#define SB_GETTEXT SB_GETTEXTA
#define SB_GETTEXTLENGTH SB_GETTEXTLENGTHA

LRESULT CALLBACK PxStatusBarWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
