// A column of equal-size image slots in one top-down DIB section: slot i is rows
// i * cy .. (i + 1) * cy - 1, so slots move and grow by whole rows.
#pragma once

#include <vector>

#include "platform/graphics/gdi_types.h"

namespace px {

class ImageStrip {
 public:
  ImageStrip() = default;
  ~ImageStrip();
  ImageStrip(const ImageStrip&) = delete;
  ImageStrip& operator=(const ImageStrip&) = delete;

  // bitsPerPixel 1, 4, 8, 24 or 32; colors is the color table of the indexed formats.
  bool Create(int cx, int cy, int bitsPerPixel, int capacity, const std::vector<RGBQUAD>& colors);
  // Changes the number of slots, keeping the content of the first ones.
  bool Resize(int capacity);
  // Moves slots i + 1 .. nUsed - 1 up by one.
  void RemoveSlot(int i, int nUsed);
  // Sets every pixel of a slot to 0.
  void ClearSlot(int i);

  HBITMAP Bitmap() const { return m_hbm; }
  BYTE* Row(int slot, int y) const { return m_pBits + (static_cast<size_t>(slot) * m_cy + y) * m_nStride; }
  int Stride() const { return m_nStride; }
  int Capacity() const { return m_nCapacity; }
  int BitsPerPixel() const { return m_nBitsPerPixel; }
  const std::vector<RGBQUAD>& Colors() const { return m_colors; }

 private:
  HBITMAP m_hbm = nullptr;
  BYTE* m_pBits = nullptr;
  int m_cx = 0;
  int m_cy = 0;
  int m_nBitsPerPixel = 32;
  int m_nStride = 0;
  int m_nCapacity = 0;
  std::vector<RGBQUAD> m_colors;
};

// A top-down DIB section (1, 4, 8, 24 or 32 bits; colors for the indexed ones).
HBITMAP CreateTopDownDib(int cx, int rows, int bitsPerPixel, const std::vector<RGBQUAD>& colors, BYTE** ppBits);

// The black and white table of masks.
inline std::vector<RGBQUAD> MaskColors() { return {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}}; }

}  // namespace px
