// Start-up of the screen and the display that shows it.
#pragma once

#include "platform/base/wintypes.h"

// The display to use for pszName ("sdl" or "headless"; NULL or "": the PELLIX_DISPLAY
// environment variable, and when that is unset "sdl" if there is a graphical session (DISPLAY
// or WAYLAND_DISPLAY set), else "headless"). NULL for an unknown name.
const char* PxChooseDisplayName(const char* pszName);

// Creates the screen (cx by cy, 32 or 8 bits per pixel), opens the chosen display on it and
// makes it the window system's display. FALSE, with the reason in PxGetErrorText
// (platform/base/last_error.h), for an unknown display name, a screen that cannot be made, or
// a display that cannot open; "sdl" asked for by name or PELLIX_DISPLAY also fails without a
// graphical session. Only when "sdl" was chosen automatically does a failure to open it fall
// back to the headless display (a note goes to stderr). A start refused before the screen is
// made (unknown name, bad size, no graphical session) leaves what ran alone.
BOOL PxStartDisplay(const char* pszName, int cx, int cy, int bpp);
// Closes the display started by PxStartDisplay; the window system is left without one.
void PxStopDisplay();
