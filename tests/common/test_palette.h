// A full 256-entry logical palette whose colors come from a function of the index, for the
// tests, benchmarks and fuzz targets that make 8-bit bitmaps.
#pragma once

#include <vector>

#include "platform/framework/palette.h"

inline BOOL CreateTestPalette(CPalette& palette, PALETTEENTRY (*colorOf)(int nIndex)) {
  std::vector<BYTE> block(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
  auto* pLog = reinterpret_cast<LOGPALETTE*>(block.data());
  pLog->palVersion = 0x300;
  pLog->palNumEntries = 256;
  for (int i = 0; i < 256; ++i) pLog->palPalEntry[i] = colorOf(i);
  return palette.CreatePalette(pLog);
}
