/*
 * Finds the palette entry closest to a color by squared RGB distance, and reports a palette's
 * entry count and single colors. The search has two paths: processors with AVX-512F scan
 * m_channels, a per-channel copy of m_entries built on the first search and then reused, and
 * others walk m_entries directly. Both return the lowest index among equally near entries, so the
 * result does not depend on the processor. The copy must be dropped whenever the entries change.
 */
#include "platform/graphics/internal/palette_object.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace px {

const PALETTEENTRY kStaticColors[20] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
};

// The object data is just the entry count as a WORD, not the colors. A null pv asks for the size
// needed; a buffer that is too small gets nothing and returns 0.
int PaletteObject::GetObjectData(int cb, void* pv) const {
  if (!pv) return int(sizeof(WORD));
  if (cb < int(sizeof(WORD))) return 0;
  WORD count = WORD(m_entries.size());
  std::memcpy(pv, &count, sizeof count);
  return int(sizeof(WORD));
}

namespace {

#if defined(__x86_64__)
// The nearest of n (a multiple of 16) entries, 16 at a time: each lane keeps its first best
// entry, then the lowest index among the lanes at the smallest distance wins.
__attribute__((target("avx512f"))) UINT NearestOf16s(const int* red, const int* green, const int* blue, size_t n, int r,
                                                     int g, int b) {
  const __m512i qr = _mm512_set1_epi32(r), qg = _mm512_set1_epi32(g), qb = _mm512_set1_epi32(b);
  __m512i best = _mm512_set1_epi32(0x7FFFFFFF), bestIndex = _mm512_setzero_si512();
  __m512i index = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m512i step = _mm512_set1_epi32(16);
  for (size_t k = 0; k < n; k += 16, index = _mm512_add_epi32(index, step)) {
    const __m512i dr = _mm512_sub_epi32(_mm512_loadu_si512(red + k), qr);
    const __m512i dg = _mm512_sub_epi32(_mm512_loadu_si512(green + k), qg);
    const __m512i db = _mm512_sub_epi32(_mm512_loadu_si512(blue + k), qb);
    const __m512i d = _mm512_add_epi32(_mm512_mullo_epi32(dr, dr),
                                       _mm512_add_epi32(_mm512_mullo_epi32(dg, dg), _mm512_mullo_epi32(db, db)));
    // The strict comparison keeps the earlier entry when a later one in the same lane is equally
    // near.
    const __mmask16 nearer = _mm512_cmplt_epi32_mask(d, best);
    best = _mm512_mask_mov_epi32(best, nearer, d);
    bestIndex = _mm512_mask_mov_epi32(bestIndex, nearer, index);
  }
  int distances[16], indices[16];
  _mm512_storeu_si512(distances, best);
  _mm512_storeu_si512(indices, bestIndex);
  int lane = 0;
  // Lane order is not entry order, so ties need the index test. If entries 3 and 17 are equally
  // near, lane 1 holds 17 and lane 3 holds 3; lane 1 is met first, but lane 3 replaces it because
  // 3 < 17.
  for (int k = 1; k < 16; ++k)
    if (distances[k] < distances[lane] || (distances[k] == distances[lane] && indices[k] < indices[lane])) lane = k;
  return UINT(indices[lane]);
}

// NearestOf16s is compiled for AVX-512F and would fault on a processor without it, so this test
// must guard every call.
bool HasWideSearch() { return __builtin_cpu_supports("avx512f"); }
#endif

}  // namespace

UINT PaletteObject::Nearest(COLORREF color) const {
  const int r = int(GetRValue(color)), g = int(GetGValue(color)), b = int(GetBValue(color));
#if defined(__x86_64__)
  static const bool s_bWide = HasWideSearch();
  if (s_bWide && !m_entries.empty()) {
    const size_t n = PaddedCount();
    if (m_channels.empty()) {
      // Laid out as n reds, n greens, then n blues, with the padding left at 4096. A padding slot
      // is at least 3 * 3841^2 = 44259843 away, while two real colors differ by at most 3 * 255^2
      // = 195075.
      m_channels.assign(3 * n, 4096);  // farther than any color: never nearest
      for (size_t i = 0; i < m_entries.size(); ++i) {
        m_channels[i] = m_entries[i].peRed;
        m_channels[n + i] = m_entries[i].peGreen;
        m_channels[2 * n + i] = m_entries[i].peBlue;
      }
    }
    return NearestOf16s(m_channels.data(), m_channels.data() + n, m_channels.data() + 2 * n, n, r, g, b);
  }
#endif
  int best = 0x7FFFFFFF;
  UINT bestIndex = 0;
  for (size_t i = 0; i < m_entries.size(); ++i) {
    const PALETTEENTRY& e = m_entries[i];
    int dr = int(e.peRed) - r, dg = int(e.peGreen) - g, db = int(e.peBlue) - b;
    int d = dr * dr + dg * dg + db * db;
    if (d < best) {
      best = d;
      bestIndex = UINT(i);
      // An exact match cannot be beaten, and stopping at the first one keeps the lowest index.
      if (d == 0) break;
    }
  }
  return bestIndex;
}

COLORREF PaletteObject::Color(UINT index) const {
  // An index past the end gives black instead of reading outside the vector.
  if (index >= m_entries.size()) return 0;
  const PALETTEENTRY& e = m_entries[index];
  return RGB(e.peRed, e.peGreen, e.peBlue);
}

}  // namespace px
