#include "anim/frame_codec.h"

#include <climits>
#include <cstdint>
#include <cstring>

// x86-64 decodes with SSE2 and, where the processor has it, AVX2; other processors (and
// builds that force it) with the portable copies.
#if defined(__x86_64__) && !defined(PELLIX_CODEC_PORTABLE)
#define PELLIX_CODEC_X86 1
#include "anim/internal/run_copy_x86.h"
#else
#include "anim/internal/run_copy.h"
#endif

namespace anim {

namespace {

#ifdef PELLIX_CODEC_X86
using BaselineCopy = Sse2Copy;
inline int LiteralsAhead(const unsigned char* code) { return Sse2LiteralsAhead<kTransparentIndex>(code); }
#else
using BaselineCopy = PortableCopy;
inline int LiteralsAhead(const unsigned char* code) { return PortableLiteralsAhead<kTransparentIndex>(code); }
#endif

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

// One target row, as the row decoders see it. Stored index k of the row goes to column x + k,
// or x + cx - 1 - k when mirrored.
struct RowTarget {
  unsigned char* bits;  // the row's first byte; null when the row is outside the bitmap
  int x;
  int cx;
  int kMin, kMax;  // stored indices whose columns lie inside the bitmap (clipped decoding only)
};

// Bytes a row may take at most: every item covers at least one pixel in at most two bytes
// (count checks keep items inside the row). When this many code bytes remain, a row is decoded
// with no tests against the code end; the extra 16 let the mapped decoder look ahead.
constexpr size_t kLookAhead = 16;
inline size_t RowBudget(int cx) { return 2 * static_cast<size_t>(cx) + kLookAhead; }

// A count byte n is good when 1 <= n <= pixels left in the row.
inline bool GoodCount(unsigned n, int nLeft) { return n - 1 < static_cast<unsigned>(nLeft); }

// Decodes one clipped row of the unmapped code; returns the code after it, or null at damage.
// kChecked: test every run against the code end (the last rows of a code).
template <bool kFlip, bool kChecked>
inline const unsigned char* UnmappedRow(const unsigned char* code, const unsigned char* end, const RowTarget& row) {
  int left = row.cx;  // pixels of the row still to come
  for (;;) {
    if (kChecked && end - code < 2) return nullptr;
    unsigned n = code[0];
    if (!GoodCount(n, left)) return nullptr;
    if (code[1] == kTransparentIndex) {
      code += 2;
      left -= n;
      if (left <= 0) return code;
      continue;
    }
    const unsigned char* pixels = code + 1;
    if (kChecked && static_cast<size_t>(end - pixels) < n) return nullptr;
    code = pixels + n;
    // Stored indices [start, start + n), cut to the visible ones.
    int start = row.cx - left;
    int first = start < row.kMin ? row.kMin : start;
    int last = start + static_cast<int>(n) > row.kMax ? row.kMax : start + static_cast<int>(n);
    if (row.bits && first < last) {
      const unsigned char* src = pixels + (first - start);
      if (!kFlip)
        BaselineCopy::Run(row.bits + (row.x + first), src, static_cast<size_t>(last - first));
      else
        BaselineCopy::RunMirrored(row.bits + (row.x + row.cx - 1 - first), src, static_cast<size_t>(last - first));
    }
    left -= n;
    if (left <= 0) return code;
  }
}

// One unclipped row of the unmapped code, run by run, each run tested against the code end;
// put(k, pixels, n) draws n stored pixels from index k. Returns the code after the row, or
// null at damage: a zero count, a run past the row or the code, a row that ends past cx.
template <class Put>
inline const unsigned char* CheckedRow(const unsigned char* code, const unsigned char* end, size_t width, Put put) {
  size_t k = 0;  // stored pixels of the row accounted for
  while (k < width) {
    if (end - code < 2) return nullptr;
    size_t n = code[0];
    if (code[1] == kTransparentIndex) {
      if (n == 0) return nullptr;
      code += 2;
    } else {
      if (n - 1 >= width - k || static_cast<size_t>(end - code) <= n) return nullptr;
      put(k, code + 1, n);
      code += n + 1;
    }
    k += n;
  }
  return k == width ? code : nullptr;
}

// One unclipped row of the unmapped code within its budget (no tests against the code end).
// An opaque run is taken together with the gap after it: the place after the gap comes
// straight from the run's count, the one step that waits for a load. Counts the row's opaque
// runs into runs. Results as for CheckedRow.
template <class Put>
inline const unsigned char* PairedRow(const unsigned char* code, size_t width, Put put, int& runs) {
  size_t k = 0;  // stored pixels of the row accounted for
  for (;;) {
    size_t n = code[0];
    if (code[1] == kTransparentIndex) {
      if (n == 0) return nullptr;
      code += 2;
      k += n;
      if (k >= width) break;
      continue;
    }
    if (n - 1 >= width - k) return nullptr;
    put(k, code + 1, n);
    ++runs;
    k += n;
    if (k == width) return code + 1 + n;
    const unsigned char* next = code + 3 + n;  // after the gap, when a gap follows
    if (next[-1] != kTransparentIndex) {
      code += 1 + n;
      continue;
    }
    if (next[-2] == 0) return nullptr;
    k += next[-2];
    code = next;
    if (k >= width) break;
  }
  return k == width ? code : nullptr;
}

// The row at code when it is a gap, one opaque run and a gap ending the row, the form of most
// sprite rows: sets the pixels before the run and the run's length, and returns the code after
// the row; null for any other row. The code must hold the row's budget: the last byte read is
// code[4 + run], and run <= width - 2.
inline const unsigned char* OneRunRow(const unsigned char* code, size_t width, size_t& before, size_t& run) {
  size_t n1 = code[0], n2 = code[2];  // both read at once, to start the row early
  if (code[1] != kTransparentIndex || code[3] == kTransparentIndex || n1 == 0 || n2 == 0 || n1 + n2 >= width)
    return nullptr;
  // The end of the row straight from the run's count, the one step that waits for a load; the
  // last gap is its two bytes before.
  const unsigned char* next = code + 5 + n2;
  if (next[-1] != kTransparentIndex || n1 + n2 + next[-2] != width) return nullptr;
  before = n1;
  run = n2;
  return next;
}

// The unclipped unmapped decoder. While a row's budget remains in the code, the row is read
// with no tests against the code end: in one step when it has one opaque run, else by pairs of
// a run and its gap. The last rows are tested run by run.
template <bool kFlip, class Copy>
inline void DecodeUnmappedUnclipped(const unsigned char* code, const unsigned char* end, int cx, int cy,
                                    const dib::PixelBuffer& dst, int x, int y) {
  const size_t width = static_cast<size_t>(cx), budget = RowBudget(cx);
  const ptrdiff_t stride = dst.stride;
  // Stored pixel 0 of the current row, from the bottom row up.
  unsigned char* first = dst.bits + (dst.height - y - cy) * stride + (kFlip ? x + cx - 1 : x);
  auto put = [&first](size_t k, const unsigned char* pixels, size_t n) {
    if (kFlip)
      Copy::RunMirrored(first - k, pixels, n);
    else
      Copy::Run(first + k, pixels, n);
  };
  // Rows of one run come in stretches: after one, the next row is tried as one too.
  bool oneRun = true;
  for (int rowsLeft = cy;; first += stride) {
    size_t before, run;
    const unsigned char* next;
    if (static_cast<size_t>(end - code) < budget) {
      code = CheckedRow(code, end, width, put);
    } else if (oneRun && (next = OneRunRow(code, width, before, run))) {
      put(before, code + 3, run);
      code = next;
    } else {
      int runs = 0;
      code = PairedRow(code, width, put, runs);
      oneRun = runs == 1;
    }
    if (!code || --rowsLeft == 0) return;
  }
}

// Draws k literals through map; out is the column of the first one, the next ones go right
// (or left when mirrored). Entries of 254 leave their pixels untouched.
template <bool kFlip>
inline void MapLiterals(unsigned char* out, const unsigned char* literals, int k, const unsigned char* map) {
  for (int j = 0; j < k; ++j) {
    unsigned char v = map[literals[j]];
    if (v != kTransparentIndex) out[kFlip ? -j : j] = v;
  }
}

// Decodes one row of the mapped code; returns the code after it, or null at damage.
template <bool kFlip, bool kClip, bool kChecked>
inline const unsigned char* MappedRow(const unsigned char* code, const unsigned char* end, const RowTarget& row,
                                      const unsigned char* map) {
  int i = 0;  // stored pixels of the row accounted for
  do {
    if (kChecked && code >= end) return nullptr;
    unsigned char b = code[0];
    if (b == kTransparentIndex) {
      if (kChecked && end - code < 2) return nullptr;
      unsigned n = code[1];
      if (!GoodCount(n, row.cx - i)) return nullptr;
      code += 2;
      i += n;
      continue;
    }
    if constexpr (!kClip && !kChecked) {
      // The literals up to the next marker, 16 at most, in one step.
      int k = LiteralsAhead(code);
      if (k > row.cx - i) k = row.cx - i;
      unsigned char* out = row.bits + (kFlip ? row.x + row.cx - 1 - i : row.x + i);
      if (k == 16)  // the common case, as a fixed count the compiler unrolls
        MapLiterals<kFlip>(out, code, 16, map);
      else
        MapLiterals<kFlip>(out, code, k, map);
      code += k;
      i += k;
    } else {
      int k = i;
      ++code;
      ++i;
      if (kClip && (!row.bits || k < row.kMin || k >= row.kMax)) continue;
      unsigned char v = map[b];
      if (v != kTransparentIndex) row.bits[kFlip ? row.x + row.cx - 1 - k : row.x + k] = v;
    }
  } while (i < row.cx);
  return code;
}

// The row by row decoders, for the mapped code and for the clipped unmapped code. The
// unclipped ones make no per-pixel tests. Every run is checked against the row, and each row
// against the code end: at once while a row's largest size remains, run by run after that.
// So damaged code cannot move a decoder outside either buffer.
template <bool kMapped, bool kFlip, bool kClip>
void DecodeRows(const unsigned char* code, const unsigned char* end, int cx, int cy, const dib::PixelBuffer& dst,
                int x, int y, const unsigned char* map) {
  // Locals, not dst's fields: pixel stores through unsigned char* could alias them.
  unsigned char* const bits = dst.bits;
  const int height = dst.height, width = dst.width;
  const ptrdiff_t stride = dst.stride;
  RowTarget row{nullptr, x, cx, 0, cx};
  if (kClip) {
    row.kMin = kFlip ? x + cx - width : -x;
    row.kMax = kFlip ? x + cx : width - x;
  }
  const size_t budget = RowBudget(cx);
  for (int r = 0; r < cy; ++r) {
    int yRow = y + cy - 1 - r;
    bool rowVisible = !kClip || (yRow >= 0 && yRow < height);
    row.bits = rowVisible ? bits + (height - 1 - yRow) * stride : nullptr;
    bool checked = static_cast<size_t>(end - code) < budget;
    if constexpr (kMapped)
      code = checked ? MappedRow<kFlip, kClip, true>(code, end, row, map)
                     : MappedRow<kFlip, kClip, false>(code, end, row, map);
    else
      code = checked ? UnmappedRow<kFlip, true>(code, end, row) : UnmappedRow<kFlip, false>(code, end, row);
    if (!code) return;
  }
}

using DecodeFn = void (*)(const unsigned char*, const unsigned char*, int, int, const dib::PixelBuffer&, int, int,
                          const unsigned char*);

// One decoder per combination of mapped / unmapped, mirrored / not and clipped / not.
template <bool kMapped, bool kFlip, bool kClip>
void Decode(const unsigned char* code, const unsigned char* end, int cx, int cy, const dib::PixelBuffer& dst, int x,
            int y, const unsigned char* map) {
  if constexpr (!kMapped && !kClip)
    DecodeUnmappedUnclipped<kFlip, BaselineCopy>(code, end, cx, cy, dst, x, y);
  else
    DecodeRows<kMapped, kFlip, kClip>(code, end, cx, cy, dst, x, y, map);
}

#ifdef PELLIX_CODEC_X86
// The unclipped unmapped decoders again, compiled for AVX2 with everything they call.
template <bool kFlip>
__attribute__((target("avx2"), flatten)) void DecodeUnmappedAvx2(const unsigned char* code, const unsigned char* end,
                                                                  int cx, int cy, const dib::PixelBuffer& dst, int x,
                                                                  int y, const unsigned char*) {
  DecodeUnmappedUnclipped<kFlip, Avx2Copy>(code, end, cx, cy, dst, x, y);
}

// Whether the processor runs the AVX2 decoders (a test build of the baseline ones says no).
bool UseAvx2() {
#ifdef PELLIX_CODEC_BASELINE_ONLY
  return false;
#else
  return __builtin_cpu_supports("avx2");
#endif
}
#endif

constexpr DecodeFn kDecoders[2][2][2] = {
    {{Decode<false, false, false>, Decode<false, false, true>}, {Decode<false, true, false>, Decode<false, true, true>}},
    {{Decode<true, false, false>, Decode<true, false, true>}, {Decode<true, true, false>, Decode<true, true, true>}},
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
  // 64-bit edges: no placement or size can overflow the tests.
  const long long bw = dst.width, bh = dst.height, right = 0LL + x + cx, bottom = 0LL + y + cy;
  if (x >= bw || x <= -bw || y >= bh || y <= -bh || right < 0 || bottom < 0) return;
  if (right > INT_MAX || bottom > INT_MAX) return;  // no real frame is that large
  bool clip = x < 0 || y < 0 || right > bw || bottom > bh;
  DecodeFn decode = kDecoders[map != nullptr][bFlip][clip];
#ifdef PELLIX_CODEC_X86
  static const bool kAvx2 = UseAvx2();
  if (kAvx2 && !map && !clip) decode = bFlip ? DecodeUnmappedAvx2<true> : DecodeUnmappedAvx2<false>;
#endif
  decode(code, code + nCodeSize, cx, cy, dst, x, y, map);
}

}  // namespace anim
