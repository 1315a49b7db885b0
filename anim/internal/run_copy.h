// Copies of opaque runs for the frame decoders, in plain C++ for every processor, and the
// search for the next transparent marker in the mapped code.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace anim {

// Opaque runs are at most 255 bytes and the code never overlaps the target. The copies below
// move a first chunk at the run start, then chunks whose targets are aligned (no store splits
// a cache line), then a last chunk ending at the run end, each overlapping the one before, so
// they touch exactly the run's bytes. Short runs take two overlapping 8- or 4-byte moves.
inline void CopyShort(unsigned char* dst, const unsigned char* src, size_t n) {
  if (n >= 8) {
    std::memcpy(dst, src, 8);
    std::memcpy(dst + n - 8, src + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(dst, src, 4);
    std::memcpy(dst + n - 4, src + n - 4, 4);
  } else {
    for (size_t i = 0; i < n; ++i) dst[i] = src[i];
  }
}

// Mirrored: dst[last - j] = src[j], through byte swaps for the short ones.
inline void CopyShortMirrored(unsigned char* last, const unsigned char* src, size_t n) {
  if (n >= 8) {
    uint64_t head, tail;
    std::memcpy(&head, src, 8);
    std::memcpy(&tail, src + n - 8, 8);
    head = __builtin_bswap64(head);
    tail = __builtin_bswap64(tail);
    std::memcpy(last - 7, &head, 8);
    std::memcpy(last - (n - 1), &tail, 8);
  } else if (n >= 4) {
    uint32_t head, tail;
    std::memcpy(&head, src, 4);
    std::memcpy(&tail, src + n - 4, 4);
    head = __builtin_bswap32(head);
    tail = __builtin_bswap32(tail);
    std::memcpy(last - 3, &head, 4);
    std::memcpy(last - (n - 1), &tail, 4);
  } else {
    for (size_t j = 0; j < n; ++j) last[-static_cast<ptrdiff_t>(j)] = src[j];
  }
}

// The first address above p that is a multiple of kAlign.
template <uintptr_t kAlign>
inline unsigned char* AlignAbove(unsigned char* p) {
  return reinterpret_cast<unsigned char*>((reinterpret_cast<uintptr_t>(p) + kAlign) & ~(kAlign - 1));
}

// Loads 8 bytes with the byte at p in the low bits, whatever the byte order.
inline uint64_t LoadLowFirst(const unsigned char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  return v;
}

// Copies in 16-byte chunks: a first chunk at the run start, then chunks whose targets are
// aligned, then a last chunk ending at the run end. Chunk moves 16 bytes to an aligned target
// (MoveAligned) and stores 16 bytes in reverse order (StoreReversed).
template <class Chunk>
struct ChunkedCopy {
  static void Run(unsigned char* dst, const unsigned char* src, size_t n) {
    if (n < 16) return CopyShort(dst, src, n);
    const ptrdiff_t delta = src - dst;
    unsigned char* const last = dst + n - 16;
    std::memcpy(dst, src, 16);
    for (unsigned char* a = AlignAbove<16>(dst); a < last; a += 16) Chunk::MoveAligned(a, a + delta);
    std::memcpy(last, src + n - 16, 16);
  }

  static void RunMirrored(unsigned char* last, const unsigned char* src, size_t n) {
    if (n < 16) return CopyShortMirrored(last, src, n);
    // Chunk k (source offset) lands on last - k - 15 ... last - k.
    Chunk::StoreReversed(last - 15, src);
    size_t k = (reinterpret_cast<uintptr_t>(last - 15) & 15);
    for (k = k ? k : 16; k + 16 < n; k += 16) Chunk::StoreReversed(last - k - 15, src + k);
    Chunk::StoreReversed(last - (n - 1), src + n - 16);
  }
};

// Chunks through memcpy, which every compiler turns into the processor's widest plain moves;
// a reversed chunk is two byte-swapped halves stored in swapped order.
struct PortableChunk {
  static void MoveAligned(unsigned char* dst, const unsigned char* src) { std::memcpy(dst, src, 16); }
  static void StoreReversed(unsigned char* dst, const unsigned char* src) {
    uint64_t low, high;
    std::memcpy(&low, src, 8);
    std::memcpy(&high, src + 8, 8);
    low = __builtin_bswap64(low);
    high = __builtin_bswap64(high);
    std::memcpy(dst, &high, 8);
    std::memcpy(dst + 8, &low, 8);
  }
};
using PortableCopy = ChunkedCopy<PortableChunk>;

// Literals before the next transparent-run marker among the 16 bytes at code (1 ... 16 when
// code[0] is a literal). A byte equal to the marker becomes zero after the exclusive or; the
// lowest flagged byte of the zero-byte test is always a true zero.
template <unsigned char kMarker>
inline int PortableLiteralsAhead(const unsigned char* code) {
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  for (int half = 0; half < 2; ++half) {
    const uint64_t x = LoadLowFirst(code + 8 * half) ^ (kOnes * kMarker);
    const uint64_t zeros = (x - kOnes) & ~x & kHighs;
    if (zeros) return 8 * half + __builtin_ctzll(zeros) / 8;
  }
  return 16;
}

}  // namespace anim
