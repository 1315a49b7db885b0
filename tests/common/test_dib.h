// A small DIB section with its own memory DC and direct access to its pixel values (1, 4, 8, 24
// or 32 bits), shared by the drawing, text and image list tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/graphics/gdi.h"

class TestDib {
 public:
  // Top-down unless bottomUp; colors fill the table of indexed formats.
  TestDib(int width, int height, int bpp = 32, const std::vector<RGBQUAD>& colors = {}, bool bottomUp = false)
      : m_width(width), m_height(height), m_bpp(bpp), m_stride(((width * bpp + 31) / 32) * 4), m_bBottomUp(bottomUp) {
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
    auto* bmi = reinterpret_cast<BITMAPINFO*>(info.data());
    size_t nColors = std::min<size_t>(colors.size(), 256);
    bmi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi->bmiHeader.biWidth = width;
    bmi->bmiHeader.biHeight = bottomUp ? height : -height;
    bmi->bmiHeader.biPlanes = 1;
    bmi->bmiHeader.biBitCount = static_cast<WORD>(bpp);
    bmi->bmiHeader.biCompression = BI_RGB;
    bmi->bmiHeader.biClrUsed = static_cast<DWORD>(nColors);
    if (nColors != 0) std::memcpy(bmi->bmiColors, colors.data(), nColors * sizeof(RGBQUAD));
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(nullptr, bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<BYTE*>(bits);
  }
  ~TestDib() {
    if (m_dc != nullptr) {
      SelectObject(m_dc, m_old);
      DeleteDC(m_dc);
    }
    DeleteObject(m_bitmap);
  }
  TestDib(const TestDib&) = delete;
  TestDib& operator=(const TestDib&) = delete;

  // A memory DC with the bitmap selected, made on first use: until then the bitmap is free to be
  // handed to calls that select it themselves (image lists, icons). It stays selected after.
  HDC dc() const {
    if (m_dc == nullptr) {
      m_dc = CreateCompatibleDC(nullptr);
      m_old = SelectObject(m_dc, m_bitmap);
    }
    return m_dc;
  }
  HBITMAP bitmap() const { return m_bitmap; }
  // True when the bitmap and its DC were made.
  bool ok() const { return m_bitmap != nullptr && m_bits != nullptr && dc() != nullptr; }
  int width() const { return m_width; }
  int height() const { return m_height; }

  // Row y as drawn (row 0 is the top one either way).
  BYTE* Row(int y) const {
    GdiFlush();
    return m_bits + static_cast<size_t>(m_bBottomUp ? m_height - 1 - y : y) * static_cast<size_t>(m_stride);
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
  // Stores v as it stands: for 32 bits all four bytes, the unused top one included.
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
  void Fill(uint32_t v) { FillRect(0, 0, m_width, m_height, v); }
  void FillRect(int left, int top, int right, int bottom, uint32_t v) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) Set(x, y, v);
  }

  // Every pixel's raw value, row by row.
  std::vector<uint32_t> Snapshot() const {
    std::vector<uint32_t> out;
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x) out.push_back(Get(x, y));
    return out;
  }
  // The bounding box of pixels whose raw value differs from background (empty when none).
  RECT InkBox(uint32_t background) const {
    RECT box{m_width, m_height, 0, 0};
    for (int y = 0; y < m_height; ++y) {
      for (int x = 0; x < m_width; ++x) {
        if (Get(x, y) == background) continue;
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
    }
    if (box.left >= box.right) SetRectEmpty(&box);
    return box;
  }
  int Count(uint32_t value) const {
    int n = 0;
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x) n += Get(x, y) == value;
    return n;
  }

 private:
  int m_width;
  int m_height;
  int m_bpp;
  int m_stride;
  bool m_bBottomUp;
  BYTE* m_bits = nullptr;
  HBITMAP m_bitmap = nullptr;
  mutable HDC m_dc = nullptr;
  mutable HGDIOBJ m_old = nullptr;
};
