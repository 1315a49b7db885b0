// The program's icon for displays that show it outside the screen (the SDL window's icon):
// which window's icon that is, and its pixels as red, green, blue and alpha bytes.
#pragma once

#include <vector>

#include "platform/base/wintypes.h"

struct PxIconPixels {
  int cx = 0;
  int cy = 0;
  std::vector<BYTE> rgba;  // cx * cy * 4 bytes, top row first
};

// The icon of the program's main window: the topmost visible top-level window without an owner
// that has one (its big icon, its small one, then its class's big and small ones). NULL when
// no such window has an icon.
HICON PxApplicationIcon();

// The icon's pixels at its own size, alpha from its AND mask (icons keep transparency there,
// alpha images included): opaque where the mask is 0, clear (and black) where it is 1. FALSE
// for a stale handle.
BOOL PxGetIconPixels(HICON hIcon, PxIconPixels* pPixels);
