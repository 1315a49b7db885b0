/*
 * Scans the mask row by row and issues one BitBlt, a single row high, for each run of opaque
 * pixels.
 */
#include "platform/graphics/image_list/masked_blit.h"

#include "platform/graphics/gdi.h"

namespace px {

BOOL BlitOpaqueRuns(HDC hdcDst, int x, int y, int cx, int cy, HDC hdcSrc, int xSrc, int ySrc, const BYTE* mask,
                    int maskStride) {
  BOOL ok = TRUE;
  for (int row = 0; row < cy; ++row) {
    const BYTE* bits = mask + static_cast<size_t>(row) * maskStride;
    int col = 0;
    while (col < cx) {
      while (col < cx && MaskBit(bits, col)) ++col;
      int start = col;
      while (col < cx && !MaskBit(bits, col)) ++col;
      // A row that ends in transparent pixels leaves start equal to cx, so no zero-width copy is
      // issued.
      if (col > start && !BitBlt(hdcDst, x + start, y + row, col - start, 1, hdcSrc, xSrc + start, ySrc + row, SRCCOPY)) {
        ok = FALSE;
      }
    }
  }
  return ok;
}

}  // namespace px
