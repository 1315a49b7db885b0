// The seam between the window system and what shows the screen to a person: one small table
// of functions. "headless" shows nothing; "sdl" shows the screen in an SDL2 window and feeds
// its events into the input path (platform/windows/input.h).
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

void PxSetDisplay(const PxDisplay* pDisplay);
const PxDisplay* PxGetDisplay();
