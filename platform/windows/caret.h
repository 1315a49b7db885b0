// The caret: one per thread, owned by a window, blinking on the clock every GetCaretBlinkTime
// and drawn by inverting its rectangle on the screen.
#pragma once

#include "platform/base/wintypes.h"

// hBitmap NULL: a solid caret of nWidth x nHeight (0: the border width / height);
// (HBITMAP)1: a gray one; a bitmap: its size. Created hidden; destroys the previous caret.
BOOL CreateCaret(HWND hWnd, HBITMAP hBitmap, int nWidth, int nHeight);
BOOL DestroyCaret();
BOOL ShowCaret(HWND hWnd);  // hide count down by one; shows at 0
BOOL HideCaret(HWND hWnd);  // hide count up by one
BOOL SetCaretPos(int X, int Y);  // client coordinates of the owner
BOOL GetCaretPos(LPPOINT lpPoint);
UINT GetCaretBlinkTime();
BOOL SetCaretBlinkTime(UINT uMSeconds);
