#include "platform/graphics/internal/nearest_color_map.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/graphics/opaque_copy.h"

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
  for (size_t e = 0; e < m_seen.size(); ++e) m_seen[e] = (e == SeenBucket(0) ? 1u : 0u) << 8;
  for (size_t i = m_colors.size(); i-- > 0;) m_seen[SeenBucket(m_colors[i])] = m_colors[i] << 8 | uint32_t(i);
}

#if defined(__x86_64__)
namespace {

// Whether the processor has what the wide row lookup uses.
bool WideRows() {
  static const bool s_bWide = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                              __builtin_cpu_supports("avx512vl");
  return s_bWide;
}

// A block's answers, the cover's bytes where it is closed.
template <bool kCovered>
__attribute__((target("avx512f,avx512bw,avx512vl"))) inline void StoreBlock(uint8_t* dst, __m128i answers,
                                                                             __m128i own, __mmask16 open) {
  if constexpr (kCovered) answers = _mm_mask_blend_epi8(open, own, answers);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), answers);
}

// Copies the cover's bytes from i on while 64 in a row are closed (none is key); returns
// where that stopped.
__attribute__((target("avx512f,avx512bw"))) inline size_t CopyClosed(uint8_t* dst, const uint8_t* cover,
                                                                      __m128i keys, size_t i, size_t n) {
  const __m512i wide = _mm512_broadcast_i32x4(keys);
  for (; i + 64 <= n; i += 64) {
    const __m512i own = _mm512_loadu_si512(cover + i);
    if (_mm512_cmpeq_epi8_mask(own, wide)) break;
    _mm512_storeu_si512(dst + i, own);
  }
  return i;
}

}  // namespace

// Blocks of 16 pixels. Colors among the four met last (flat areas, text; kept from row to
// row, as the rows of a screen share their colors) take a handful of vector instructions; the
// others are gathered from the colors seen (the few colors of a desktop, the table's own), and
// the rest are looked up one by one and join the seen ones.
// The first and the last color the four did not hold take their oldest places.
//
// Under a cover (kCovered) only the open pixels, where the cover holds key, are looked up: a
// block the cover closes is the cover's bytes without a read of the source, and covered pixels
// count as answered in every layer.
template <bool kCovered>
__attribute__((target("avx512f,avx512bw,avx512vl"))) void NearestColorMap::LookupRowWide(
    const uint32_t* src, uint8_t* dst, [[maybe_unused]] const uint8_t* cover, [[maybe_unused]] uint8_t key,
    size_t n) const {
  uint32_t* const colors = m_recent.colors;
  uint32_t* const indices = m_recent.indices;
  unsigned& next = m_recent.next;
  unsigned misses = 0;  // blocks in a row with many colors not seen before
  const __m512i colorBits = _mm512_set1_epi32(0xFFFFFF), golden = _mm512_set1_epi32(int(2654435761u));
  int* const seen = reinterpret_cast<int*>(m_seen.data());
  [[maybe_unused]] const __m128i keys = _mm_set1_epi8(char(key));
  // The rest of a row, and a stretch the plain layers answered, under the cover.
  auto plain = [&](size_t at, size_t count, bool cells) {
    if (cells)
      LookupRowCells(src + at, dst + at, count);
    else
      LookupRowPlain(src + at, dst + at, count);
    if constexpr (kCovered) CopyOpaque(dst + at, cover + at, count, key);
  };
  size_t i = 0;
  while (i + 16 <= n) {
    // The blocks of the four colors, in a loop of its own that keeps them in registers.
    const __m512i c0 = _mm512_set1_epi32(int(colors[0])), c1 = _mm512_set1_epi32(int(colors[1]));
    const __m512i c2 = _mm512_set1_epi32(int(colors[2])), c3 = _mm512_set1_epi32(int(colors[3]));
    const __m512i x0 = _mm512_set1_epi32(int(indices[0])), x1 = _mm512_set1_epi32(int(indices[1]));
    const __m512i x2 = _mm512_set1_epi32(int(indices[2])), x3 = _mm512_set1_epi32(int(indices[3]));
    __m512i v, out;
    __m128i own = _mm_setzero_si128();
    __mmask16 inRecent, open = 0xFFFF;
    for (;; i += 16) {
      if (i + 16 > n) return plain(i, n - i, false);
      if constexpr (kCovered) {
        own = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cover + i));
        open = _mm_cmpeq_epi8_mask(own, keys);
        if (!open) {
          // Closed blocks come in stretches (the inside of a shape, whole rows).
          _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), own);
          i = CopyClosed(dst, cover, keys, i + 16, n) - 16;
          continue;
        }
      }
      v = _mm512_and_si512(_mm512_loadu_si512(src + i), colorBits);
      const __mmask16 m0 = _mm512_cmpeq_epi32_mask(v, c0), m1 = _mm512_cmpeq_epi32_mask(v, c1);
      const __mmask16 m2 = _mm512_cmpeq_epi32_mask(v, c2), m3 = _mm512_cmpeq_epi32_mask(v, c3);
      out = _mm512_mask_mov_epi32(_mm512_mask_mov_epi32(_mm512_mask_mov_epi32(x0, m1, x1), m2, x2), m3, x3);
      inRecent = m0 | m1 | m2 | m3 | __mmask16(~open);
      if (inRecent != 0xFFFF) break;
      StoreBlock<kCovered>(dst + i, _mm512_cvtepi32_epi8(out), own, open);
    }
    const __m512i at = _mm512_srli_epi32(_mm512_mullo_epi32(v, golden), 32 - kSeenBits);
    const __m512i found = _mm512_mask_i32gather_epi32(out, __mmask16(~inRecent), at, seen, 4);
    const __mmask16 inSeen = _mm512_mask_cmpeq_epi32_mask(__mmask16(~inRecent), _mm512_srli_epi32(found, 8), v);
    out = _mm512_mask_mov_epi32(out, inSeen, found);  // the index is the low byte
    StoreBlock<kCovered>(dst + i, _mm512_cvtepi32_epi8(out), own, open);
    const unsigned unseen = ~unsigned(inRecent | inSeen) & 0xFFFF;
    for (unsigned left = unseen; left; left &= left - 1) {
      const size_t k = i + size_t(__builtin_ctz(left));
      const uint32_t rgb = src[k] & 0xFFFFFF;
      dst[k] = Lookup(rgb);
      m_seen[SeenBucket(rgb)] = rgb << 8 | dst[k];
    }
    const unsigned notRecent = ~unsigned(inRecent) & 0xFFFF;
    for (size_t k : {i + size_t(__builtin_ctz(notRecent)), i + 31 - size_t(__builtin_clz(notRecent))}) {
      const uint32_t rgb = src[k] & 0xFFFFFF;
      if (rgb == colors[0] || rgb == colors[1] || rgb == colors[2] || rgb == colors[3]) continue;
      colors[next] = rgb, indices[next] = dst[k], next = (next + 1) & 3;
    }
    i += 16;
    // Pictures of many colors (photographs, noise) show new colors block after block: after
    // each such block in a row twice as many pixels (up to 512) go straight to the plain
    // lookup, which does not fill the seen colors with ones met only once.
    if (__builtin_popcount(unseen) <= 4) {
      misses = 0;
      continue;
    }
    const size_t stretch = std::min(n - i, (size_t(16) << std::min(misses++, 5u)) - 16);
    plain(i, stretch, true);
    i += stretch;
  }
  plain(i, n - i, false);
}

// Squared distances between 16 colors and 16 others.
__attribute__((target("avx512f"))) inline __m512i Distances(__m512i a, __m512i b) {
  const __m512i low = _mm512_set1_epi32(0xFF);
  const __m512i dr = _mm512_sub_epi32(_mm512_and_si512(_mm512_srli_epi32(a, 16), low), _mm512_and_si512(_mm512_srli_epi32(b, 16), low));
  const __m512i dg = _mm512_sub_epi32(_mm512_and_si512(_mm512_srli_epi32(a, 8), low), _mm512_and_si512(_mm512_srli_epi32(b, 8), low));
  const __m512i db = _mm512_sub_epi32(_mm512_and_si512(a, low), _mm512_and_si512(b, low));
  return _mm512_add_epi32(_mm512_add_epi32(_mm512_mullo_epi32(dr, dr), _mm512_mullo_epi32(dg, dg)), _mm512_mullo_epi32(db, db));
}

// Pictures of many colors, 16 pixels a step: their cells are gathered at once (on such
// pictures the cells are the one access that waits), a cell with one entry answers, one with
// two or three candidates picks the nearest of them in vectors (in index order: the first of
// equals wins); other cells (unfilled, longer lists) take the plain lookup.
__attribute__((target("avx512f"))) void NearestColorMap::LookupRowCells(const uint32_t* src, uint8_t* dst,
                                                                         size_t n) const {
  const __m512i colorBits = _mm512_set1_epi32(0xFFFFFF), one = _mm512_set1_epi32(1), low = _mm512_set1_epi32(0xFF);
  const __m512i inlineBits = _mm512_set1_epi32(int(kListFlag | kInlineFlag)), three = _mm512_set1_epi32(3);
  const int* const cells = reinterpret_cast<const int*>(m_cells.data());
  const int* const colors = reinterpret_cast<const int*>(m_colors.data());
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m512i v = _mm512_and_si512(_mm512_loadu_si512(src + i), colorBits);
    const __m512i cell = _mm512_or_si512(
        _mm512_or_si512(_mm512_and_si512(_mm512_srli_epi32(v, 6), _mm512_set1_epi32(0x3F000)),
                        _mm512_and_si512(_mm512_srli_epi32(v, 4), _mm512_set1_epi32(0x00FC0))),
        _mm512_and_si512(_mm512_srli_epi32(v, 2), _mm512_set1_epi32(0x0003F)));
    const __m512i slot = _mm512_i32gather_epi32(cell, cells, 4);
    const __m512i single = _mm512_sub_epi32(slot, one);
    const __mmask16 isSingle = _mm512_cmplt_epu32_mask(single, _mm512_set1_epi32(256));
    const __mmask16 isInline = _mm512_cmpeq_epi32_mask(_mm512_and_si512(slot, inlineBits), inlineBits);
    __m512i out = single;
    if (isInline) {
      const __mmask16 isThree = _mm512_mask_cmpeq_epi32_mask(isInline, _mm512_and_si512(_mm512_srli_epi32(slot, 24), three), three);
      const __m512i i0 = _mm512_and_si512(slot, low), i1 = _mm512_and_si512(_mm512_srli_epi32(slot, 8), low);
      const __m512i i2 = _mm512_and_si512(_mm512_srli_epi32(slot, 16), low);
      const __m512i zero = _mm512_setzero_si512();
      const __m512i d0 = Distances(_mm512_mask_i32gather_epi32(zero, isInline, i0, colors, 4), v);
      const __m512i d1 = Distances(_mm512_mask_i32gather_epi32(zero, isInline, i1, colors, 4), v);
      const __m512i d2 = Distances(_mm512_mask_i32gather_epi32(zero, isThree, i2, colors, 4), v);
      const __mmask16 take1 = _mm512_cmplt_epi32_mask(d1, d0);
      __m512i best = _mm512_mask_mov_epi32(i0, take1, i1), bestDistance = _mm512_min_epi32(d0, d1);
      best = _mm512_mask_mov_epi32(best, _mm512_mask_cmplt_epi32_mask(isThree, d2, bestDistance), i2);
      out = _mm512_mask_mov_epi32(out, isInline, best);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm512_cvtepi32_epi8(out));
    for (unsigned left = ~unsigned(isSingle | isInline) & 0xFFFF; left; left &= left - 1) {
      const size_t k = i + size_t(__builtin_ctz(left));
      dst[k] = Lookup(src[k] & 0xFFFFFF);
    }
  }
  LookupRowPlain(src + i, dst + i, n - i);
}
#endif

void NearestColorMap::LookupRow(const uint32_t* __restrict src, uint8_t* __restrict dst, size_t n) const {
#if defined(__x86_64__)
  if (WideRows()) return LookupRowWide<false>(src, dst, nullptr, 0, n);
#endif
  LookupRowPlain(src, dst, n);
}

void NearestColorMap::LookupRowUnder(const uint32_t* src, uint8_t* dst, const uint8_t* cover, uint8_t key,
                                     size_t n) const {
#if defined(__x86_64__)
  if (WideRows()) return LookupRowWide<true>(src, dst, cover, key, n);
#endif
  LookupRowPlainUnder(src, dst, cover, key, n);
}

void NearestColorMap::LookupRowPlainUnder(const uint32_t* src, uint8_t* dst, const uint8_t* cover, uint8_t key,
                                          size_t n) const {
  LookupRowPlain(src, dst, n);
  CopyOpaque(dst, cover, n, key);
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
