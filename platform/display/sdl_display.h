// The "sdl" display: an SDL2 window showing the screen, optionally enlarged by an integer
// factor (PELLIX_SCALE, 1 to 8), whose mouse and keyboard events are fed into the input path
// and whose pointer takes the shape of the window system's cursor. The window's icon is the
// program's (the main window's icon, PxApplicationIcon). Closing the window makes
// PumpEvents return FALSE (the window system then posts WM_QUIT).
#pragma once

#include "platform/windows/display.h"

const PxDisplay* PxSdlDisplay();

// The color the SDL window shows for a screen pixel (read back from the renderer), for checks
// that the screen reached the display. CLR_INVALID when the display is not open.
COLORREF PxSdlDisplayShownPixel(int xScreen, int yScreen);

// The enlargement factor PELLIX_SCALE asks for (1 when unset or not a whole number 1..8).
int PxDisplayScaleFromEnvironment();
