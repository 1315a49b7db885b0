// Small window chores: a window's text as a number, visibility, emptying the message queue
// and a rectangle from a corner and a size.
#pragma once

#include "platform/framework/afxwin.h"

// The window's text read like atoi (blanks, a sign, digits up to the first other
// character; 0 without a number). Beyond the int range: INT_MAX or INT_MIN.
int GetWindowInt(CWnd* pWnd);
// 0 for a null pointer or an object without a window, else whether it is visible.
int IsVisible(CWnd* pWnd);
// Translates and dispatches every message waiting in the thread's queue, then returns. No
// message is treated specially: a WM_QUIT met here is removed and dispatched like any other,
// so the application's loop never sees it.
void ProcessMessages();
CRect SetupRect(CPoint ptTopLeft, int nWidth, int nHeight);
