// The same copies and marker search with SSE2 (every x86-64 processor) and AVX2 (chosen at
// run time by the decoder).
#pragma once

#include <immintrin.h>

#include "anim/internal/run_copy.h"

namespace anim {

// Baseline chunks. SSE2 has no byte shuffle, so a reversed chunk reverses the dwords, then
// the words in each dword, then the bytes in each word.
struct Sse2Chunk {
  static void MoveAligned(unsigned char* dst, const unsigned char* src) {
    _mm_store_si128(reinterpret_cast<__m128i*>(dst), _mm_loadu_si128(reinterpret_cast<const __m128i*>(src)));
  }
  static void StoreReversed(unsigned char* dst, const unsigned char* src) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    v = _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3));
    v = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 0, 1)), _MM_SHUFFLE(2, 3, 0, 1));
    v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), v);
  }
};
using Sse2Copy = ChunkedCopy<Sse2Chunk>;

// The same in 32-byte chunks, for processors with AVX2 (chosen at run time).
struct Avx2Copy {
  __attribute__((target("avx2"))) static void Run(unsigned char* dst, const unsigned char* src, size_t n) {
    if (n < 32) {
      if (n < 16) return CopyShort(dst, src, n);
      std::memcpy(dst, src, 16);
      std::memcpy(dst + n - 16, src + n - 16, 16);
      return;
    }
    const ptrdiff_t delta = src - dst;
    unsigned char* const last = dst + n - 32;
    Move(dst, src);
    for (unsigned char* a = AlignAbove<32>(dst); a < last; a += 32)
      _mm256_store_si256(reinterpret_cast<__m256i*>(a),
                         _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + delta)));
    Move(last, src + n - 32);
  }

  __attribute__((target("avx2"))) static void RunMirrored(unsigned char* last, const unsigned char* src, size_t n) {
    if (n < 32) {
      if (n < 16) return CopyShortMirrored(last, src, n);
      Sse2Chunk::StoreReversed(last - 15, src);
      Sse2Chunk::StoreReversed(last - (n - 1), src + n - 16);
      return;
    }
    StoreReversed(last - 31, src);
    size_t k = (reinterpret_cast<uintptr_t>(last - 31) & 31);
    for (k = k ? k : 32; k + 32 < n; k += 32) StoreReversed(last - k - 31, src + k);
    StoreReversed(last - (n - 1), src + n - 32);
  }

  __attribute__((target("avx2"))) static void Move(unsigned char* dst, const unsigned char* src) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src)));
  }

  // Reverses the bytes of each 16-byte lane, then swaps the lanes.
  __attribute__((target("avx2"))) static void StoreReversed(unsigned char* dst, const unsigned char* src) {
    const __m256i reverse = _mm256_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11,
                                             10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
    v = _mm256_permute4x64_epi64(_mm256_shuffle_epi8(v, reverse), _MM_SHUFFLE(1, 0, 3, 2));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), v);
  }
};

// Literals before the next transparent-run marker among the 16 bytes at code (1 ... 16 when
// code[0] is a literal).
template <unsigned char kMarker>
inline int Sse2LiteralsAhead(const unsigned char* code) {
  __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(code));
  unsigned marks = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(char(kMarker)))));
  return __builtin_ctz(marks | 0x10000u);
}

}  // namespace anim
