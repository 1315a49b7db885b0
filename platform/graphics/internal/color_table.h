// The colors of an indexed surface (or a system palette) with a version that changes on every
// edit, and the cached nearest-color lookup built for that version.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/gdi_types.h"

namespace px {

// Maps 24-bit colors to the nearest entry of a table (Euclidean RGB, first index wins ties).
// The table's own colors answer from a small hash that stays in the first-level cache (screens
// and compositions mostly show palette colors). Other colors are grouped in 4x4x4 cells; each
// cell is filled on first use with the entries that can be nearest for some color inside it,
// so most lookups read one cached index and the rest search a handful of candidates. Results
// equal a full search of the table.
class NearestColorMap {
 public:
  explicit NearestColorMap(std::vector<uint32_t> colors);  // 0x00RRGGBB entries, at least one
  uint8_t Lookup(uint32_t rgb) const {
    // Either entry of the bucket may hold the color; picking one with a mask instead of a
    // branch keeps mixed pixels free of mispredictions.
    const uint32_t first = m_exact[2 * ExactBucket(rgb)], second = m_exact[2 * ExactBucket(rgb) + 1];
    const uint32_t takeFirst = 0u - uint32_t(first >> 8 == rgb);
    const uint32_t exact = (first & takeFirst) | (second & ~takeFirst);
    if (exact >> 8 == rgb) return uint8_t(exact);
    return LookupCell(rgb);
  }
  // dst[i] = Lookup(src[i] & 0xFFFFFF) for n pixels; the rows must not overlap the map.
  void LookupRow(const uint32_t* src, uint8_t* dst, size_t n) const;
  // A plain search over every entry (the reference the cache must agree with).
  static uint8_t Search(const uint32_t* colors, size_t count, uint32_t rgb);

 private:
  static constexpr int kExactBits = 10;  // 1024 buckets of two entries: 8 KB
  static constexpr size_t kExactBuckets = size_t(1) << kExactBits;
  static uint32_t ExactBucket(uint32_t rgb) { return (rgb * 2654435761u) >> (32 - kExactBits); }
  uint8_t LookupCell(uint32_t rgb) const {
    // Neighbouring pixels mostly share their color: the last answer saves a table access.
    if (rgb == m_lastRgb) return m_lastIndex;
    uint32_t cell = ((rgb >> 6) & 0x3F000) | ((rgb >> 4) & 0x00FC0) | ((rgb >> 2) & 0x0003F);
    uint32_t slot = m_cells[cell];
    m_lastRgb = rgb;
    m_lastIndex = slot - 1 < 256 ? static_cast<uint8_t>(slot - 1) : LookupSlow(cell, rgb);
    return m_lastIndex;
  }
  uint8_t LookupSlow(uint32_t cell, uint32_t rgb) const;
  void FillCell(uint32_t cell) const;

  static constexpr uint32_t kCellCount = 1u << 18;
  static constexpr uint32_t kListFlag = 0x80000000u;
  std::vector<uint32_t> m_colors;
  // The table's colors, two per bucket of ExactBucket: color << 8 | its first index. Free
  // entries hold a color of another bucket, so they never match; the rare color that finds
  // its bucket full is answered by the cells.
  std::array<uint32_t, 2 * kExactBuckets> m_exact;
  // 0 while unfilled, index + 1 when one entry is nearest for the whole cell, or kListFlag |
  // offset into m_lists.
  mutable std::vector<uint32_t> m_cells;
  // For each list: the count, then index << 24 | color of every candidate, in index order.
  mutable std::vector<uint32_t> m_lists;
  mutable uint32_t m_lastRgb = 0xFFFFFFFFu;  // no 24-bit color
  mutable uint8_t m_lastIndex = 0;
  // Answers for colors of list cells already searched: key rgb + 1 (0 = empty), and the index.
  static constexpr int kMemoBits = 12;
  mutable std::vector<uint32_t> m_memoKeys = std::vector<uint32_t>(size_t(1) << kMemoBits, 0);
  mutable std::vector<uint8_t> m_memoValues = std::vector<uint8_t>(size_t(1) << kMemoBits, 0);
};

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
  bool SameColors(const ColorTable& other) const;

 private:
  void Touch();

  std::vector<RGBQUAD> m_entries;
  unsigned m_version;
  mutable std::shared_ptr<const NearestColorMap> m_nearest;
  mutable unsigned m_nearestVersion = 0;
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
