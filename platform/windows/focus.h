// Keyboard focus, window activation, the foreground window and mouse capture.
#pragma once

#include "platform/base/wintypes.h"

// Sends WM_KILLFOCUS to the old and WM_SETFOCUS to the new window; activates the new
// window's top-level window first. NULL: no window has the focus. Returns the old focus.
HWND SetFocus(HWND hWnd);
HWND GetFocus();

// Top-level windows only (a child activates its top-level window). WM_NCACTIVATE and
// WM_ACTIVATE to the old and the new window; the new one comes to the top and, on an 8-bit
// screen, gets WM_QUERYNEWPALETTE.
HWND SetActiveWindow(HWND hWnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hWnd);
HWND GetForegroundWindow();

// All mouse input goes to the capturing window; WM_CAPTURECHANGED tells the old one it lost it.
HWND SetCapture(HWND hWnd);
BOOL ReleaseCapture();
HWND GetCapture();
