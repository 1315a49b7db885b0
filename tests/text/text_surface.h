// A memory DC on a small top-down DIB (32-bit, or 8-bit with a given table) for text tests,
// with helpers to look at its pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/graphics/gdi.h"

// Gives text tests a bitmap they can draw on through GDI and read directly from memory. The
// constructor creates the DIB section and selects it into its own memory DC; the pixel helpers
// then work on the section's bits, and the destructor undoes the selection before it frees
// anything. Callers check ok() before they draw or read. The free functions below create and
// measure fonts and let gtest compare and print RECTs.
class TextSurface {
 public:
  TextSurface(int width, int height, int bitsPerPixel = 32, const std::vector<RGBQUAD>& colors = {})
      : m_width(width), m_height(height), m_bpp(bitsPerPixel) {
    // Room for the header and a full table of 256 colors, which is also the most that colors may
    // hold.
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
    auto* bmi = reinterpret_cast<BITMAPINFO*>(info.data());
    bmi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi->bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so row 0 in memory is the top row.
    bmi->bmiHeader.biHeight = -height;
    bmi->bmiHeader.biPlanes = 1;
    bmi->bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
    bmi->bmiHeader.biClrUsed = static_cast<DWORD>(colors.size());
    if (!colors.empty()) std::memcpy(bmi->bmiColors, colors.data(), colors.size() * sizeof(RGBQUAD));
    void* bits = nullptr;
    m_hbm = CreateDIBSection(nullptr, bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The bits belong to the bitmap and go away with it.
    m_bits = static_cast<BYTE*>(bits);
    m_hdc = CreateCompatibleDC(nullptr);
    m_old = SelectObject(m_hdc, m_hbm);
    // DIB rows are padded to 4 bytes: 30 pixels of 8 bits are 240 bits, which gives 8 * 4 = 32
    // bytes.
    m_stride = ((width * bitsPerPixel + 31) / 32) * 4;
  }
  ~TextSurface() {
    SelectObject(m_hdc, m_old);
    DeleteDC(m_hdc);
    DeleteObject(m_hbm);
  }
  // A copy would delete the same handles a second time.
  TextSurface(const TextSurface&) = delete;
  TextSurface& operator=(const TextSurface&) = delete;

  HDC dc() const { return m_hdc; }
  bool ok() const { return m_hbm != nullptr && m_bits != nullptr && m_hdc != nullptr; }
  int width() const { return m_width; }
  int height() const { return m_height; }

  // The raw value of a pixel: 0x00RRGGBB for 32-bit, the index for 8-bit.
  DWORD Raw(int x, int y) const {
    // GDI may batch drawing calls, so they are flushed before the memory is read.
    GdiFlush();
    const BYTE* row = m_bits + static_cast<size_t>(y) * m_stride;
    if (m_bpp == 32) return reinterpret_cast<const DWORD*>(row)[x] & 0xFFFFFF;
    return row[x];
  }
  // Sets each byte, not each pixel: 0xFF is white at 32 bits but index 255 at 8 bits.
  void Fill(BYTE value) {
    GdiFlush();
    std::memset(m_bits, value, static_cast<size_t>(m_stride) * m_height);
  }
  std::vector<DWORD> Snapshot() const {
    std::vector<DWORD> out;
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x) out.push_back(Raw(x, y));
    return out;
  }
  // The bounding box of pixels whose raw value differs from background (empty when none).
  RECT InkBox(DWORD background) const {
    // Starts inside out, so that the first differing pixel sets all four edges. Right and bottom
    // are exclusive: a lone pixel at (3, 5) gives {3, 5, 4, 6}.
    RECT box{m_width, m_height, 0, 0};
    for (int y = 0; y < m_height; ++y) {
      for (int x = 0; x < m_width; ++x) {
        if (Raw(x, y) == background) continue;
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
    }
    if (box.left >= box.right) SetRectEmpty(&box);
    return box;
  }
  int Count(DWORD value) const {
    int n = 0;
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x) n += Raw(x, y) == value;
    return n;
  }

 private:
  int m_width;
  int m_height;
  int m_bpp;
  int m_stride = 0;
  HBITMAP m_hbm = nullptr;
  BYTE* m_bits = nullptr;
  HDC m_hdc = nullptr;
  HGDIOBJ m_old = nullptr;
};

inline HFONT MakeFont(LONG height, const char* face = "MS Sans Serif", LONG weight = FW_NORMAL) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  // Copies one character less than the field holds; the zeroed struct supplies the terminator.
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

inline SIZE Extent(HDC hdc, const char* text) {
  SIZE size{-1, -1};
  EXPECT_TRUE(GetTextExtentPoint32(hdc, text, static_cast<int>(std::strlen(text)), &size));
  return size;
}

inline bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }
inline std::ostream& operator<<(std::ostream& os, const RECT& r) {
  return os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}
