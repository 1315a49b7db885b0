#include "platform/graphics/internal/nearest_color_map.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
// GCC 12 warns about the undefined vector inside its own _mm512_cvtepi32_epi8.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace px {

namespace {

inline int Channel(uint32_t rgb, int shift) { return int((rgb >> shift) & 0xFF); }

// Squared distances from the color c to the nearest and the farthest color of the box whose
// channels run from lo (0x00RRGGBB) to lo + span - 1.
template <int kSpan>
inline int Span(int v, int lo, bool farthest) {
  const int hi = lo + kSpan - 1;
  const int d = farthest ? std::max(std::abs(v - lo), std::abs(v - hi)) : (v < lo ? lo - v : (v > hi ? v - hi : 0));
  return d * d;
}
template <int kSpan>
inline int BoxDistance(uint32_t c, uint32_t lo, bool farthest) {
  return Span<kSpan>(Channel(c, 16), Channel(lo, 16), farthest) + Span<kSpan>(Channel(c, 8), Channel(lo, 8), farthest) +
         Span<kSpan>(Channel(c, 0), Channel(lo, 0), farthest);
}

// The candidates (index << 24 | color) that can be nearest to, or tie for, some color of a
// box: an entry whose nearest possible distance exceeds the smallest farthest distance of any
// entry never can. Calls keep(candidate, its nearest distance) in the given order.
template <int kSpan, class Keep>
void Candidates(const uint32_t* entries, size_t n, uint32_t lo, Keep keep) {
  int bound = 0x7FFFFFFF;
  for (size_t i = 0; i < n; ++i) bound = std::min(bound, BoxDistance<kSpan>(entries[i], lo, true));
  for (size_t i = 0; i < n; ++i) {
    const int near = BoxDistance<kSpan>(entries[i], lo, false);
    if (near <= bound) keep(entries[i], near);
  }
}

}  // namespace

NearestColorMap::NearestColorMap(std::vector<uint32_t> colors)
    : m_colors(std::move(colors)), m_cells(kCellCount, 0), m_blocks(kBlockCount, 0) {
  if (m_colors.empty()) m_colors.push_back(0);
  if (m_colors.size() > 256) m_colors.resize(256);
  for (uint32_t& c : m_colors) c &= 0xFFFFFF;
  // Free entries hold black, except in black's own bucket, where they hold color 1.
  for (size_t e = 0; e < m_exact.size(); ++e) m_exact[e] = (e / 2 == ExactBucket(0) ? 1u : 0u) << 8;
  std::array<uint8_t, kExactBuckets> used{};  // entries taken per bucket
  for (size_t i = 0; i < m_colors.size(); ++i) {
    const uint32_t rgb = m_colors[i], bucket = ExactBucket(rgb);
    uint32_t* entries = &m_exact[2 * bucket];
    const bool known = (used[bucket] > 0 && entries[0] >> 8 == rgb) || (used[bucket] > 1 && entries[1] >> 8 == rgb);
    if (known || used[bucket] == 2) continue;  // the first index of a color wins
    entries[used[bucket]++] = rgb << 8 | uint32_t(i);
  }
}

#if defined(__x86_64__)
// Blocks of 16 pixels whose colors are all among the four met last (flat areas, text, the
// few colors of a desktop) take a handful of vector instructions; any other block goes to the
// exact hash or pixel by pixel, and the first and last of its colors not among the four join
// them.
__attribute__((target("avx512f"))) void NearestColorMap::LookupRowRecent(const uint32_t* src, uint8_t* dst,
                                                                          size_t n) const {
  uint32_t colors[4] = {~0u, ~0u, ~0u, ~0u}, indices[4] = {0, 0, 0, 0};  // ~0: no 24-bit color
  unsigned next = 0;  // the slot replaced next
  __m512i recent[4], index[4];
  bool changed = true;
  unsigned misses = 0;  // blocks missed in a row
  const __m512i colorBits = _mm512_set1_epi32(0xFFFFFF);
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    if (changed) {
      for (int k = 0; k < 4; ++k) recent[k] = _mm512_set1_epi32(int(colors[k])), index[k] = _mm512_set1_epi32(int(indices[k]));
      changed = false;
    }
    const __m512i v = _mm512_and_si512(_mm512_loadu_si512(src + i), colorBits);
    const __mmask16 m0 = _mm512_cmpeq_epi32_mask(v, recent[0]), m1 = _mm512_cmpeq_epi32_mask(v, recent[1]);
    const __mmask16 m2 = _mm512_cmpeq_epi32_mask(v, recent[2]), m3 = _mm512_cmpeq_epi32_mask(v, recent[3]);
    const unsigned missed = ~unsigned(m0 | m1 | m2 | m3) & 0xFFFF;
    if (missed == 0) {
      misses = 0;
      __m512i out = _mm512_mask_mov_epi32(index[0], m1, index[1]);
      out = _mm512_mask_mov_epi32(out, m2, index[2]);
      out = _mm512_mask_mov_epi32(out, m3, index[3]);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm512_cvtepi32_epi8(out));
      continue;
    }
    // Pictures of many colors miss block after block: after each miss in a row of misses twice
    // as many blocks (up to 31) go straight to the plain lookup.
    const size_t plain = std::min(n - i, size_t(16) << std::min(misses++, 5u)) - 16;
    LookupRowExact(src + i, dst + i, 16 + plain);
    // The first and the last color the four did not hold take the oldest places.
    for (size_t at : {i + size_t(__builtin_ctz(missed)), i + 31 - size_t(__builtin_clz(missed))}) {
      const uint32_t rgb = src[at] & 0xFFFFFF;
      if (rgb == colors[0] || rgb == colors[1] || rgb == colors[2] || rgb == colors[3]) continue;
      colors[next] = rgb, indices[next] = dst[at], next = (next + 1) & 3;
      changed = true;
    }
    i += plain;
  }
  LookupRowPlain(src + i, dst + i, n - i);
}

// Blocks of 16 pixels of the table's own colors (pictures drawn on the palette) are answered
// from the exact hash by gathers; from the first block with any other color on, the pixels
// are looked up one by one (on pictures of many colors one block of gathers is lost).
__attribute__((target("avx512f"))) void NearestColorMap::LookupRowExact(const uint32_t* src, uint8_t* dst,
                                                                         size_t n) const {
  const __m512i colorBits = _mm512_set1_epi32(0xFFFFFF), one = _mm512_set1_epi32(1);
  const __m512i golden = _mm512_set1_epi32(int(2654435761u));
  const int* exact = reinterpret_cast<const int*>(m_exact.data());
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m512i v = _mm512_and_si512(_mm512_loadu_si512(src + i), colorBits);
    // ExactBucket for 16 colors at once, then both entries of each bucket.
    const __m512i at = _mm512_slli_epi32(_mm512_srli_epi32(_mm512_mullo_epi32(v, golden), 32 - kExactBits), 1);
    const __m512i first = _mm512_i32gather_epi32(at, exact, 4);
    const __m512i second = _mm512_i32gather_epi32(_mm512_add_epi32(at, one), exact, 4);
    const __mmask16 inFirst = _mm512_cmpeq_epi32_mask(_mm512_srli_epi32(first, 8), v);
    const __mmask16 inSecond = _mm512_cmpeq_epi32_mask(_mm512_srli_epi32(second, 8), v);
    if (uint16_t(inFirst | inSecond) != 0xFFFF) break;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm512_cvtepi32_epi8(_mm512_mask_mov_epi32(second, inFirst, first)));
  }
  LookupRowPlain(src + i, dst + i, n - i);
}
#endif

void NearestColorMap::LookupRow(const uint32_t* __restrict src, uint8_t* __restrict dst, size_t n) const {
#if defined(__x86_64__)
  static const bool s_bWide = __builtin_cpu_supports("avx512f");
  if (s_bWide) return LookupRowRecent(src, dst, n);
#endif
  LookupRowPlain(src, dst, n);
}

void NearestColorMap::LookupRowPlain(const uint32_t* __restrict src, uint8_t* __restrict dst, size_t n) const {
  // Runs of one color (flat backgrounds) are looked up once and written four pixels at a
  // time. Elsewhere the cell of a pixel further on is fetched early: on pictures of many
  // colors the cells are the one access that waits.
  constexpr size_t kAhead = 16;
  constexpr uint64_t kColorBits = 0x00FFFFFF00FFFFFFull;
  if (n == 0) return;
  // The run starts with the first pixel: no placeholder can stand for "no color", since the
  // test below looks at the 24 color bits only.
  uint32_t lastRgb = src[0] & 0xFFFFFF;
  uint64_t lastTwo = uint64_t(lastRgb) << 32 | lastRgb;  // lastRgb twice, to test two pixels in one step
  uint32_t fill = 0x01010101u * Lookup(lastRgb);          // its index four times
  for (size_t i = 0; i < n;) {
    if (i + 4 <= n) {
      uint64_t a, b;
      std::memcpy(&a, src + i, 8);
      std::memcpy(&b, src + i + 2, 8);
      if ((((a ^ lastTwo) | (b ^ lastTwo)) & kColorBits) == 0) {
        std::memcpy(dst + i, &fill, 4);
        i += 4;
        continue;
      }
    }
    if (i + kAhead < n) __builtin_prefetch(&m_cells[CellOf(src[i + kAhead] & 0xFFFFFF)]);
    const uint32_t rgb = src[i] & 0xFFFFFF;
    if (rgb != lastRgb) {
      lastRgb = rgb;
      lastTwo = uint64_t(rgb) << 32 | rgb;
      fill = 0x01010101u * Lookup(rgb);
    }
    dst[i++] = uint8_t(fill);
  }
}

uint8_t NearestColorMap::Search(const uint32_t* colors, size_t count, uint32_t rgb) {
  int best = 0x7FFFFFFF;
  size_t bestIndex = 0;
  for (size_t i = 0; i < count; ++i) {
    int d = Distance(colors[i], rgb);
    if (d < best) {
      best = d;
      bestIndex = i;
      if (d == 0) break;
    }
  }
  return static_cast<uint8_t>(bestIndex);
}

const uint32_t* NearestColorMap::BlockCandidates(uint32_t block) const {
  if (m_blocks[block] == 0) {
    // Entries carry their index in the top byte, as the lists do.
    uint32_t entries[256];
    for (size_t i = 0; i < m_colors.size(); ++i) entries[i] = uint32_t(i) << 24 | m_colors[i];
    const uint32_t lo = ((block >> 8) & 15) << 20 | ((block >> 4) & 15) << 12 | (block & 15) << 4;
    const size_t start = m_blockLists.size();
    m_blockLists.push_back(0);
    Candidates<16>(entries, m_colors.size(), lo, [this](uint32_t entry, int) { m_blockLists.push_back(entry); });
    m_blockLists[start] = uint32_t(m_blockLists.size() - start - 1);
    m_blocks[block] = uint32_t(start) + 1;
  }
  return m_blockLists.data() + (m_blocks[block] - 1);
}

void NearestColorMap::FillCell(uint32_t cell) const {
  // The cell's block: the top four bits of each channel.
  const uint32_t block = ((cell >> 14) & 15) << 8 | ((cell >> 8) & 15) << 4 | ((cell >> 2) & 15);
  const uint32_t* blockList = BlockCandidates(block);
  const uint32_t lo = ((cell >> 12) & 63) << 18 | ((cell >> 6) & 63) << 10 | (cell & 63) << 2;
  // Every entry that can be nearest for a color of the cell can be so for its block.
  uint64_t found[256];
  uint32_t n = 0;
  Candidates<4>(blockList + 1, blockList[0], lo,
                [&](uint32_t entry, int near) { found[n++] = uint64_t(uint32_t(near)) << 32 | entry; });
  if (n == 1) {
    m_cells[cell] = (uint32_t(found[0]) >> 24) + 1;
    return;
  }
  if (n <= 3) {  // found is in index order
    uint32_t slot = kListFlag | kInlineFlag | n << 24;
    for (uint32_t i = 0; i < n; ++i) slot |= (uint32_t(found[i]) >> 24) << (8 * i);
    m_cells[cell] = slot;
    return;
  }
  // By distance to the cell, then by index (the top byte of the entry).
  std::sort(found, found + n);
  if (m_lastList < m_lists.size() && m_lists[m_lastList] == n) {
    bool same = true;
    for (uint32_t i = 0; i < n && same; ++i)
      same = m_lists[m_lastList + 1 + 2 * i] == uint32_t(found[i] >> 32) &&
             m_lists[m_lastList + 2 + 2 * i] == uint32_t(found[i]);
    if (same) {
      m_cells[cell] = kListFlag | m_lastList;
      return;
    }
  }
  m_lastList = uint32_t(m_lists.size());
  m_lists.push_back(n);
  for (uint32_t i = 0; i < n; ++i) {
    m_lists.push_back(uint32_t(found[i] >> 32));
    m_lists.push_back(uint32_t(found[i]));
  }
  m_cells[cell] = kListFlag | m_lastList;
}

uint8_t NearestColorMap::SearchList(uint32_t offset, uint32_t rgb) const {
  const uint32_t* list = m_lists.data() + offset;
  const uint32_t n = list[0];
  int best = 0x7FFFFFFF;
  uint32_t bestEntry = list[2];
  for (uint32_t i = 0; i < n; ++i) {
    // No color of the cell is nearer to this candidate or any later one: done.
    if (int(list[1 + 2 * i]) > best) break;
    const uint32_t entry = list[2 + 2 * i];
    const int d = Distance(entry, rgb);
    if (d < best || (d == best && entry >> 24 < bestEntry >> 24)) {
      best = d;
      bestEntry = entry;
    }
  }
  return static_cast<uint8_t>(bestEntry >> 24);
}

uint8_t NearestColorMap::LookupSlow(uint32_t cell, uint32_t rgb) const {
  if (m_cells[cell] == 0) {
    FillCell(cell);
    if (m_cells[cell] - 1 < 256) return static_cast<uint8_t>(m_cells[cell] - 1);
  }
  if (m_cells[cell] & kInlineFlag) return SearchInline(m_cells[cell], rgb);
  // Colors of a list cell are searched once: screens and pictures repeat their colors.
  const uint32_t slot = (rgb * 2654435761u) >> (32 - kMemoBits);
  if (m_memoKeys[slot] == rgb + 1) return m_memoValues[slot];
  m_memoKeys[slot] = rgb + 1;
  m_memoValues[slot] = SearchList(m_cells[cell] & ~kListFlag, rgb);
  return m_memoValues[slot];
}

}  // namespace px
