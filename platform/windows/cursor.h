// Cursors (as handles: the display may show them) and the cursor position.
#pragma once

#include "platform/base/wintypes.h"

#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZE MAKEINTRESOURCE(32640)
#define IDC_ICON MAKEINTRESOURCE(32641)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDC_APPSTARTING MAKEINTRESOURCE(32650)
#define IDC_HELP MAKEINTRESOURCE(32651)

// hInstance NULL: a system cursor by IDC_ id. The same id always gives the same handle.
HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName);
#define LoadCursorA LoadCursor
HCURSOR SetCursor(HCURSOR hCursor);  // returns the previous cursor
HCURSOR GetCursor();
int ShowCursor(BOOL bShow);  // display counter; the cursor shows while it is >= 0

BOOL GetCursorPos(LPPOINT lpPoint);
BOOL SetCursorPos(int X, int Y);  // moves the cursor like a mouse move (WM_MOUSEMOVE follows)
BOOL ClipCursor(const RECT* lpRect);

UINT GetDoubleClickTime();  // 500 ms unless set
BOOL SetDoubleClickTime(UINT uInterval);

// For displays that draw the cursor: the IDC_ number of a system cursor (32512 ...), 0 for
// none or a cursor of another kind.
UINT PxSystemCursorId(HCURSOR hCursor);
