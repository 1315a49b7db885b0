// Start-up of the screen and the display that shows it.
#pragma once

#include "platform/base/wintypes.h"

// The display to use for pszName ("sdl" or "headless"; NULL or "": the PELLIX_DISPLAY
// environment variable, and when that is unset "sdl" if there is a graphical session (DISPLAY
// or WAYLAND_DISPLAY set), else "headless"). NULL for an unknown name.
const char* PxChooseDisplayName(const char* pszName);

// Creates the screen (cx by cy, 32 or 8 bits per pixel), opens the chosen display on it and
// makes it the window system's display. When the SDL display cannot be opened the headless one
// is used instead (a note goes to stderr). FALSE for an unknown display name or a screen that
// cannot be made; nothing is started then.
BOOL PxStartDisplay(const char* pszName, int cx, int cy, int bpp);
// Closes the display started by PxStartDisplay; the window system is left without one.
void PxStopDisplay();
