/*
 * Turns packed index rows or 32-bit colors into 8-bit indices written through a PixelBuffer.
 * UnpackIndices checks depth and size before its first write, while MapColorsToIndices leaves the
 * choice of index to its callback.
 */
#include "bitmap/depth_convert.h"

#include <cstring>
#include <unordered_map>

namespace dib {

size_t PackedStride(int width, int bitsPerPixel) {
  if (width <= 0 || bitsPerPixel <= 0) return 0;
  // At 1 bit, 33 pixels need two 32-bit units, so 8 bytes.
  return ((size_t(width) * size_t(bitsPerPixel) + 31) / 32) * 4;
}

bool UnpackIndices(const unsigned char* src, size_t srcSize, size_t srcStride, int bitsPerPixel, bool topDown,
                   const PixelBuffer& dst) {
  if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8) return false;
  if (dst.Empty() || src == nullptr) return false;
  // For a positive width the minimum is at least 4, so the division below never sees a zero
  // stride.
  if (srcStride < PackedStride(dst.width, bitsPerPixel)) return false;
  if (srcSize / srcStride < size_t(dst.height)) return false;

  for (int y = 0; y < dst.height; ++y) {
    // Image row y: top-down sources store it y rows from the start, bottom-up ones from the end.
    const size_t srcRow = topDown ? size_t(y) : size_t(dst.height - 1 - y);
    const unsigned char* s = src + srcRow * srcStride;
    unsigned char* d = dst.Row(y);
    switch (bitsPerPixel) {
      case 8:
        std::memcpy(d, s, size_t(dst.width));
        break;
      case 4:
        // The high nibble is the left pixel: 0xA3 gives 10, then 3.
        for (int x = 0; x < dst.width; ++x) d[x] = (x & 1) ? (s[x >> 1] & 0x0F) : (s[x >> 1] >> 4);
        break;
      case 1:
        for (int x = 0; x < dst.width; ++x) d[x] = (s[x >> 3] >> (7 - (x & 7))) & 1;
        break;
    }
  }
  return true;
}

void MapColorsToIndices(const uint32_t* rgb, const PixelBuffer& dst,
                        const std::function<unsigned char(uint32_t)>& nearest) {
  if (dst.Empty() || rgb == nullptr) return;
  // Lives for one call, so indices from an earlier palette are not reused.
  std::unordered_map<uint32_t, unsigned char> cache;
  for (int y = 0; y < dst.height; ++y) {
    const uint32_t* s = rgb + size_t(y) * size_t(dst.width);
    unsigned char* d = dst.Row(y);
    for (int x = 0; x < dst.width; ++x) {
      const uint32_t px = s[x] & 0x00FFFFFF;
      auto it = cache.find(px);
      if (it == cache.end()) {
        // Swaps red and blue: 0x112233 becomes 0x332211.
        const uint32_t colorref = ((px >> 16) & 0xFF) | (px & 0xFF00) | ((px & 0xFF) << 16);
        it = cache.emplace(px, nearest(colorref)).first;
      }
      d[x] = it->second;
    }
  }
}

}  // namespace dib
