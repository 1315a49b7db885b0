/*
 * Turns a caller's BITMAPINFO into a checked DibFormat with size, direction, stride, channel masks
 * and, up to 8 bits per pixel, a color table. ReadDibFormat checks the header before it calls
 * ReadChannelMasks, which reads pbmi without a null check of its own. The result is built in a
 * local and moved out last, so a failure leaves the caller's format as it was.
 */
#include "platform/graphics/internal/dib_format.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/graphics/internal/device_context.h"
#include "platform/graphics/internal/palette_object.h"
#include "platform/graphics/internal/surface.h"

namespace px {

bool ReadChannelMasks(const BITMAPINFO* pbmi, ChannelMasks* pChannels, DWORD raw[3]) {
  const BITMAPINFOHEADER& h = pbmi->bmiHeader;
  raw[0] = raw[1] = raw[2] = 0;
  if (h.biCompression == BI_RGB) {
    *pChannels = h.biBitCount == 16 ? ChannelMasks::Rgb555() : ChannelMasks();
    return true;
  }
  // Masks are accepted only for 16 and 32 bits; any other compression, such as run-length
  // encoding, fails here.
  if (h.biCompression != BI_BITFIELDS || (h.biBitCount != 16 && h.biBitCount != 32)) return false;
  // Info headers carry the masks after the header, V4/V5 headers inside it.
  const BYTE* maskBytes = reinterpret_cast<const BYTE*>(pbmi) + sizeof(BITMAPINFOHEADER);
  std::memcpy(raw, maskBytes, 3 * sizeof(DWORD));
  return ChannelMasks::FromMasks(raw, h.biBitCount, pChannels);
}

bool ReadDibFormat(const BITMAPINFO* pbmi, UINT usage, const DeviceContext* dc, DibFormat* format) {
  if (!pbmi || !format) return false;
  const BITMAPINFOHEADER& h = pbmi->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > sizeof(BITMAPV5HEADER)) return false;
  // INT32_MIN is refused because its negation, needed for the height below, doesn't fit an int.
  if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN || h.biPlanes != 1) return false;
  int bpp = h.biBitCount;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
  if (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS) return false;
  const BYTE* afterHeader = reinterpret_cast<const BYTE*>(pbmi) + h.biSize;
  DibFormat f;
  f.width = h.biWidth;
  f.height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  f.topDown = h.biHeight < 0;
  f.bitsPerPixel = bpp;
  f.compression = h.biCompression;
  if (!ReadChannelMasks(pbmi, &f.channels, f.masks)) return false;
  if (h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER)) afterHeader += sizeof f.masks;
  // Caps the image at 2^28 pixels, multiplied in 64 bits so that the check can't overflow:
  // 16384x16384 just passes.
  if (int64_t(f.width) * f.height > (int64_t(1) << 28)) return false;
  f.stride = Surface::StrideFor(f.width, bpp, 4);
  if (bpp <= 8) {
    size_t maxColors = size_t(1) << bpp;
    // Zero means a full table and larger counts are cut to it: at 8 bits, 0 and 300 both give 256
    // entries, while 16 gives 16.
    size_t count = h.biClrUsed ? (h.biClrUsed < maxColors ? h.biClrUsed : maxColors) : maxColors;
    std::vector<RGBQUAD> entries(count);
    if (usage == DIB_RGB_COLORS) {
      std::memcpy(entries.data(), afterHeader, count * sizeof(RGBQUAD));
      for (RGBQUAD& q : entries) q.rgbReserved = 0;
    } else {
      PaletteObject* palette = dc ? dc->Palette() : nullptr;
      // With DIB_PAL_COLORS the table holds 16-bit indices into the DC's palette instead of
      // colors; without a palette the entries become black.
      for (size_t i = 0; i < count; ++i) {
        WORD index;
        std::memcpy(&index, afterHeader + i * sizeof(WORD), sizeof index);
        COLORREF c = palette ? palette->Color(index) : 0;
        entries[i] = RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
      }
    }
    f.colors = std::make_shared<ColorTable>(std::move(entries));
  }
  f.header = h;
  f.header.biSize = sizeof(BITMAPINFOHEADER);
  // For BI_RGB the size is worked out afresh even if the caller gave one; with bit fields a
  // non-zero value is kept.
  if (f.header.biSizeImage == 0 || h.biCompression == BI_RGB) f.header.biSizeImage = DWORD(int64_t(f.stride) * f.height);
  *format = std::move(f);
  return true;
}

}  // namespace px
