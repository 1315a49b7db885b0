/*
 * Converts rows of 8-bit indices to 32-bit values or to their low bytes. The constructor stores
 * the table twice, whole for the scalar loops and split into four byte planes for the vector
 * permutes. Where the processor has the permutes, they take the whole blocks of 64 indices and the
 * scalar loops finish the row; elsewhere the scalar loops do it all, with the same results.
 */
#include "platform/graphics/internal/index_expander.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace px {

namespace {

#if defined(__x86_64__)
// GCC 12 warns about the undefined vector inside its own _mm512_shuffle_i32x4.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#define PX_PERMUTE __attribute__((target("avx512f,avx512bw,avx512vbmi")))

// Byte k of the value of each of 64 indices: two 128-byte permutes, chosen by the top bit.
PX_PERMUTE inline __m512i LookUp64(const __m512i* plane, __m512i indices, __mmask64 high) {
  // The permute uses only the low 7 bits of an index, so both halves are looked up and the blend
  // picks one. Index 200 reads position 72 in each half, and its top bit selects the upper one,
  // entry 128 + 72.
  const __m512i low = _mm512_permutex2var_epi8(plane[0], indices, plane[1]);
  const __m512i upper = _mm512_permutex2var_epi8(plane[2], indices, plane[3]);
  return _mm512_mask_blend_epi8(high, low, upper);
}

PX_PERMUTE void PermuteTo32(const uint8_t (*planes)[256], const BYTE* src, uint32_t* dst, size_t blocks) {
  __m512i table[4][4];
  // The aligned loads rely on m_planes being 64-byte aligned; each plane fills four registers.
  for (int c = 0; c < 4; ++c)
    for (int q = 0; q < 4; ++q) table[c][q] = _mm512_load_si512(planes[c] + 64 * q);
  for (size_t b = 0; b < blocks; ++b, src += 64, dst += 64) {
    const __m512i indices = _mm512_loadu_si512(src);
    const __mmask64 high = _mm512_movepi8_mask(indices);
    const __m512i b0 = LookUp64(table[0], indices, high), b1 = LookUp64(table[1], indices, high);
    const __m512i b2 = LookUp64(table[2], indices, high), b3 = LookUp64(table[3], indices, high);
    // Bytes to values; within each 128-bit lane k, p0 ... p3 hold values 16k + 0-3, 4-7,
    // 8-11 and 12-15, so the lanes are transposed before storing.
    const __m512i b01Low = _mm512_unpacklo_epi8(b0, b1), b01High = _mm512_unpackhi_epi8(b0, b1);
    const __m512i b23Low = _mm512_unpacklo_epi8(b2, b3), b23High = _mm512_unpackhi_epi8(b2, b3);
    const __m512i p0 = _mm512_unpacklo_epi16(b01Low, b23Low), p1 = _mm512_unpackhi_epi16(b01Low, b23Low);
    const __m512i p2 = _mm512_unpacklo_epi16(b01High, b23High), p3 = _mm512_unpackhi_epi16(b01High, b23High);
    // 0x44 joins lanes 0 and 1 of both operands, 0xEE lanes 2 and 3.
    const __m512i t0 = _mm512_shuffle_i32x4(p0, p1, 0x44), t1 = _mm512_shuffle_i32x4(p2, p3, 0x44);
    const __m512i t2 = _mm512_shuffle_i32x4(p0, p1, 0xEE), t3 = _mm512_shuffle_i32x4(p2, p3, 0xEE);
    // 0x88 takes lanes 0 and 2 of t0 and t1, which are lane 0 of p0 to p3 and so values 0 to 15;
    // 0xDD takes the odd lanes, values 16 to 31.
    _mm512_storeu_si512(dst, _mm512_shuffle_i32x4(t0, t1, 0x88));
    _mm512_storeu_si512(dst + 16, _mm512_shuffle_i32x4(t0, t1, 0xDD));
    _mm512_storeu_si512(dst + 32, _mm512_shuffle_i32x4(t2, t3, 0x88));
    _mm512_storeu_si512(dst + 48, _mm512_shuffle_i32x4(t2, t3, 0xDD));
  }
}

// One byte per index needs a single plane and no interleaving, so the result is stored directly.
PX_PERMUTE void PermuteTo8(const uint8_t* plane, const BYTE* src, BYTE* dst, size_t blocks) {
  __m512i table[4];
  for (int q = 0; q < 4; ++q) table[q] = _mm512_load_si512(plane + 64 * q);
  for (size_t b = 0; b < blocks; ++b, src += 64, dst += 64) {
    const __m512i indices = _mm512_loadu_si512(src);
    _mm512_storeu_si512(dst, LookUp64(table, indices, _mm512_movepi8_mask(indices)));
  }
}

// The PX_PERMUTE functions may run only when this is true; other processors would fault on their
// instructions.
bool HasPermutes() { return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi"); }
#else
bool HasPermutes() { return false; }
#endif

}  // namespace

IndexExpander::IndexExpander(const uint32_t* table) {
  // The processor is queried once, at the first construction.
  static const bool s_bPermute = HasPermutes();
  m_bPermute = s_bPermute;
  // Reads 256 entries, so the caller's table must be full-sized even if fewer indices occur.
  std::memcpy(m_table, table, sizeof m_table);
  // Shifting makes the planes independent of byte order: 0x00112233 puts 0x33 in plane 0 and 0x11
  // in plane 2.
  for (int i = 0; i < 256; ++i)
    for (int k = 0; k < 4; ++k) m_planes[k][i] = uint8_t(table[i] >> (8 * k));
}

void IndexExpander::To32(const BYTE* __restrict src, uint32_t* __restrict dst, size_t n) const {
  size_t i = 0;
#if defined(__x86_64__)
  // With n = 150, two blocks cover 128 indices, the loop of eight goes on to 144 and the last loop
  // does 6.
  if (m_bPermute && n >= 64) {
    PermuteTo32(m_planes, src, dst, n / 64);
    i = n / 64 * 64;
  }
#endif
  // Eight indices read at once, their values stored as two 16-byte blocks.
  typedef uint32_t FourValues __attribute__((vector_size(16)));
  const uint32_t* __restrict table = m_table;
  for (; i + 8 <= n; i += 8) {
    uint64_t v;
    // memcpy allows src to have any alignment.
    std::memcpy(&v, src + i, 8);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);  // index i in the low byte
    const FourValues low = {table[v & 0xFF], table[(v >> 8) & 0xFF], table[(v >> 16) & 0xFF], table[(v >> 24) & 0xFF]};
    const FourValues high = {table[(v >> 32) & 0xFF], table[(v >> 40) & 0xFF], table[(v >> 48) & 0xFF],
                             table[v >> 56]};
    std::memcpy(dst + i, &low, 16);
    std::memcpy(dst + i + 4, &high, 16);
  }
  for (; i < n; ++i) dst[i] = table[src[i]];
}

void IndexExpander::To8(const BYTE* __restrict src, BYTE* __restrict dst, size_t n) const {
  size_t i = 0;
#if defined(__x86_64__)
  if (m_bPermute && n >= 64) {
    PermuteTo8(m_planes[0], src, dst, n / 64);
    i = n / 64 * 64;
  }
#endif
  // Plane 0 holds the low bytes, so the scalar loop matches the permutes.
  const uint8_t* __restrict plane = m_planes[0];
  for (; i < n; ++i) dst[i] = plane[src[i]];
}

}  // namespace px
