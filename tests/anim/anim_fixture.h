// Small bitmaps for the frame and film tests: a palette and CDibs filled from rows of indices.
#pragma once

#include <vector>

#include "bitmap/dib.h"
#include "platform/framework/palette.h"
#include "tests/common/test_palette.h"

namespace anim_test {

constexpr unsigned char T = 254;

inline CPalette& TestPalette() {
  static CPalette palette;
  if (!palette.GetSafeHandle()) {
    palette.CreatePalette(test_support::TestPalette(256, [](int i) { return RGB(i, 255 - i, i / 2); }).Log());
  }
  return palette;
}

// A w x h bitmap filled with one index.
inline void MakeFilled(CDib& dib, int w, int h, unsigned char index) {
  ASSERT_TRUE(dib.Create(&TestPalette(), w, h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) *dib.GetPixelAddress(x, y) = index;
}

// A bitmap whose rows (top first) are the given indices.
inline void MakeRows(CDib& dib, const std::vector<std::vector<unsigned char>>& rows) {
  MakeFilled(dib, int(rows[0].size()), int(rows.size()), 0);
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) *dib.GetPixelAddress(int(x), int(y)) = rows[y][x];
}

inline std::vector<std::vector<unsigned char>> RowsOf(CDib& dib) {
  std::vector<std::vector<unsigned char>> rows(size_t(dib.Height()));
  for (int y = 0; y < dib.Height(); ++y)
    for (int x = 0; x < dib.Width(); ++x) rows[size_t(y)].push_back(*dib.GetPixelAddress(x, y));
  return rows;
}

}  // namespace anim_test
