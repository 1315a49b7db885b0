/*
 * Holds a column of equal-size slots in one top-down DIB section, so the same pixels can be
 * reached by GDI through the bitmap and by code through row pointers. Create fixes the layout and
 * leaves allocation to Resize, which moves the contents to a new bitmap. Any resize therefore
 * makes earlier bitmap handles and row pointers invalid.
 */
#include "platform/graphics/image_list/image_strip.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/graphics/gdi.h"

namespace px {

HBITMAP CreateTopDownDib(int cx, int rows, int bitsPerPixel, const std::vector<RGBQUAD>& colors, BYTE** ppBits) {
  std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
  auto* bmi = reinterpret_cast<BITMAPINFO*>(info.data());
  bmi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi->bmiHeader.biWidth = cx;
  // A negative height puts the top row first in memory, so rows and slots go up with the address.
  bmi->bmiHeader.biHeight = -rows;
  bmi->bmiHeader.biPlanes = 1;
  bmi->bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
  bmi->bmiHeader.biCompression = BI_RGB;
  if (bitsPerPixel <= 8) {
    // Never more entries than the depth can index, such as 16 for 4 bits.
    size_t n = std::min(colors.size(), static_cast<size_t>(1) << bitsPerPixel);
    bmi->bmiHeader.biClrUsed = static_cast<DWORD>(n);
    std::memcpy(bmi->bmiColors, colors.data(), n * sizeof(RGBQUAD));
  }
  void* bits = nullptr;
  HBITMAP hbm = CreateDIBSection(nullptr, bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  *ppBits = static_cast<BYTE*>(bits);
  return hbm;
}

ImageStrip::~ImageStrip() {
  if (m_hbm != nullptr) DeleteObject(m_hbm);
}

bool ImageStrip::Create(int cx, int cy, int bitsPerPixel, int capacity, const std::vector<RGBQUAD>& colors) {
  m_cx = cx;
  m_cy = cy;
  m_nBitsPerPixel = bitsPerPixel;
  // Rows are rounded up to 4 bytes: 10 pixels of 24 bits are 240 bits, or 30 bytes, and take 32.
  m_nStride = ((cx * bitsPerPixel + 31) / 32) * 4;
  m_colors = colors;
  // With a capacity of 0, Resize keeps nothing of an earlier bitmap, whose layout may differ.
  m_nCapacity = 0;
  return Resize(capacity);
}

bool ImageStrip::Resize(int capacity) {
  capacity = std::max(capacity, 1);  // a DIB needs at least one row
  int64_t rows = static_cast<int64_t>(capacity) * m_cy;
  // Computed in 64 bits, so that large sizes are refused here instead of overflowing.
  if (rows > INT32_MAX || rows * m_nStride > (static_cast<int64_t>(1) << 31)) return false;
  BYTE* pBits = nullptr;
  HBITMAP hbm = CreateTopDownDib(m_cx, static_cast<int>(rows), m_nBitsPerPixel, m_colors, &pBits);
  if (hbm == nullptr || pBits == nullptr) {
    if (hbm != nullptr) DeleteObject(hbm);
    return false;
  }
  GdiFlush();
  size_t bytes = static_cast<size_t>(rows) * m_nStride;
  std::memset(pBits, 0, bytes);
  // The old bitmap is touched only once the new one exists, so a failed resize loses nothing.
  if (m_hbm != nullptr) {
    size_t keep = static_cast<size_t>(std::min(capacity, m_nCapacity)) * m_cy * m_nStride;
    std::memcpy(pBits, m_pBits, keep);
    DeleteObject(m_hbm);
  }
  m_hbm = hbm;
  m_pBits = pBits;
  m_nCapacity = capacity;
  return true;
}

void ImageStrip::RemoveSlot(int i, int nUsed) {
  if (i < 0 || i >= nUsed || nUsed > m_nCapacity) return;
  GdiFlush();
  size_t slotBytes = static_cast<size_t>(m_cy) * m_nStride;
  // Source and target overlap, hence memmove. Removing slot 1 of 5 moves 3 slots down; removing
  // the last moves none.
  std::memmove(Row(i, 0), Row(i + 1, 0), static_cast<size_t>(nUsed - 1 - i) * slotBytes);
  std::memset(Row(nUsed - 1, 0), 0, slotBytes);
}

void ImageStrip::ClearSlot(int i) {
  if (i < 0 || i >= m_nCapacity) return;
  GdiFlush();
  std::memset(Row(i, 0), 0, static_cast<size_t>(m_cy) * m_nStride);
}

}  // namespace px
