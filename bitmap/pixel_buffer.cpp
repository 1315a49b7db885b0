/*
 * Each operation cuts its arguments to the buffer before it forms a pointer, because Row and At do
 * no checks. CopyBlock settles origins and extents in 64-bit arithmetic first, while RaiseBorder
 * draws through SetSpan and SetPoint, which clip for it. ReplaceIndex and MapIndices ignore
 * coordinates and walk the raw bytes up to Size(), which is 0 for an empty buffer.
 */
#include "bitmap/pixel_buffer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/graphics/opaque_copy.h"

namespace dib {
namespace {

// Sets the pixels [x0, x1] of row y, cut to the buffer.
void SetSpan(const PixelBuffer& px, int y, int x0, int x1, unsigned char index) {
  if (y < 0 || y >= px.height) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, px.width - 1);
  if (x0 <= x1) std::memset(px.At(x0, y), index, size_t(x1 - x0 + 1));
}

void SetPoint(const PixelBuffer& px, int x, int y, unsigned char index) {
  if (px.Inside(x, y)) *px.At(x, y) = index;
}

}  // namespace

void FillBlock(const PixelBuffer& px, int x, int y, int cx, int cy, unsigned char index) {
  if (px.Empty()) return;
  if (x < 0 || x > px.width) x = 0;
  if (y < 0 || y > px.height) y = 0;
  // The wide sum cannot overflow as an int sum could. With width 10, x = 8 and cx = 5 it is 13, so
  // cx becomes 2.
  if (static_cast<long long>(x) + cx > px.width) cx = px.width - x;
  if (static_cast<long long>(y) + cy > px.height) cy = px.height - y;
  if (cx <= 0 || cy <= 0) return;
  for (int row = y; row < y + cy; ++row) std::memset(px.At(x, row), index, size_t(cx));
}

void CopyBlock(const PixelBuffer& src, int xSrc, int ySrc, int cx, int cy, const PixelBuffer& dst, int xDest,
               int yDest, unsigned char transparent) {
  if (src.Empty() || dst.Empty()) return;
  // Wide arithmetic: the arguments are unchecked and may be anything.
  long long xs = xSrc, ys = ySrc, xd = xDest, yd = yDest;
  long long w = cx == 0 ? src.width - xs : cx;
  long long h = cy == 0 ? src.height - ys : cy;
  // Negative origins: drop the part of the block that lies before them.
  if (xs < 0) { w += xs; xd -= xs; xs = 0; }
  if (ys < 0) { h += ys; yd -= ys; ys = 0; }
  // Must follow the source step, which may have moved xd. With xSrc = -2, xDest = -3 and cx = 10,
  // that step gives w = 8, xd = -1; this one gives w = 7, xs = 1, xd = 0.
  if (xd < 0) { w += xd; xs -= xd; xd = 0; }
  if (yd < 0) { h += yd; ys -= yd; yd = 0; }
  w = std::min({w, src.width - xs, dst.width - xd});
  h = std::min({h, src.height - ys, dst.height - yd});
  if (w <= 0 || h <= 0) return;
  xSrc = int(xs), ySrc = int(ys), xDest = int(xd), yDest = int(yd), cx = int(w), cy = int(h);

  // Copying within one buffer: take the source block first so overlapping rows are not lost.
  std::vector<unsigned char> saved;
  PixelBuffer from = src;
  if (src.bits == dst.bits) {
    saved.resize(size_t(cx) * size_t(cy));
    // The saved block is packed with stride cx, so its own origin is (0, 0).
    from = PixelBuffer{saved.data(), cx, cy, cx};
    for (int j = 0; j < cy; ++j) std::memcpy(from.Row(j), src.At(xSrc, ySrc + j), size_t(cx));
    xSrc = ySrc = 0;
  }

  for (int j = cy - 1; j >= 0; --j) {  // bottom row of the block first
    const unsigned char* s = from.At(xSrc, ySrc + j);
    unsigned char* d = dst.At(xDest, yDest + j);
    if (transparent == 0) {
      std::memcpy(d, s, size_t(cx));
    } else {
      px::CopyOpaque(d, s, size_t(cx), transparent);
    }
  }
}

void RaiseBorder(const PixelBuffer& px, int n, unsigned char topLeft, unsigned char bottomRight) {
  if (n <= 0 || px.Empty()) return;
  const int w = px.width, h = px.height;
  for (int i = 0; i < n; ++i) SetSpan(px, h - 1 - i, i, w - 1, bottomRight);
  SetSpan(px, n - 1, n - 1, w - 3, topLeft);
  for (int j = 0; j < h; ++j) {
    // d is the width of the right band in row j, tapering at both ends to slant the corners. For n
    // = 3 and h = 10, rows 0, 1, 2 give 1, 2, 3 and rows 7, 8, 9 give 3, 2, 1.
    int d = n;
    if (j < n) d = j + 1;
    if (h - j < n) d = h - j;
    SetPoint(px, d - 1, j, topLeft);
    SetSpan(px, j, w - d, w - 1, bottomRight);
    if (h - j <= n) SetPoint(px, w - h + j, j, 0);
  }
}

void ReplaceIndex(const PixelBuffer& px, int from, unsigned char to) {
  if (from < 0 || from > 255) return;
  unsigned char* p = px.bits;
  const size_t n = px.Size();
  for (size_t i = 0; i < n; ++i)
    if (p[i] == from) p[i] = to;
}

void MapIndices(const PixelBuffer& px, const unsigned char map[256]) {
  unsigned char* p = px.bits;
  const size_t n = px.Size();
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const unsigned char a = map[p[i]], b = map[p[i + 1]], c = map[p[i + 2]], d = map[p[i + 3]];
    p[i] = a;
    p[i + 1] = b;
    p[i + 2] = c;
    p[i + 3] = d;
  }
  // Finishes the last n % 4 bytes; with a stride from StrideFor there are none.
  for (; i < n; ++i) p[i] = map[p[i]];
}

}  // namespace dib
