// The input path. Displays (SDL events) and the test API feed raw input here; the window
// system turns it into queued mouse and keyboard messages for the right window.
#pragma once

#include "platform/base/wintypes.h"

#define PX_BUTTON_LEFT 0
#define PX_BUTTON_RIGHT 1
#define PX_BUTTON_MIDDLE 2

void PxInputMouseMove(int xScreen, int yScreen);
void PxInputMouseButton(int nButton, BOOL bDown);
void PxInputMouseWheel(int nDelta);         // multiples of 120 (WHEEL_DELTA)
void PxInputKey(int nVirtKey, BOOL bDown);  // updates the key-state table, queues WM_(SYS)KEYDOWN/UP
void PxInputChar(unsigned int ch);          // queues WM_CHAR to the focus window
