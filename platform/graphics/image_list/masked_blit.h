// Copies the opaque pixels of a masked image to a DC and leaves the others untouched: the
// rows of the mask are cut into runs of 0 bits, each copied with SRCCOPY. Exact on every
// destination format, indexed ones with any color table included.
#pragma once

#include "platform/graphics/gdi_types.h"

namespace px {

// mask points at the first row of a 1-bit, top-down mask (bit 1: transparent) of at least
// cx by cy pixels with maskStride bytes per row.
BOOL BlitOpaqueRuns(HDC hdcDst, int x, int y, int cx, int cy, HDC hdcSrc, int xSrc, int ySrc, const BYTE* mask,
                    int maskStride);

inline bool MaskBit(const BYTE* row, int x) { return (row[x >> 3] & (0x80 >> (x & 7))) != 0; }
inline void SetMaskBit(BYTE* row, int x, bool on) {
  if (on) {
    row[x >> 3] = static_cast<BYTE>(row[x >> 3] | (0x80 >> (x & 7)));
  } else {
    row[x >> 3] = static_cast<BYTE>(row[x >> 3] & ~(0x80 >> (x & 7)));
  }
}

}  // namespace px
