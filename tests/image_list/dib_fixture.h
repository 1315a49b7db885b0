// Small top-down DIB sections for image list and icon tests, with direct pixel access.
#pragma once

#include <cstring>
#include <vector>

#include "platform/graphics/gdi.h"

class Dib {
 public:
  Dib(int width, int height, int bitsPerPixel, const std::vector<RGBQUAD>& colors = {})
      : m_width(width), m_height(height), m_bpp(bitsPerPixel), m_stride(((width * bitsPerPixel + 31) / 32) * 4) {
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
    auto* bmi = reinterpret_cast<BITMAPINFO*>(info.data());
    bmi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi->bmiHeader.biWidth = width;
    bmi->bmiHeader.biHeight = -height;
    bmi->bmiHeader.biPlanes = 1;
    bmi->bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
    bmi->bmiHeader.biClrUsed = static_cast<DWORD>(colors.size());
    if (!colors.empty()) std::memcpy(bmi->bmiColors, colors.data(), colors.size() * sizeof(RGBQUAD));
    void* bits = nullptr;
    m_hbm = CreateDIBSection(nullptr, bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<BYTE*>(bits);
  }
  ~Dib() {
    if (m_hdc != nullptr) {
      SelectObject(m_hdc, m_old);
      DeleteDC(m_hdc);
    }
    DeleteObject(m_hbm);
  }
  Dib(const Dib&) = delete;
  Dib& operator=(const Dib&) = delete;

  HBITMAP bitmap() const { return m_hbm; }
  // A memory DC with the bitmap selected (made on first use; the bitmap stays selected).
  HDC dc() {
    if (m_hdc == nullptr) {
      m_hdc = CreateCompatibleDC(nullptr);
      m_old = SelectObject(m_hdc, m_hbm);
    }
    return m_hdc;
  }
  // 0x00RRGGBB for 32 bits, the index for 8 bits, the bit for 1 bit.
  DWORD Get(int x, int y) const {
    GdiFlush();
    const BYTE* row = m_bits + static_cast<size_t>(y) * m_stride;
    if (m_bpp == 32) return reinterpret_cast<const DWORD*>(row)[x] & 0xFFFFFF;
    if (m_bpp == 8) return row[x];
    return (row[x >> 3] >> (7 - (x & 7))) & 1;
  }
  void Set(int x, int y, DWORD value) {
    GdiFlush();
    BYTE* row = m_bits + static_cast<size_t>(y) * m_stride;
    if (m_bpp == 32) {
      reinterpret_cast<DWORD*>(row)[x] = value;
    } else if (m_bpp == 8) {
      row[x] = static_cast<BYTE>(value);
    } else {
      BYTE bit = static_cast<BYTE>(0x80 >> (x & 7));
      row[x >> 3] = static_cast<BYTE>(value ? (row[x >> 3] | bit) : (row[x >> 3] & ~bit));
    }
  }
  void Fill(DWORD value) {
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x) Set(x, y, value);
  }
  void FillRect(int left, int top, int right, int bottom, DWORD value) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) Set(x, y, value);
  }

 private:
  int m_width;
  int m_height;
  int m_bpp;
  int m_stride;
  HBITMAP m_hbm = nullptr;
  BYTE* m_bits = nullptr;
  HDC m_hdc = nullptr;
  HGDIOBJ m_old = nullptr;
};

constexpr DWORD kRed = 0xFF0000;
constexpr DWORD kGreen = 0x00FF00;
constexpr DWORD kBlue = 0x0000FF;
constexpr DWORD kMagenta = 0xFF00FF;
constexpr DWORD kBlack = 0x000000;
constexpr DWORD kWhite = 0xFFFFFF;
