// The 8-bit pixel buffer of a bitmap and the index operations on it: fills, block copies
// with a transparent index, the raised border, index replacement and table mapping.
// Buffers are bottom-up: pixel (x, y) lives at (height - 1 - y) * stride + x.
// No operation ever touches a byte outside the buffer, whatever its arguments.
#pragma once

#include <cstddef>

namespace dib {

struct PixelBuffer {
  unsigned char* bits = nullptr;  // first byte of the bottom row; null when there are no pixels
  int width = 0;
  int height = 0;
  int stride = 0;  // bytes per row, padding included

  bool Empty() const { return bits == nullptr || width <= 0 || height <= 0; }  // no pixels
  bool Inside(int x, int y) const { return !Empty() && x >= 0 && y >= 0 && x < width && y < height; }
  size_t Size() const { return Empty() ? 0 : size_t(stride) * size_t(height); }  // bytes, padding included
  unsigned char* Row(int y) const { return bits + size_t(height - 1 - y) * size_t(stride); }  // image row y; unchecked
  unsigned char* At(int x, int y) const { return Row(y) + x; }  // pixel (x, y); unchecked
};

// Row length of an 8-bit bitmap of that width: the width rounded up to a multiple of 4.
inline int StrideFor(int width) { return width <= 0 ? 0 : int((unsigned(width) + 3u) & ~3u); }

// Fills a rectangle. An origin outside the bitmap moves to 0 (not clipped); the extents are
// then cut at the right and bottom edges; nothing happens for extents <= 0.
void FillBlock(const PixelBuffer& px, int x, int y, int cx, int cy, unsigned char index);

// Copies the cx x cy block of src at (xSrc, ySrc) to dst at (xDest, yDest). An extent of 0
// means up to src's edge; extents are cut to both bitmaps. Source bytes equal to a nonzero
// transparent index are skipped. The same buffer as source and destination copies as if the
// source block had been taken first. Origins outside either bitmap are clipped.
void CopyBlock(const PixelBuffer& src, int xSrc, int ySrc, int cx, int cy, const PixelBuffer& dst, int xDest,
               int yDest, unsigned char transparent);

// A raised 3-D border of width n: a one-pixel line in topLeft along row and column n - 1 and
// an n-pixel band in bottomRight along the bottom and right edges, with the index-0 diagonal
// at the bottom-right corner.
void RaiseBorder(const PixelBuffer& px, int n, unsigned char topLeft, unsigned char bottomRight);

// Every byte of the whole buffer (padding included) equal to from becomes to.
void ReplaceIndex(const PixelBuffer& px, int from, unsigned char to);

// Every byte b of the whole buffer (padding included) becomes map[b].
void MapIndices(const PixelBuffer& px, const unsigned char map[256]);

}  // namespace dib
