// Timers on the clock: WM_TIMER comes when the queue has nothing else (like WM_PAINT), at most
// one pending per timer; a TIMERPROC is called by DispatchMessage instead of the window.
#pragma once

#include "platform/base/wintypes.h"

typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

// With a window: the id given (an existing timer of that window and id is reset). Without a
// window: a new id is made and returned. 0 on failure.
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);
#define USER_TIMER_MINIMUM 0x0000000A
#define USER_TIMER_MAXIMUM 0x7FFFFFFF
