// The drawing tests' DIB (see tests/common/test_dib.h), color tables to fill it with, and a
// picture of its painted pixels.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tests/common/test_dib.h"

namespace graphics_test {

using ::TestDib;

inline RGBQUAD Quad(BYTE r, BYTE g, BYTE b) { return RGBQUAD{b, g, r, 0}; }

// 256 distinct gray-ish colors: entry i is (i, 255 - i, i / 2).
inline std::vector<RGBQUAD> DistinctColors(size_t n) {
  std::vector<RGBQUAD> colors;
  for (size_t i = 0; i < n; ++i) colors.push_back(Quad(BYTE(i), BYTE(255 - i), BYTE(i / 2)));
  return colors;
}

// A logical palette of the given entries.
inline HPALETTE MakePalette(const std::vector<PALETTEENTRY>& entries) {
  std::vector<BYTE> buffer(sizeof(LOGPALETTE) + entries.size() * sizeof(PALETTEENTRY));
  auto* lp = reinterpret_cast<LOGPALETTE*>(buffer.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = WORD(entries.size());
  std::copy(entries.begin(), entries.end(), lp->palPalEntry);
  return CreatePalette(lp);
}

// Rows of '#' (painted) and '.' for the w x h area at the DIB's top left, painted meaning a raw
// value other than 0.
inline std::string Picture(const TestDib& dib, int w, int h) {
  std::string s;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) s += dib.Get(x, y) ? '#' : '.';
    s += '\n';
  }
  return s;
}

}  // namespace graphics_test
