// Helpers for CDib tests: palettes, files, BMP images built byte by byte, and a 32-bit
// drawing target whose pixels can be read back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bitmap/dib.h"
#include "platform/framework/dc.h"
#include "platform/framework/palette.h"
#include "platform/graphics/screen.h"
#include "tests/common/temp_folder.h"
#include "tests/common/test_palette.h"

// A 32-bit screen for the tests that need one (device bitmaps, screen DCs).
class ScreenEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_TRUE(PxInitScreen(320, 240, 32)); }
};

// A device context on the whole screen.
class ScreenDC {
 public:
  ScreenDC() { EXPECT_TRUE(m_dc.Attach(PxCreateScreenDC())); }
  CDC* dc() { return &m_dc; }

 private:
  CDC m_dc;
};

using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::TestColor;
using test_support::WriteBytes;

inline void MakePalette(CPalette& palette, int count, COLORREF (*color)(int) = TestColor) {
  ASSERT_TRUE(palette.CreatePalette(test_support::TestPalette(count, color).Log()));
}

inline COLORREF TableColor(const RGBQUAD& q) { return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue); }

// A BMP file as another program would write it: file header, info header, color table of
// colors.size() entries, then the pixel bytes as given.
struct BmpImage {
  int width = 0;
  int height = 0;  // negative: top-down
  int bitCount = 8;
  DWORD compression = BI_RGB;
  std::vector<COLORREF> colors;
  std::vector<unsigned char> pixels;
  DWORD clrUsed = 0;  // 0: the table size is written as 0 when it is full, else its size

  std::vector<unsigned char> Bytes() const {
    std::vector<unsigned char> out;
    auto put16 = [&](unsigned v) { out.push_back(v & 0xFF), out.push_back((v >> 8) & 0xFF); };
    auto put32 = [&](uint32_t v) { put16(v & 0xFFFF), put16(v >> 16); };
    const uint32_t offBits = 14 + 40 + 4 * uint32_t(colors.size());
    put16(0x4D42), put32(offBits + uint32_t(pixels.size())), put16(0), put16(0), put32(offBits);
    put32(40), put32(uint32_t(width)), put32(uint32_t(height)), put16(1), put16(bitCount);
    put32(compression), put32(uint32_t(pixels.size())), put32(2835), put32(2835);
    const bool full = bitCount <= 8 && colors.size() == (1u << bitCount);
    put32(clrUsed ? clrUsed : (full ? 0 : uint32_t(colors.size()))), put32(0);
    for (COLORREF c : colors) out.push_back(GetBValue(c)), out.push_back(GetGValue(c)), out.push_back(GetRValue(c)), out.push_back(0);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
  }
};

// A 32-bit DIB section selected into a memory DC: what the drawing operations draw on.
class DrawTarget {
 public:
  DrawTarget(int width, int height, COLORREF fill) : m_width(width), m_height(height) {
    EXPECT_TRUE(m_dc.CreateCompatibleDC(nullptr));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down: row y at y * width
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    m_hBitmap = CreateDIBSection(m_dc.GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    EXPECT_NE(m_hBitmap, nullptr);
    m_bits = static_cast<uint32_t*>(bits);
    m_hOld = SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) Set(x, y, fill);
  }
  ~DrawTarget() {
    SelectObject(m_dc.GetSafeHdc(), m_hOld);
    DeleteObject(m_hBitmap);
  }
  CDC* dc() { return &m_dc; }
  COLORREF Pixel(int x, int y) const {
    const uint32_t v = m_bits[size_t(y) * m_width + x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }
  void Set(int x, int y, COLORREF c) {
    m_bits[size_t(y) * m_width + x] = (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
  }
  int Width() const { return m_width; }
  int Height() const { return m_height; }

 private:
  CDC m_dc;
  HBITMAP m_hBitmap = nullptr;
  HGDIOBJ m_hOld = nullptr;
  uint32_t* m_bits = nullptr;
  int m_width, m_height;
};
