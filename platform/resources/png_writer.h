// Saving bitmaps, device contexts and the screen as PNG files (8-bit RGB), for tests, tools
// and screenshots. Indexed surfaces are converted through their color tables.
#pragma once

#include "platform/graphics/gdi_types.h"

// The whole bitmap. FALSE (with SetLastError) on a bad handle or when the file cannot be written.
BOOL PxSaveBitmapPng(HBITMAP hbm, LPCSTR pszPath);
// The bitmap selected into the DC, or the part of it inside prcBitmap (bitmap pixels, clipped
// to the bitmap; NULL: all of it).
BOOL PxSaveDCPng(HDC hdc, const RECT* prcBitmap, LPCSTR pszPath);
// The screen, or the part of it inside prcScreen (NULL: all of it).
BOOL PxSaveScreenPng(const RECT* prcScreen, LPCSTR pszPath);
