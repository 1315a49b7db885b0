// The colors of an indexed surface (or a system palette) with a version that changes on every
// edit, and the cached nearest-color lookup built for that version.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/gdi_types.h"
#include "platform/graphics/internal/nearest_color_map.h"

namespace px {

class ColorTable {
 public:
  explicit ColorTable(std::vector<RGBQUAD> entries);
  const std::vector<RGBQUAD>& Entries() const { return m_entries; }
  size_t Size() const { return m_entries.size(); }
  unsigned Version() const { return m_version; }
  // Replaces entries [start, start + count) clipped to the table; returns how many were set.
  size_t Set(size_t start, size_t count, const RGBQUAD* colors);
  void Resize(size_t count);
  // Entry i as 0x00RRGGBB (black past the end).
  uint32_t Rgb(size_t i) const;
  // Index of the nearest entry to a 0x00RRGGBB color.
  uint8_t Nearest(uint32_t rgb) const;
  // The nearest-color map for the current version (rebuilt after an edit).
  const NearestColorMap& NearestMap() const;
  // Whether both tables hold the same colors; the last answer is kept per pair of versions,
  // since blits of one bitmap to another ask it again and again.
  bool SameColors(const ColorTable& other) const;

 private:
  void Touch();
  bool CompareColors(const ColorTable& other) const;  // the same sizes

  std::vector<RGBQUAD> m_entries;
  unsigned m_version;
  mutable std::shared_ptr<const NearestColorMap> m_nearest;
  mutable unsigned m_nearestVersion = 0;
  // Versions are unique to one table's contents, so they alone key the last comparison.
  mutable unsigned m_comparedVersion = 0, m_comparedOtherVersion = 0;
  mutable bool m_bComparedSame = false;
};

inline uint32_t QuadToRgb(RGBQUAD q) {
  return (uint32_t(q.rgbRed) << 16) | (uint32_t(q.rgbGreen) << 8) | q.rgbBlue;
}
inline RGBQUAD RgbToQuad(uint32_t rgb) {
  return RGBQUAD{BYTE(rgb), BYTE(rgb >> 8), BYTE(rgb >> 16), 0};
}
// COLORREF (0x00BBGGRR) <-> pixel color (0x00RRGGBB).
inline uint32_t ColorRefToRgb(COLORREF c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF RgbToColorRef(uint32_t rgb) {
  return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

}  // namespace px
