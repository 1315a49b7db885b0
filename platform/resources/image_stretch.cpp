/*
 * Resizes a decoded image by building a second one and copying, for each target pixel, the source
 * pixel at the proportional position. Pixels travel as raw values, palette indexes or packed
 * colors, so depth and color table carry over unchanged. The caller's image is replaced only at
 * the end; a refused size leaves it as it was.
 */
#include "platform/resources/image_stretch.h"

#include <cstring>

namespace px {
namespace {

uint32_t PixelAt(const DecodedBitmap& image, const BYTE* row, size_t x) {
  switch (image.bitsPerPixel) {
    // The leftmost pixel is the highest bit: x 10 is in byte 1, shifted down by 5.
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    // Even x is the high half of the byte, odd x the low half.
    case 4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
    case 8: return row[x];
    case 24: return row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16);
    default: {
      uint32_t v;
      std::memcpy(&v, row + 4 * x, 4);
      return v;
    }
  }
}

void SetPixelAt(const DecodedBitmap& image, BYTE* row, size_t x, uint32_t v) {
  switch (image.bitsPerPixel) {
    // Clears the pixel's bit before setting it, so its neighbors in the byte survive.
    case 1: row[x >> 3] = static_cast<BYTE>((row[x >> 3] & ~(0x80 >> (x & 7))) | (v << (7 - (x & 7)))); break;
    case 4: {
      int shift = (x & 1) ? 0 : 4;
      row[x >> 1] = static_cast<BYTE>((row[x >> 1] & ~(0x0F << shift)) | (v << shift));
      break;
    }
    case 8: row[x] = static_cast<BYTE>(v); break;
    case 24:
      row[3 * x] = static_cast<BYTE>(v);
      row[3 * x + 1] = static_cast<BYTE>(v >> 8);
      row[3 * x + 2] = static_cast<BYTE>(v >> 16);
      break;
    default: std::memcpy(row + 4 * x, &v, 4); break;
  }
}

}  // namespace

bool StretchImage(DecodedBitmap* pImage, int cx, int cy) {
  if (cx <= 0 || cy <= 0) return false;
  if (cx == pImage->width && cy == pImage->height) return true;
  // Rows are padded to whole 32-bit units: 10 pixels of 24 bits are 240 bits, which gives 8 units
  // or 32 bytes.
  size_t stride = (static_cast<size_t>(cx) * pImage->bitsPerPixel + 31) / 32 * 4;
  if (static_cast<uint64_t>(stride) * static_cast<uint64_t>(cy) > kMaxDecodedBytes) return false;
  DecodedBitmap out;
  out.width = cx;
  out.height = cy;
  out.bitsPerPixel = pImage->bitsPerPixel;
  out.colors = pImage->colors;
  out.stride = stride;
  out.bits.assign(stride * static_cast<size_t>(cy), 0);
  for (size_t y = 0; y < static_cast<size_t>(cy); ++y) {
    // Since y is below cy, the source row stays below the height. From 2 rows to 4, y 0 to 3 read
    // rows 0, 0, 1, 1.
    const BYTE* src = pImage->bits.data() + (y * pImage->height / cy) * pImage->stride;
    BYTE* dst = out.bits.data() + y * stride;
    for (size_t x = 0; x < static_cast<size_t>(cx); ++x)
      SetPixelAt(out, dst, x, PixelAt(*pImage, src, x * pImage->width / cx));
  }
  *pImage = std::move(out);
  return true;
}

}  // namespace px
