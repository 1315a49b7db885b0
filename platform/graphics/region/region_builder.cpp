/*
 * Collects pixel rows into bands and turns each band into one rectangle per span. AddRows
 * stretches the open band while rows follow on directly with equal spans; otherwise it flushes the
 * band and opens another. Finish flushes the last band and builds the region from all rectangles.
 */
#include "platform/graphics/region/region_builder.h"

namespace px {

namespace {

bool SameSpans(const std::vector<PixelSpan>& a, const std::vector<PixelSpan>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].left != b[i].left || a[i].right != b[i].right) return false;
  }
  return true;
}

}  // namespace

void RegionBuilder::AddRows(int y, int nRows, const std::vector<PixelSpan>& spans) {
  if (nRows <= 0) return;
  // With rows 0 to 4 held, m_nBandBottom is 5: equal rows starting at 5 join the band, while rows
  // starting at 6 leave a gap and open a new one.
  if (y == m_nBandBottom && SameSpans(spans, m_bandSpans)) {
    m_nBandBottom += nRows;
    return;
  }
  FlushBand();
  m_bandSpans = spans;
  m_nBandTop = y;
  m_nBandBottom = y + nRows;
}

void RegionBuilder::FlushBand() {
  for (const PixelSpan& span : m_bandSpans) {
    m_boxes.push_back(RECT{span.left, m_nBandTop, span.right, m_nBandBottom});
  }
  m_bandSpans.clear();
}

void RegionBuilder::Finish(Region* region) {
  FlushBand();
  *region = Region::FromRects(m_boxes);
  m_boxes.clear();
}

}  // namespace px
