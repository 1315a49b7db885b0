// The two run-length codes of sprite frames, on plain 8-bit pixel buffers. Index 254 is
// transparent. Rows are stored bottom row first; runs never cross a row end.
//   mapped code:   literal p (p != 254) | 254, n          (n transparent pixels)
//   unmapped code: n, 254 (n transparent) | n, p1 ... pn  (n opaque pixels)
// Runs longer than 255 are split into runs of 255 and a last run of 1 ... 255.
#pragma once

#include <cstddef>
#include <vector>

#include "bitmap/pixel_buffer.h"

namespace anim {

constexpr unsigned char kTransparentIndex = 254;
constexpr unsigned char kOutlineIndex = 253;

enum class FrameCode { Mapped, Unmapped };

// Encodes the cx x cy block of src whose top-left pixel is (left, top). The block must lie
// inside src (callers check); returns the code bytes.
std::vector<unsigned char> EncodeFrame(const dib::PixelBuffer& src, int left, int top, int cx, int cy,
                                       FrameCode code);

// Draws a cx x cy frame code with its top-left corner at (x, y) of dst, mirrored left to
// right when bFlip, through map (mapped code) or unmapped when map is null. Transparent
// pixels, and mapped pixels whose map entry is 254, leave dst untouched. A frame placed at
// |x| >= width, |y| >= height or wholly left of / above dst is not drawn. Damaged code (runs
// that overrun a row, or a code shorter than its rows need) stops the drawing at the damage:
// nothing outside the code or dst is ever touched.
void DecodeFrame(const unsigned char* code, size_t nCodeSize, int cx, int cy, const dib::PixelBuffer& dst, int x,
                 int y, bool bFlip, const unsigned char* map);

}  // namespace anim
