// Converts the pixels of images of other layouts into an 8-bit bottom-up pixel buffer:
// 1-, 4- and 8-bit indexed rows (bottom-up or top-down) keep their indices; 32-bit color
// rows are mapped to the nearest index of a palette.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "bitmap/pixel_buffer.h"

namespace dib {

// Row length of an uncompressed image of that width and depth (rows padded to 4 bytes).
size_t PackedStride(int width, int bitsPerPixel);

// Copies the indices of a 1-, 4- or 8-bit image of dst's size from src (srcStride bytes per
// row, srcSize bytes in all) into dst. Returns false, dst untouched, for another depth or a
// source too small for the image.
bool UnpackIndices(const unsigned char* src, size_t srcSize, size_t srcStride, int bitsPerPixel, bool topDown,
                   const PixelBuffer& dst);

// Maps a top-down image of dst's size with 0x00RRGGBB pixels (width pixels per row) to
// indices: nearest(colorref) gives the index for a COLORREF 0x00BBGGRR. Each distinct color
// is looked up once.
void MapColorsToIndices(const uint32_t* rgb, const PixelBuffer& dst, const std::function<unsigned char(uint32_t)>& nearest);

}  // namespace dib
