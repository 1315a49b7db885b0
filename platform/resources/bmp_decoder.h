// Decoder of BMP files and packed DIBs (bitmap resources: a BMP without its 14-byte file
// header) into the pixels and colors of a DIB section, and into a DIB section itself.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/graphics/gdi_types.h"

namespace px {

// A decoded image in the layout of a bottom-up DIB section. Depth is the file's own, except
// that 16-bit images (BI_RGB 5-5-5 or BI_BITFIELDS) and 32-bit images with other masks become
// 32-bit 0x00RRGGBB; RLE8 and RLE4 images keep 8 and 4 bits.
struct DecodedBitmap {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;         // 1, 4, 8, 24 or 32
  std::vector<RGBQUAD> colors;  // the file's color table (at most 2^bpp entries), empty above 8 bits
  size_t stride = 0;            // bytes per row, a multiple of 4
  std::vector<BYTE> bits;       // stride * height bytes, bottom row first
};

// Limits on what a file can make us allocate. Uncompressed images must hold all their rows
// in the file. A run-length image may leave pixels untouched (delta and end-of-bitmap
// escapes), so its size is bounded by its data instead: at most kMaxRlePixels pixels and at
// most kRleExpansion bytes of pixels per byte of run-length data (or kRleMinBudget bytes for
// tiny images).
inline constexpr size_t kMaxRlePixels = size_t{64} << 20;
inline constexpr size_t kRleExpansion = 256;
inline constexpr size_t kRleMinBudget = size_t{64} << 10;
inline constexpr size_t kMaxDecodedBytes = size_t{1} << 30;

// Decodes a BMP file (hasFileHeader) or a packed DIB. Returns ERROR_SUCCESS, or
// ERROR_INVALID_DATA for a malformed or truncated image, ERROR_NOT_SUPPORTED for a valid but
// unsupported kind (JPEG or PNG inside a BMP, 2-bit pixels), ERROR_NOT_ENOUGH_MEMORY.
// Run-length pixels past the end of a row are dropped; a delta or end of line that leaves
// the image ends decoding; data that end inside a command or before the end of the image
// without an end-of-bitmap escape are malformed.
DWORD DecodeBmp(const BYTE* pData, size_t cbData, bool hasFileHeader, DecodedBitmap* pOut);

// A bottom-up DIB section (CreateDIBSection) holding the image; NULL with SetLastError.
HBITMAP CreateDibSectionFromImage(const DecodedBitmap& image);
// A bitmap compatible with the screen (CreateCompatibleBitmap + SetDIBits); NULL with
// SetLastError.
HBITMAP CreateCompatibleBitmapFromImage(const DecodedBitmap& image);

}  // namespace px

#ifndef ERROR_NOT_SUPPORTED
#define ERROR_NOT_SUPPORTED 50
#endif
