// Helpers for region tests: a region's pixels as rows of '#' and '.'.
#pragma once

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
