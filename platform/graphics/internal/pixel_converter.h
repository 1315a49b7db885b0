// Turns source pixel values into destination pixel values for a blit: identical formats pass
// through, indexed sources go through a lookup of every index, true color goes to an indexed
// destination through the destination table's nearest-color map, and monochrome converts
// through the text and background colors.
#pragma once

#include <cstdint>

#include "platform/graphics/internal/surface.h"

namespace px {

class PixelConverter {
 public:
  enum class Kind { Identity, Lookup, Nearest, ToMonochrome };

  // srcBkRgb: the source DC's background color (color pixels equal to it become 1 on a
  // monochrome destination); dstText/dstBk: destination values that monochrome 0 and 1 become.
  PixelConverter(const Surface& src, uint32_t srcBkRgb, const Surface& dst, uint32_t dstTextValue,
                 uint32_t dstBkValue);

  Kind GetKind() const { return m_kind; }
  // Lookup: the destination value of every source index.
  const uint32_t* Table() const { return m_lut; }
  const NearestColorMap* Map() const { return m_map; }
  uint32_t Convert(uint32_t value) const {
    switch (m_kind) {
      case Kind::Identity:
        return value;
      case Kind::Lookup:
        return m_lut[value & 0xFF];
      case Kind::Nearest:
        return m_map->Lookup(value & 0xFFFFFF);
      default:
        return (value & 0xFFFFFF) == m_srcBkRgb ? 1 : 0;
    }
  }
  void ConvertInPlace(uint32_t* values, int n) const;

 private:
  Kind m_kind = Kind::Identity;
  uint32_t m_lut[256] = {};
  const NearestColorMap* m_map = nullptr;
  uint32_t m_srcBkRgb = 0;
};

}  // namespace px
