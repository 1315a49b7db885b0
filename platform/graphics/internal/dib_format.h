// Reading the header of a BITMAPINFO handed in by a caller: size, depth, orientation and colors.
#pragma once

#include <memory>

#include "platform/graphics/internal/channel_masks.h"
#include "platform/graphics/internal/color_table.h"

namespace px {

class DeviceContext;

struct DibFormat {
  int width = 0;
  int height = 0;         // always positive
  bool topDown = false;
  int bitsPerPixel = 0;   // 1, 4, 8, 16, 24 or 32
  int stride = 0;         // DWORD-aligned bytes per row
  DWORD compression = BI_RGB;
  DWORD masks[3] = {0, 0, 0};  // as given with BI_BITFIELDS
  ChannelMasks channels;       // how 16- and 32-bit pixels are packed
  std::shared_ptr<ColorTable> colors;  // indexed formats
  BITMAPINFOHEADER header{};           // normalized copy (biSize 40, biSizeImage filled)
};

// Checks a BITMAPINFO (info, V4 or V5 header; BI_RGB, or BI_BITFIELDS for 16 and 32 bits) and
// reads its color table (DIB_PAL_COLORS through the DC's palette). False for anything else.
bool ReadDibFormat(const BITMAPINFO* pbmi, UINT usage, const DeviceContext* dc, DibFormat* format);

// The channel masks of a 16- or 32-bit header: 5-5-5 or none for BI_RGB, the masks after an
// info header or inside a V4/V5 header for BI_BITFIELDS (raw copies them there). False for
// other compressions and for masks that cannot be used.
bool ReadChannelMasks(const BITMAPINFO* pbmi, ChannelMasks* pChannels, DWORD raw[3]);

}  // namespace px
