/*
 * Moves horizontal runs of pixels between a surface's stored format and an array with one uint32_t
 * per pixel. Reading, writing and filling share one dispatch: 16-bit surfaces and those whose
 * StoresValues() is false go through the channel masks, and the rest are handled by depth, falling
 * back to single-pixel access. Nothing here clips, so the caller must keep x to x + n inside the
 * row and y inside the surface.
 */
#include "platform/graphics/internal/pixel_rows.h"

#include <cstring>

namespace px {

namespace {

// Packed pixels of a surface with channel masks, one after another.
template <typename Stored>
void ReadPacked(const Surface& s, const BYTE* p, int n, uint32_t* values) {
  for (int i = 0; i < n; ++i, p += sizeof(Stored)) {
    Stored v;
    // memcpy reads the pixel without requiring p to be aligned for Stored.
    std::memcpy(&v, p, sizeof v);
    values[i] = s.m_masks.ToRgb(v);
  }
}

template <typename Stored>
void WritePacked(const Surface& s, BYTE* p, int n, const uint32_t* values) {
  for (int i = 0; i < n; ++i, p += sizeof(Stored)) {
    auto v = Stored(s.m_masks.FromRgb(values[i]));
    std::memcpy(p, &v, sizeof v);
  }
}

template <typename Stored>
void FillPacked(const Surface& s, BYTE* p, int n, uint32_t value) {
  // The mask conversion runs once, since every pixel of the run gets the same bits.
  auto v = Stored(s.m_masks.FromRgb(value));
  for (int i = 0; i < n; ++i, p += sizeof(Stored)) std::memcpy(p, &v, sizeof v);
}

}  // namespace

void ReadRow(const Surface& s, int x, int y, int n, uint32_t* values) {
  const BYTE* row = s.Row(y);
  // Tested before StoresValues() because the masked path after it assumes 4 bytes per pixel.
  if (s.m_bpp == 16) return ReadPacked<uint16_t>(s, row + size_t(x) * 2, n, values);
  if (!s.StoresValues()) return ReadPacked<uint32_t>(s, row + size_t(x) * 4, n, values);
  switch (s.m_bpp) {
    case 32: {
      const BYTE* p = row + size_t(x) * 4;
      for (int i = 0; i < n; ++i, p += 4) {
        uint32_t v;
        std::memcpy(&v, p, 4);
        // The unused top byte is cleared, so equal colors compare equal whatever was stored there.
        values[i] = v & 0xFFFFFF;
      }
      break;
    }
    case 24: {
      const BYTE* p = row + size_t(x) * 3;
      // Blue is stored first: the bytes 0x10, 0x20, 0x30 read as 0x302010.
      for (int i = 0; i < n; ++i, p += 3) values[i] = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
      break;
    }
    case 8: {
      const BYTE* p = row + x;
      for (int i = 0; i < n; ++i) values[i] = p[i];
      break;
    }
    default:
      // Remaining depths go through ReadPixel, which takes the pixel's x and not a byte offset
      // into the row.
      for (int i = 0; i < n; ++i) values[i] = ReadPixel(s, x + i, y);
      break;
  }
}

void WriteRow(Surface& s, int x, int y, int n, const uint32_t* values) {
  BYTE* row = s.Row(y);
  if (s.m_bpp == 16) return WritePacked<uint16_t>(s, row + size_t(x) * 2, n, values);
  if (!s.StoresValues()) return WritePacked<uint32_t>(s, row + size_t(x) * 4, n, values);
  switch (s.m_bpp) {
    case 32: {
      BYTE* p = row + size_t(x) * 4;
      for (int i = 0; i < n; ++i, p += 4) {
        // The fourth byte is always written as 0, whatever the value carries above its 24 color
        // bits.
        uint32_t v = values[i] & 0xFFFFFF;
        std::memcpy(p, &v, 4);
      }
      break;
    }
    case 24: {
      BYTE* p = row + size_t(x) * 3;
      for (int i = 0; i < n; ++i, p += 3) {
        // Low byte first, the reverse of the 24-bit case in ReadRow; bits above 23 are dropped.
        p[0] = BYTE(values[i]);
        p[1] = BYTE(values[i] >> 8);
        p[2] = BYTE(values[i] >> 16);
      }
      break;
    }
    case 8: {
      BYTE* p = row + x;
      for (int i = 0; i < n; ++i) p[i] = BYTE(values[i]);
      break;
    }
    default:
      for (int i = 0; i < n; ++i) WritePixel(s, x + i, y, values[i]);
      break;
  }
}

void FillRow(Surface& s, int x, int y, int n, uint32_t value) {
  BYTE* row = s.Row(y);
  if (s.m_bpp == 16) return FillPacked<uint16_t>(s, row + size_t(x) * 2, n, value);
  if (!s.StoresValues()) return FillPacked<uint32_t>(s, row + size_t(x) * 4, n, value);
  switch (s.m_bpp) {
    case 32: {
      uint32_t v = value & 0xFFFFFF;
      auto* p = reinterpret_cast<uint32_t*>(row) + x;  // 32-bit rows are 4-byte aligned
      for (int i = 0; i < n; ++i) p[i] = v;
      break;
    }
    case 8:
      // One pixel is one byte at this depth, so n is also the byte count.
      std::memset(row + x, int(value & 0xFF), size_t(n));
      break;
    // Unlike ReadRow and WriteRow, there is no 24-bit case here, so that depth is also filled
    // pixel by pixel.
    default:
      for (int i = 0; i < n; ++i) WritePixel(s, x + i, y, value);
      break;
  }
}

}  // namespace px
