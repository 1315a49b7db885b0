// A small DIB section selected into its own memory DC, with direct access to its pixel values.
#pragma once

#include <cstring>
#include <vector>

#include "platform/graphics/gdi.h"

namespace graphics_test {

class TestDib {
 public:
  // Top-down unless bottomUp; colors fill the table of indexed formats.
  TestDib(int width, int height, int bpp, std::vector<RGBQUAD> colors = {}, bool bottomUp = false)
      : m_width(width), m_height(height), m_bpp(bpp) {
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* bmi = reinterpret_cast<BITMAPINFO*>(info.data());
    bmi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi->bmiHeader.biWidth = width;
    bmi->bmiHeader.biHeight = bottomUp ? height : -height;
    bmi->bmiHeader.biPlanes = 1;
    bmi->bmiHeader.biBitCount = WORD(bpp);
    bmi->bmiHeader.biCompression = BI_RGB;
    bmi->bmiHeader.biClrUsed = DWORD(colors.size());
    if (!colors.empty()) std::memcpy(bmi->bmiColors, colors.data(), colors.size() * sizeof(RGBQUAD));
    m_bitmap = CreateDIBSection(nullptr, bmi, DIB_RGB_COLORS, &m_bits, nullptr, 0);
    m_dc = CreateCompatibleDC(nullptr);
    m_old = SelectObject(m_dc, m_bitmap);
    m_stride = ((width * bpp + 31) / 32) * 4;
    m_bBottomUp = bottomUp;
  }
  ~TestDib() {
    SelectObject(m_dc, m_old);
    DeleteDC(m_dc);
    DeleteObject(m_bitmap);
  }
  TestDib(const TestDib&) = delete;
  TestDib& operator=(const TestDib&) = delete;

  HDC dc() const { return m_dc; }
  HBITMAP bitmap() const { return m_bitmap; }
  BYTE* Row(int y) const {
    return static_cast<BYTE*>(m_bits) + size_t(m_bBottomUp ? m_height - 1 - y : y) * size_t(m_stride);
  }
  // Raw pixel value: an index, or 0x00RRGGBB.
  uint32_t Get(int x, int y) const {
    const BYTE* row = Row(y);
    switch (m_bpp) {
      case 32: {
        uint32_t v;
        std::memcpy(&v, row + x * 4, 4);
        return v & 0xFFFFFF;
      }
      case 24:
        return (uint32_t(row[x * 3 + 2]) << 16) | (uint32_t(row[x * 3 + 1]) << 8) | row[x * 3];
      case 8:
        return row[x];
      case 4:
        return (x & 1) ? (row[x / 2] & 0x0F) : (row[x / 2] >> 4);
      default:
        return (row[x / 8] >> (7 - x % 8)) & 1;
    }
  }
  void Set(int x, int y, uint32_t v) {
    BYTE* row = Row(y);
    switch (m_bpp) {
      case 32:
        std::memcpy(row + x * 4, &v, 4);
        break;
      case 24:
        row[x * 3] = BYTE(v);
        row[x * 3 + 1] = BYTE(v >> 8);
        row[x * 3 + 2] = BYTE(v >> 16);
        break;
      case 8:
        row[x] = BYTE(v);
        break;
      case 4:
        row[x / 2] = (x & 1) ? BYTE((row[x / 2] & 0xF0) | (v & 15)) : BYTE((row[x / 2] & 0x0F) | ((v & 15) << 4));
        break;
      default: {
        BYTE bit = BYTE(0x80 >> (x % 8));
        row[x / 8] = (v & 1) ? BYTE(row[x / 8] | bit) : BYTE(row[x / 8] & ~bit);
      }
    }
  }
  void Fill(uint32_t v) {
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x) Set(x, y, v);
  }

 private:
  int m_width, m_height, m_bpp, m_stride = 0;
  bool m_bBottomUp = false;
  void* m_bits = nullptr;
  HBITMAP m_bitmap = nullptr;
  HDC m_dc = nullptr;
  HGDIOBJ m_old = nullptr;
};

inline RGBQUAD Quad(BYTE r, BYTE g, BYTE b) { return RGBQUAD{b, g, r, 0}; }

// 256 distinct gray-ish colors: entry i is (i, 255 - i, i / 2).
inline std::vector<RGBQUAD> DistinctColors(size_t n) {
  std::vector<RGBQUAD> colors;
  for (size_t i = 0; i < n; ++i) colors.push_back(Quad(BYTE(i), BYTE(255 - i), BYTE(i / 2)));
  return colors;
}

}  // namespace graphics_test
