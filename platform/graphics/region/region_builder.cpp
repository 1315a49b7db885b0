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
    m_boxes.push_back(pixman_box32_t{span.left, m_nBandTop, span.right, m_nBandBottom});
  }
  m_bandSpans.clear();
}

void RegionBuilder::Finish(pixman_region32_t* region) {
  FlushBand();
  pixman_region32_fini(region);
  if (m_boxes.empty()) {
    pixman_region32_init(region);
  } else if (!pixman_region32_init_rects(region, m_boxes.data(), static_cast<int>(m_boxes.size()))) {
    pixman_region32_fini(region);  // out of memory: leave an empty, valid region
    pixman_region32_init(region);
  }
  m_boxes.clear();
}

}  // namespace px
