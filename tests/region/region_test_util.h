// Helpers for region tests: a region's pixels as rows of '#' and '.'; rectangles compared
// and printed.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/graphics/gdi.h"

inline std::vector<std::string> RegionPixels(HRGN hrgn, int width, int height) {
  std::vector<std::string> rows;
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) row += PtInRegion(hrgn, x, y) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

inline bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }
inline std::ostream& operator<<(std::ostream& os, const RECT& r) {
  return os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}
