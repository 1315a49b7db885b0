// The cached nearest-color lookup of a color table (Euclidean RGB, first index wins ties).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace px {

// Maps 24-bit colors to the nearest entry of a table. The table's own colors answer from a
// small hash that stays in the first-level cache (screens and compositions mostly show
// palette colors). Other colors are grouped in 4x4x4 cells, and the cells in 16x16x16 blocks;
// a block is filled on first use with the entries that can be nearest for some color inside
// it, and a cell from its block's entries, so that a new map costs little on first use. A
// cell holds the one entry nearest for all its colors, or up to three candidates in the cell
// itself (most cells: one memory access per lookup), or a longer list of candidates sorted by
// their distance to the cell, which a lookup stops reading at the first candidate farther
// than the best found. Results equal a full search of the table.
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
  // dst[i] = cover[i] where cover[i] != key, else Lookup(src[i] & 0xFFFFFF): only the pixels
  // the cover leaves open are looked up.
  void LookupRowUnder(const uint32_t* src, uint8_t* dst, const uint8_t* cover, uint8_t key, size_t n) const;
  // A plain search over every entry (the reference the cache must agree with).
  static uint8_t Search(const uint32_t* colors, size_t count, uint32_t rgb);

 private:
  static constexpr int kExactBits = 10;  // 1024 buckets of two entries: 8 KB
  static constexpr size_t kExactBuckets = size_t(1) << kExactBits;
  static uint32_t ExactBucket(uint32_t rgb) { return (rgb * 2654435761u) >> (32 - kExactBits); }
  static constexpr int kSeenBits = 12;  // 4096 entries: 16 KB
  static uint32_t SeenBucket(uint32_t rgb) { return (rgb * 2654435761u) >> (32 - kSeenBits); }
  // The cell of a color: the top six bits of red, green and blue.
  static uint32_t CellOf(uint32_t rgb) {
    return ((rgb >> 6) & 0x3F000) | ((rgb >> 4) & 0x00FC0) | ((rgb >> 2) & 0x0003F);
  }
  uint8_t LookupCell(uint32_t rgb) const {
    // Neighbouring pixels mostly share their color: the last answer saves a table access.
    if (rgb == m_lastRgb) return m_lastIndex;
    const uint32_t cell = CellOf(rgb), slot = m_cells[cell];
    m_lastRgb = rgb;
    if (slot - 1 < 256)
      m_lastIndex = static_cast<uint8_t>(slot - 1);
    else if ((slot & (kListFlag | kInlineFlag)) == (kListFlag | kInlineFlag))
      m_lastIndex = SearchInline(slot, rgb);
    else
      m_lastIndex = LookupSlow(cell, rgb);
    return m_lastIndex;
  }
  // The nearest of the two or three candidates held in a cell.
  uint8_t SearchInline(uint32_t slot, uint32_t rgb) const {
    const uint32_t n = (slot >> 24) & 3;
    uint32_t bestIndex = slot & 0xFF;
    int best = Distance(m_colors[bestIndex], rgb);
    for (uint32_t i = 1; i < n; ++i) {
      const uint32_t index = (slot >> (8 * i)) & 0xFF;
      const int d = Distance(m_colors[index], rgb);
      if (d < best) best = d, bestIndex = index;  // in index order: the first of equals wins
    }
    return static_cast<uint8_t>(bestIndex);
  }
  static int Distance(uint32_t a, uint32_t b) {
    const int dr = int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF);
    const int dg = int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF);
    const int db = int(a & 0xFF) - int(b & 0xFF);
    return dr * dr + dg * dg + db * db;
  }
  void LookupRowPlain(const uint32_t* src, uint8_t* dst, size_t n) const;
  void LookupRowPlainUnder(const uint32_t* src, uint8_t* dst, const uint8_t* cover, uint8_t key, size_t n) const;
  template <bool kCovered>
  void LookupRowWide(const uint32_t* src, uint8_t* dst, const uint8_t* cover, uint8_t key, size_t n) const;
  void LookupRowCells(const uint32_t* src, uint8_t* dst, size_t n) const;
  uint8_t LookupSlow(uint32_t cell, uint32_t rgb) const;
  uint8_t SearchList(uint32_t offset, uint32_t rgb) const;
  void FillCell(uint32_t cell) const;
  const uint32_t* BlockCandidates(uint32_t block) const;

  static constexpr uint32_t kCellCount = 1u << 18;
  static constexpr uint32_t kBlockCount = 1u << 12;
  static constexpr uint32_t kListFlag = 0x80000000u;
  static constexpr uint32_t kInlineFlag = 0x40000000u;
  std::vector<uint32_t> m_colors;
  // The table's colors, two per bucket of ExactBucket: color << 8 | its first index. Free
  // entries hold a color of another bucket, so they never match; the rare color that finds
  // its bucket full is answered by the cells.
  std::array<uint32_t, 2 * kExactBuckets> m_exact;
  // Colors met by the row lookups with their answers, color << 8 | index, one per bucket of
  // SeenBucket, the last one met staying; it starts with the table's own colors. Free entries
  // never match, as in m_exact. Screens show few colors again and again, mostly off the
  // table: their rows are answered by gathers from here.
  mutable std::array<uint32_t, size_t(1) << kSeenBits> m_seen;
  // The four colors the row lookups met last, with their indices; next: the one replaced next.
  struct Recent {
    uint32_t colors[4] = {~0u, ~0u, ~0u, ~0u};  // ~0: no 24-bit color
    uint32_t indices[4] = {0, 0, 0, 0};
    unsigned next = 0;
  };
  mutable Recent m_recent;
  // 0 while unfilled; index + 1 when one entry is nearest for the whole cell; kListFlag |
  // kInlineFlag | count << 24 | the two or three candidates' indices (in index order, the
  // first in the low byte); or kListFlag | offset into m_lists.
  mutable std::vector<uint32_t> m_cells;
  // For each list: the count, then pairs of (squared distance from the candidate to the
  // nearest color of the cell, index << 24 | color), by distance, then index. Neighbouring
  // cells with the same candidates share one list.
  mutable std::vector<uint32_t> m_lists;
  mutable uint32_t m_lastList = 0xFFFFFFFFu;
  // 0 while unfilled, else 1 + offset into m_blockLists: the count, then index << 24 | color
  // of every candidate of the block, in index order.
  mutable std::vector<uint32_t> m_blocks;
  mutable std::vector<uint32_t> m_blockLists;
  mutable uint32_t m_lastRgb = 0xFFFFFFFFu;  // no 24-bit color
  mutable uint8_t m_lastIndex = 0;
  // Answers for colors of list cells already searched: key rgb + 1 (0 = empty), and the index.
  static constexpr int kMemoBits = 12;
  mutable std::vector<uint32_t> m_memoKeys = std::vector<uint32_t>(size_t(1) << kMemoBits, 0);
  mutable std::vector<uint8_t> m_memoValues = std::vector<uint8_t>(size_t(1) << kMemoBits, 0);
};

}  // namespace px
