// The seam between the window system and what shows the screen to a person: one small table
// of functions that the window system calls. Its implementations live in platform/display
// ("sdl": an SDL2 window whose events feed the input path, platform/windows/input.h;
// "headless": shows nothing), and PxStartDisplay there picks one at start-up.
#pragma once

#include "platform/base/wintypes.h"

struct PxDisplay {
  const char* pszName;
  BOOL (*Open)(int cxScreen, int cyScreen, int nBitsPerPixel);
  void (*Close)();
  // Shows the changed part of the screen (screen coordinates).
  void (*Present)(const RECT* prcDirty);
  // Feeds waiting events into the input path; waits up to dwTimeoutMs for one (0: don't
  // wait). Returns FALSE when the person closed the display.
  BOOL (*PumpEvents)(DWORD dwTimeoutMs);
};

// The display the screen goes to; NULL (the start, and test sessions): none, the screen is
// drawn but shown nowhere and waiting is plain waiting on the clock.
void PxSetDisplay(const PxDisplay* pDisplay);
const PxDisplay* PxGetDisplay();
