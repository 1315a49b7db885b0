// Builds a region row by row from horizontal pixel spans, merging runs of identical
// rows into one band so that tall shapes stay a handful of rectangles.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/graphics/region/region.h"

namespace px {

struct PixelSpan {
  int left;   // first pixel in
  int right;  // first pixel out
};

class RegionBuilder {
 public:
  // Adds nRows rows starting at y with the same spans. Rows must come in increasing y;
  // spans must be sorted, non-empty and non-overlapping.
  void AddRows(int y, int nRows, const std::vector<PixelSpan>& spans);
  // Replaces the region with what was added and starts over.
  void Finish(Region* region);

 private:
  void FlushBand();

  std::vector<RECT> m_boxes;
  std::vector<PixelSpan> m_bandSpans;
  int m_nBandTop = 0;
  int m_nBandBottom = 0;
};

}  // namespace px
