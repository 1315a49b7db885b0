#include "anim/frame_codec.h"

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

namespace anim {

namespace {

// Copies an opaque run of at most 255 bytes (the code and the target never overlap). Runs vary
// in length from row to row, so a loop over chunks mispredicts its exit on nearly every run;
// instead each size class is a fixed set of 16-byte moves from both ends, overlapping in the
// middle, and never touching a byte outside the run.
template <int kChunks>
inline void CopyFromBothEnds(unsigned char* dst, const unsigned char* src, size_t n) {
  for (int k = 0; k < kChunks; ++k) std::memcpy(dst + 16 * k, src + 16 * k, 16);
  for (int k = 1; k <= kChunks; ++k) std::memcpy(dst + n - 16 * k, src + n - 16 * k, 16);
}

inline void CopyRun(unsigned char* dst, const unsigned char* src, size_t n) {
  if (n > 128) {
    CopyFromBothEnds<8>(dst, src, n);
  } else if (n > 64) {
    CopyFromBothEnds<4>(dst, src, n);
  } else if (n > 32) {
    CopyFromBothEnds<2>(dst, src, n);
  } else if (n >= 16) {
    CopyFromBothEnds<1>(dst, src, n);
  } else if (n >= 8) {
    std::memcpy(dst, src, 8);
    std::memcpy(dst + n - 8, src + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(dst, src, 4);
    std::memcpy(dst + n - 4, src + n - 4, 4);
  } else {
    for (size_t i = 0; i < n; ++i) dst[i] = src[i];
  }
}

// Mirrored copies: dst[last - j] = src[j]. The same size classes as CopyRun, with each chunk
// reversed in registers (SSE2 has no byte shuffle: reverse the dwords, then the words in each
// dword, then the bytes in each word).
inline void StoreReversed16(unsigned char* dst, const unsigned char* src) {
  __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
  v = _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3));
  v = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 0, 1)), _MM_SHUFFLE(2, 3, 0, 1));
  v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), v);
}

template <int kChunks>
inline void CopyMirroredFromBothEnds(unsigned char* last, const unsigned char* src, size_t n) {
  for (int k = 0; k < kChunks; ++k) StoreReversed16(last - 16 * k - 15, src + 16 * k);
  for (int k = 1; k <= kChunks; ++k) StoreReversed16(last - (n - 16 * k) - 15, src + n - 16 * k);
}

inline void CopyRunMirrored(unsigned char* last, const unsigned char* src, size_t n) {
  if (n > 128) {
    CopyMirroredFromBothEnds<8>(last, src, n);
  } else if (n > 64) {
    CopyMirroredFromBothEnds<4>(last, src, n);
  } else if (n > 32) {
    CopyMirroredFromBothEnds<2>(last, src, n);
  } else if (n >= 16) {
    CopyMirroredFromBothEnds<1>(last, src, n);
  } else {
    for (size_t j = 0; j < n; ++j) last[-static_cast<ptrdiff_t>(j)] = src[j];
  }
}

// Appends runs of n pixels (n > 0) split into pieces of at most 255: floor((n - 1) / 255)
// runs of 255, then the remainder.
template <typename EmitRun>
void SplitRuns(int n, EmitRun emit) {
  while (n > 255) {
    emit(255);
    n -= 255;
  }
  emit(n);
}

class Encoder {
 public:
  Encoder(FrameCode code, size_t nCapacity) : m_code(code) { m_out.reserve(nCapacity); }

  void Row(const unsigned char* row, int cx) {
    for (int i = 0; i < cx; ++i) {
      unsigned char p = row[i];
      if (p == kTransparentIndex) {
        FlushOpaque(row);
        ++m_nTransparent;
      } else {
        FlushTransparent();
        if (m_code == FrameCode::Mapped) {
          m_out.push_back(p);
        } else {
          if (m_nOpaque == 0) m_nOpaqueStart = i;
          ++m_nOpaque;
        }
      }
    }
    FlushOpaque(row);
    FlushTransparent();
  }

  std::vector<unsigned char> Take() { return std::move(m_out); }

 private:
  void FlushTransparent() {
    if (m_nTransparent == 0) return;
    SplitRuns(m_nTransparent, [this](int n) {
      if (m_code == FrameCode::Mapped) {
        m_out.push_back(kTransparentIndex);
        m_out.push_back(static_cast<unsigned char>(n));
      } else {
        m_out.push_back(static_cast<unsigned char>(n));
        m_out.push_back(kTransparentIndex);
      }
    });
    m_nTransparent = 0;
  }

  // Unmapped code only: writes the pending opaque run that started at m_nOpaqueStart.
  void FlushOpaque(const unsigned char* row) {
    if (m_nOpaque == 0) return;
    const unsigned char* p = row + m_nOpaqueStart;
    SplitRuns(m_nOpaque, [this, &p](int n) {
      m_out.push_back(static_cast<unsigned char>(n));
      m_out.insert(m_out.end(), p, p + n);
      p += n;
    });
    m_nOpaque = 0;
  }

  FrameCode m_code;
  std::vector<unsigned char> m_out;
  int m_nTransparent = 0;
  int m_nOpaque = 0;
  int m_nOpaqueStart = 0;
};

// Where decoded pixels go: the target row and the visible column span [xMin, xMax).
struct Target {
  unsigned char* row;  // null when the row is outside the bitmap (clipped decoding only)
  int xMin;
  int xMax;
};

// One decoder per combination of mapped / unmapped, mirrored / not and clipped / not. The
// unclipped ones make no per-pixel tests; every one checks each run against the row and the
// code end, so damaged code cannot move it outside either buffer.
template <bool kMapped, bool kFlip, bool kClip>
void DecodeRows(const unsigned char* code, const unsigned char* end, int cx, int cy, const dib::PixelBuffer& dst,
                int x, int y, const unsigned char* map) {
  // Locals, not dst's fields: pixel stores through unsigned char* could alias them.
  unsigned char* const bits = dst.bits;
  const int height = dst.height, width = dst.width;
  const ptrdiff_t stride = dst.stride;
  for (int r = 0; r < cy; ++r) {
    int yRow = y + cy - 1 - r;
    bool rowVisible = !kClip || (yRow >= 0 && yRow < height);
    unsigned char* row = rowVisible ? bits + (height - 1 - yRow) * stride : nullptr;
    int i = 0;  // pixels of this row accounted for
    while (i < cx) {
      if (code >= end) return;
      if constexpr (kMapped) {
        unsigned char b = *code++;
        if (b == kTransparentIndex) {
          if (code >= end) return;
          int n = *code++;
          if (n == 0 || n > cx - i) return;
          i += n;
          continue;
        }
        int col = kFlip ? x + cx - 1 - i : x + i;
        ++i;
        if (kClip && (!rowVisible || col < 0 || col >= width)) continue;
        unsigned char v = map[b];
        if (v != kTransparentIndex) row[col] = v;
      } else {
        if (end - code < 2) return;
        int n = code[0];
        if (n == 0 || n > cx - i) return;
        if (code[1] == kTransparentIndex) {
          code += 2;
          i += n;
          continue;
        }
        const unsigned char* pixels = code + 1;
        if (end - pixels < n) return;
        code = pixels + n;
        int first = i, last = i + n;  // stored indices
        i = last;
        if (kClip) {
          if (!rowVisible) continue;
          // Column of stored index k: x + k (plain) or x + cx - 1 - k (mirrored).
          int kMin, kMax;  // stored indices whose columns are inside [0, width)
          if (!kFlip) {
            kMin = -x;
            kMax = width - x;
          } else {
            kMin = x + cx - width;
            kMax = x + cx;
          }
          if (first < kMin) first = kMin;
          if (last > kMax) last = kMax;
          if (first >= last) continue;
        }
        const unsigned char* src = pixels + (first - (i - n));
        if (!kFlip)
          CopyRun(row + x + first, src, static_cast<size_t>(last - first));
        else
          CopyRunMirrored(row + x + cx - 1 - first, src, static_cast<size_t>(last - first));
      }
    }
  }
}

using DecodeFn = void (*)(const unsigned char*, const unsigned char*, int, int, const dib::PixelBuffer&, int, int,
                          const unsigned char*);

constexpr DecodeFn kDecoders[2][2][2] = {
    {{DecodeRows<false, false, false>, DecodeRows<false, false, true>},
     {DecodeRows<false, true, false>, DecodeRows<false, true, true>}},
    {{DecodeRows<true, false, false>, DecodeRows<true, false, true>},
     {DecodeRows<true, true, false>, DecodeRows<true, true, true>}},
};

}  // namespace

std::vector<unsigned char> EncodeFrame(const dib::PixelBuffer& src, int left, int top, int cx, int cy,
                                       FrameCode code) {
  Encoder encoder(code, 2 * static_cast<size_t>(cx) * static_cast<size_t>(cy));
  for (int r = 0; r < cy; ++r) encoder.Row(src.At(left, top + cy - 1 - r), cx);
  return encoder.Take();
}

void DecodeFrame(const unsigned char* code, size_t nCodeSize, int cx, int cy, const dib::PixelBuffer& dst, int x,
                 int y, bool bFlip, const unsigned char* map) {
  if (!code || cx <= 0 || cy <= 0 || dst.Empty()) return;
  int bw = dst.width, bh = dst.height;
  if (x >= bw || -x >= bw || y >= bh || -y >= bh || x + cx < 0 || y + cy < 0) return;
  bool clip = x < 0 || y < 0 || x + cx > bw || y + cy > bh;
  kDecoders[map != nullptr][bFlip][clip](code, code + nCodeSize, cx, cy, dst, x, y, map);
}

}  // namespace anim
