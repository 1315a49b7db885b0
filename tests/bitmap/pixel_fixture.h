// A small 8-bit bottom-up buffer built from rows written top to bottom, for pixel tests.
#pragma once

#include <string>
#include <vector>

#include "bitmap/pixel_buffer.h"

class PixelFixture {
 public:
  PixelFixture(int width, int height, unsigned char fill = 0)
      : m_bytes(size_t(dib::StrideFor(width)) * height, fill),
        m_px{m_bytes.data(), width, height, dib::StrideFor(width)} {}
  // Rows top to bottom; every row has the same length.
  explicit PixelFixture(const std::vector<std::vector<int>>& rows)
      : PixelFixture(int(rows.at(0).size()), int(rows.size())) {
    for (int y = 0; y < m_px.height; ++y)
      for (int x = 0; x < m_px.width; ++x) *m_px.At(x, y) = (unsigned char)rows[y][x];
  }
  PixelFixture(const PixelFixture&) = delete;

  const dib::PixelBuffer& px() const { return m_px; }
  std::vector<unsigned char>& bytes() { return m_bytes; }
  int at(int x, int y) const { return *m_px.At(x, y); }
  std::vector<std::vector<int>> rows() const {
    std::vector<std::vector<int>> out(m_px.height, std::vector<int>(m_px.width));
    for (int y = 0; y < m_px.height; ++y)
      for (int x = 0; x < m_px.width; ++x) out[y][x] = at(x, y);
    return out;
  }

 private:
  std::vector<unsigned char> m_bytes;
  dib::PixelBuffer m_px;
};
