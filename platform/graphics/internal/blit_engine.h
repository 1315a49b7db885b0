// The one path every raster operation takes: destination rectangle (surface coordinates)
// clipped by the DC, rows of source, pattern and destination values combined by the rop.
#pragma once

#include "platform/graphics/internal/brush_pattern.h"
#include "platform/graphics/internal/device_context.h"

namespace px {

struct BlitSource {
  const Surface* surface = nullptr;
  uint32_t bkRgb = 0xFFFFFF;  // the source DC's background color (color -> monochrome)
  int xOffset = 0;            // source x = destination x + xOffset (surface coordinates)
  int yOffset = 0;
};

// Applies rop to rcDest ∩ the DC's clip (and the source's extent). src may be null and
// pattern null when the operation does not use them; a null brush pattern draws nothing.
void BlitRect(DeviceContext& dc, const RECT& rcDest, const BlitSource* src, const BrushPattern* pattern, uint8_t rop);

// SRCCOPY of src to rcDest ∩ the DC's clip with an 8-bit cover laid over it: where the
// cover's pixel is not key (any pixel when key > 255) the destination takes that pixel as it
// is, elsewhere the converted source (outside the source's extent: what was there). Only the
// pixels the cover leaves open are converted. The destination and the cover have 8 bits and
// the cover spans rcDest; false, with nothing drawn, otherwise.
bool CaptureUnder(DeviceContext& dc, const RECT& rcDest, const BlitSource& src, const BlitSource& cover, unsigned key);

// Nearest-neighbour stretch of rcSrc (source surface coordinates) onto rcDest; mirrored when
// flipX / flipY.
void StretchRect(DeviceContext& dc, const RECT& rcDest, const Surface& src, uint32_t srcBkRgb, const RECT& rcSrc,
                 bool flipX, bool flipY, const BrushPattern* pattern, uint8_t rop);

// Applies rop to single pixels (surface coordinates) that lie inside the DC's clip.
void PlotPixels(DeviceContext& dc, const POINT* points, size_t count, const BrushPattern& pattern, uint8_t rop);

}  // namespace px
