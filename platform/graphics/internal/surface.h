// A pixel buffer that DCs draw on: DIB sections, device bitmaps and the screen all use it.
// Rows are addressed top-down whatever the memory order; 32-bit pixels are 0x00RRGGBB,
// 24-bit pixels are B, G, R bytes, indexed pixels sit most significant bits first. 16-bit
// pixels, and 32-bit ones with other masks, are packed by the surface's channel masks; their
// values, as read and written here, are 0x00RRGGBB like those of other true-color surfaces.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/graphics/internal/channel_masks.h"
#include "platform/graphics/internal/color_table.h"

namespace px {

class Surface {
 public:
  // Allocates zeroed pixels; rows aligned to strideAlign bytes (4 for DIBs). Null when the
  // size is not a supported format or too large to allocate. masks: for 16 and 32 bits
  // (16 bits without masks are 5-5-5).
  static std::shared_ptr<Surface> Create(int width, int height, int bitsPerPixel, bool topDown, int strideAlign,
                                         std::shared_ptr<ColorTable> colors, ChannelMasks masks = {});
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  static int StrideFor(int width, int bitsPerPixel, int align) {
    int64_t bytes = (int64_t(width) * bitsPerPixel + 7) / 8;
    return int((bytes + align - 1) / align * align);
  }

  BYTE* Row(int y) const { return m_bits + (m_bTopDown ? y : m_height - 1 - y) * ptrdiff_t(m_stride); }
  bool Indexed() const { return m_bpp <= 8; }
  // A monochrome device bitmap: 1 bit without a color table (0 black, 1 white); converted to
  // and from color through the DC's text and background colors.
  bool Monochrome() const { return m_bpp == 1 && !m_colors; }
  // The color of a pixel value (0x00RRGGBB).
  uint32_t ValueToRgb(uint32_t value) const;
  // The pixel value nearest to a color.
  uint32_t RgbToValue(uint32_t rgb) const;
  uint32_t ValueMask() const { return m_bpp >= 16 ? 0xFFFFFFu : (1u << m_bpp) - 1; }
  // The memory holds pixel values as they are (no channel masks to apply).
  bool StoresValues() const { return m_masks.IsPlain(); }

  int m_width = 0;
  int m_height = 0;
  int m_bpp = 0;
  int m_stride = 0;
  bool m_bTopDown = true;
  BYTE* m_bits = nullptr;                // owned, m_stride * m_height bytes
  std::shared_ptr<ColorTable> m_colors;  // indexed surfaces except monochrome device bitmaps
  ChannelMasks m_masks;                  // 16-bit surfaces and 32-bit ones not 8-8-8
  bool m_bScreen = false;                // drawing here marks the screen's dirty rectangle

 private:
  Surface() = default;
};

// Reads and writes single pixel values (no clipping: callers pass coordinates inside).
uint32_t ReadPixel(const Surface& s, int x, int y);
void WritePixel(Surface& s, int x, int y, uint32_t value);

}  // namespace px
