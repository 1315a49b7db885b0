/*
 * Translates pixel values of one surface into those of another. The constructor compares the two
 * formats once and settles on a strategy, building a table where the source is indexed;
 * ConvertInPlace then applies it to row after row without looking at the surfaces again.
 */
#include "platform/graphics/internal/pixel_converter.h"

namespace px {

PixelConverter::PixelConverter(const Surface& src, uint32_t srcBkRgb, const Surface& dst, uint32_t dstTextValue,
                               uint32_t dstBkValue)
    : m_srcBkRgb(srcBkRgb & 0xFFFFFF) {
  // Two monochrome surfaces match without comparing their color tables; other indexed pairs need
  // equal colors for an index to mean the same on both sides.
  bool sameIndexed = src.m_bpp == dst.m_bpp && src.Indexed() &&
                     (src.Monochrome() == dst.Monochrome()) &&
                     (src.Monochrome() || src.m_colors->SameColors(*dst.m_colors));
  if (sameIndexed || (!src.Indexed() && !dst.Indexed())) {
    m_kind = Kind::Identity;
    return;
  }
  if (src.Indexed()) {
    m_kind = Kind::Lookup;
    uint32_t count = 1u << src.m_bpp;
    for (uint32_t v = 0; v < count; ++v) {
      if (src.Monochrome()) {
        // From monochrome to color, 1 becomes the destination's background value and 0 its text
        // value.
        m_lut[v] = dst.Monochrome() ? v : (v ? dstBkValue : dstTextValue);
      } else {
        uint32_t rgb = src.ValueToRgb(v);
        // From color to monochrome, entries equal to the source background become 1 and all others
        // 0.
        m_lut[v] = dst.Monochrome() ? (rgb == m_srcBkRgb ? 1u : 0u) : dst.RgbToValue(rgb);
      }
    }
    return;
  }
  if (dst.Monochrome()) {
    m_kind = Kind::ToMonochrome;
    return;
  }
  m_kind = Kind::Nearest;
  // Only a pointer is kept, so the destination's color table must outlive this converter.
  m_map = &dst.m_colors->NearestMap();
}

void PixelConverter::ConvertInPlace(uint32_t* values, int n) const {
  switch (m_kind) {
    case Kind::Identity:
      return;
    case Kind::Lookup:
      for (int i = 0; i < n; ++i) values[i] = m_lut[values[i] & 0xFF];
      return;
    case Kind::Nearest:
      for (int i = 0; i < n; ++i) values[i] = m_map->Lookup(values[i] & 0xFFFFFF);
      return;
    case Kind::ToMonochrome:
      for (int i = 0; i < n; ++i) values[i] = (values[i] & 0xFFFFFF) == m_srcBkRgb ? 1 : 0;
      return;
  }
}

}  // namespace px
