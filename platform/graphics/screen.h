// The desktop surface ("the screen") and the hooks the window system and displays use on it.
// All top-level windows paint onto this one surface; displays show it.
#pragma once

#include "platform/graphics/gdi_types.h"

// Pixel formats of the screen: 32-bit true color (default) or 8-bit palettized with a
// system palette whose 20 static colors (10 first, 10 last) never change.
BOOL PxInitScreen(int width, int height, int bitsPerPixel);

struct PxScreenInfo {
  int width;
  int height;
  int bitsPerPixel;           // 32 or 8
  int stride;                 // bytes per row
  BYTE* bits;                 // top-down rows; 32-bit pixels are 0x00RRGGBB
  const RGBQUAD* systemPalette;  // 256 entries in 8-bit mode, else null
  unsigned paletteVersion;    // changes whenever the system palette changes
};
BOOL PxGetScreenInfo(PxScreenInfo* pInfo);

// The area drawn on the screen since the last call (screen coordinates), for displays that
// present only what changed. FALSE when nothing was drawn.
BOOL PxTakeScreenDirtyRect(RECT* prcScreen);

// Counting of writes to screen pixels (tests of flicker-free painting): TRUE starts counting
// from zero, FALSE stops. Each drawing operation adds one to every pixel of the area it drew.
void PxCountScreenWrites(BOOL bOn);
// The writes to that pixel since counting started; -1 when not counting or off the screen.
int PxScreenWriteCount(int xScreen, int yScreen);

// A DC on the screen for a window: drawing goes through an origin (the window's client or
// window rectangle in screen coordinates) and is clipped to a system region given in screen
// coordinates (NULL: the whole screen). The region is copied. Applications' clip regions
// (SelectClipRgn and friends) intersect with it.
HDC PxCreateScreenDC();
BOOL PxSetDCSystemRegion(HDC hdc, int xOriginScreen, int yOriginScreen, HRGN hrgnVisibleScreen);
// Paints color wherever mask byte != 0 into the DC's surface (logical coordinates, origin and
// clip applied). Used by text rendering.
BOOL PxPaintMask(HDC hdc, int x, int y, int cx, int cy, const BYTE* mask, int maskStride, COLORREF color);
// Several masks in one color, painted one after another as PxPaintMask paints each, with the
// DC, its clip and the color looked up once. FALSE, with nothing painted, for a bad piece.
struct PxMaskPiece {
  int x, y, cx, cy;
  const BYTE* mask;
  int maskStride;
};
BOOL PxPaintMasks(HDC hdc, const PxMaskPiece* pieces, size_t count, COLORREF color);

// Called after RealizePalette changed entries of the 8-bit screen's system palette, with the
// DC that realized; the window system broadcasts WM_PALETTECHANGED from here.
typedef void (*PxPaletteChangedHook)(HDC hdcRealizing);
void PxSetPaletteChangedHook(PxPaletteChangedHook hook);
