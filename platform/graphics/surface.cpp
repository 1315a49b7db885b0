/*
 * Allocates pixel buffers of 1 to 32 bits per pixel and reads and writes single pixels in them.
 * Create checks size and format before it allocates; the destructor frees the buffer. From 16 bits
 * up, ReadPixel and WritePixel exchange 0xRRGGBB colors and convert to the stored layout
 * themselves, while at 8 bits and below they exchange raw indexes. RgbToValue and ValueToRgb
 * translate between colors and those values, so a color goes through RgbToValue before it is
 * written.
 */
#include "platform/graphics/internal/surface.h"

#include <cstdlib>
#include <cstring>

namespace px {

namespace {
constexpr int64_t kMaxSurfaceBytes = int64_t(1) << 30;
}

std::shared_ptr<Surface> Surface::Create(int width, int height, int bitsPerPixel, bool topDown, int strideAlign,
                                         std::shared_ptr<ColorTable> colors, ChannelMasks masks) {
  if (width <= 0 || height <= 0 || width > 0x7FFF * 4 || height > 0x7FFF * 4) return nullptr;
  if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 &&
      bitsPerPixel != 32)
    return nullptr;
  // This default has to come before the next test, which accepts masks at 16 and 32 bits only.
  if (bitsPerPixel == 16 && masks.IsPlain()) masks = ChannelMasks::Rgb555();
  if (!masks.IsPlain() && bitsPerPixel != 16 && bitsPerPixel != 32) return nullptr;
  int stride = StrideFor(width, bitsPerPixel, strideAlign);
  // The product needs 64 bits: 131068 x 131068 pixels at 4 bytes are about 69 billion bytes, far
  // beyond an int.
  int64_t bytes = int64_t(stride) * height;
  if (bytes > kMaxSurfaceBytes) return nullptr;
  void* bits = std::calloc(size_t(bytes), 1);
  if (!bits) return nullptr;
  std::shared_ptr<Surface> s(new Surface());
  s->m_width = width;
  s->m_height = height;
  s->m_bpp = bitsPerPixel;
  s->m_stride = stride;
  s->m_bTopDown = topDown;
  s->m_bits = static_cast<BYTE*>(bits);
  s->m_colors = std::move(colors);
  s->m_masks = masks;
  return s;
}

Surface::~Surface() { std::free(m_bits); }

uint32_t Surface::ValueToRgb(uint32_t value) const {
  if (m_bpp >= 16) return value & 0xFFFFFF;
  // Without a color table the lowest bit alone decides between white and black.
  if (!m_colors) return (value & 1) ? 0xFFFFFF : 0;
  return m_colors->Rgb(value & ValueMask());
}

uint32_t Surface::RgbToValue(uint32_t rgb) const {
  rgb &= 0xFFFFFF;
  if (m_bpp >= 16) return m_masks.IsPlain() ? rgb : m_masks.ToRgb(m_masks.FromRgb(rgb));  // what the pixel can hold
  if (!m_colors) {
    // Black or white, whichever is nearer.
    int r = int(rgb >> 16), g = int((rgb >> 8) & 0xFF), b = int(rgb & 0xFF);
    // Squared distances to both ends: gray 127 gives 48387 to black and 49152 to white, so it
    // turns black; gray 128 gives the reverse and turns white.
    int toBlack = r * r + g * g + b * b;
    int toWhite = (255 - r) * (255 - r) + (255 - g) * (255 - g) + (255 - b) * (255 - b);
    return toWhite < toBlack ? 1 : 0;
  }
  uint32_t index = m_colors->Nearest(rgb);
  return index & ValueMask();
}

uint32_t ReadPixel(const Surface& s, int x, int y) {
  const BYTE* row = s.Row(y);
  switch (s.m_bpp) {
    case 32: {
      uint32_t v;
      std::memcpy(&v, row + x * 4, 4);
      return s.m_masks.IsPlain() ? v & 0xFFFFFF : s.m_masks.ToRgb(v);
    }
    case 24: {
      const BYTE* p = row + x * 3;
      // The bytes lie in memory as blue, green, red.
      return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    }
    case 16: {
      uint16_t v;
      std::memcpy(&v, row + x * 2, 2);
      return s.m_masks.ToRgb(v);
    }
    case 8:
      return row[x];
    case 4:
      // Even x is the high half of the byte: x = 5 reads the low half of byte 2.
      return (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
    default:
      // The leftmost pixel is the top bit: x = 10 is byte 1, shifted right by 5.
      return (row[x >> 3] >> (7 - (x & 7))) & 1;
  }
}

// Pixels of 4 bits and 1 bit share a byte with their neighbours, so those cases read the byte,
// replace their own bits and keep the rest.
void WritePixel(Surface& s, int x, int y, uint32_t value) {
  BYTE* row = s.Row(y);
  switch (s.m_bpp) {
    case 32: {
      uint32_t v = s.m_masks.IsPlain() ? value & 0xFFFFFF : s.m_masks.FromRgb(value);
      std::memcpy(row + x * 4, &v, 4);
      break;
    }
    case 16: {
      auto v = uint16_t(s.m_masks.FromRgb(value));
      std::memcpy(row + x * 2, &v, 2);
      break;
    }
    case 24: {
      BYTE* p = row + x * 3;
      p[0] = BYTE(value);
      p[1] = BYTE(value >> 8);
      p[2] = BYTE(value >> 16);
      break;
    }
    case 8:
      row[x] = BYTE(value);
      break;
    case 4: {
      BYTE& b = row[x >> 1];
      b = (x & 1) ? BYTE((b & 0xF0) | (value & 0x0F)) : BYTE((b & 0x0F) | ((value & 0x0F) << 4));
      break;
    }
    default: {
      BYTE& b = row[x >> 3];
      BYTE bit = BYTE(0x80 >> (x & 7));
      b = (value & 1) ? BYTE(b | bit) : BYTE(b & ~bit);
      break;
    }
  }
}

}  // namespace px
