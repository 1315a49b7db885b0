// Painting regions into a 32-bit DIB through a memory DC.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/gdi.h"
#include "tests/common/test_dib.h"

namespace {

// Paints regions into an 8 x 8 bitmap and compares the result as rows of characters. Before each
// test the fixture takes the DC of its bitmap and makes a red brush; the test paints through that
// DC and reads the pixels back with Pixels. GoogleTest builds a new fixture for each test, so
// nothing painted in one is seen in another.
class RegionPaint : public testing::Test {
 protected:
  static constexpr int kSize = 8;

  void SetUp() override {
    ASSERT_TRUE(m_dib.ok());
    m_hdc = m_dib.dc();
    m_hbrRed = CreateSolidBrush(RGB(255, 0, 0));
  }
  void TearDown() override { DeleteObject(m_hbrRed); }
  // '#' where the pixel is red, '.' where it is still black, '?' otherwise.
  std::vector<std::string> Pixels() const {
    std::vector<std::string> rows;
    for (int y = 0; y < kSize; ++y) {
      std::string row;
      for (int x = 0; x < kSize; ++x) {
        // Get gives 0x00RRGGBB, so red reads as 0xFF0000 although RGB(255, 0, 0) itself is
        // 0x0000FF.
        DWORD px = m_dib.Get(x, y);
        row += px == 0xFF0000 ? '#' : px == 0 ? '.' : px == 0xFFFFFF ? 'w' : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }

  TestDib m_dib{kSize, kSize, 32};
  HDC m_hdc = nullptr;
  HBRUSH m_hbrRed = nullptr;
};

TEST_F(RegionPaint, FillRgnPaintsExactlyTheRegion) {
  POINT l[] = {{1, 1}, {3, 1}, {3, 3}, {6, 3}, {6, 6}, {1, 6}};
  HRGN hrgn = CreatePolygonRgn(l, 6, ALTERNATE);
  EXPECT_TRUE(FillRgn(m_hdc, hrgn, m_hbrRed));
  std::vector<std::string> expected = {"........", ".##.....", ".##.....", ".#####..",
                                       ".#####..", ".#####..", "........", "........"};
  EXPECT_EQ(Pixels(), expected);
  EXPECT_FALSE(FillRgn(m_hdc, hrgn, nullptr));
  DeleteObject(hrgn);
}

TEST_F(RegionPaint, FramePaintsTheBorderOnly) {
  HRGN hrgn = CreateRectRgn(1, 1, 7, 6);
  // 2 is the width of the upright sides and 1 the height of the level ones: columns 1-2 and 5-6
  // and rows 1 and 5 are painted.
  EXPECT_TRUE(FrameRgn(m_hdc, hrgn, m_hbrRed, 2, 1));
  std::vector<std::string> expected = {"........", ".######.", ".##..##.", ".##..##.",
                                       ".##..##.", ".######.", "........", "........"};
  EXPECT_EQ(Pixels(), expected);
  EXPECT_FALSE(FrameRgn(m_hdc, hrgn, m_hbrRed, 0, 1));
  DeleteObject(hrgn);
}

TEST_F(RegionPaint, PaintUsesTheSelectedBrushAndInvertFlipsPixels) {
  HRGN hrgn = CreateRectRgn(0, 0, 2, 2);
  HGDIOBJ old = SelectObject(m_hdc, m_hbrRed);
  EXPECT_TRUE(PaintRgn(m_hdc, hrgn));
  // The old brush goes back so that the red one is no longer selected when TearDown deletes it.
  SelectObject(m_hdc, old);
  HRGN right = CreateRectRgn(1, 0, 3, 1);
  EXPECT_TRUE(InvertRgn(m_hdc, right));
  std::vector<std::string> rows = Pixels();
  EXPECT_EQ(rows[0], "#?w.....");  // red inverted is cyan ('?'), black inverted is white
  // '?' stands for many colours, so the exact inverted value is checked too.
  EXPECT_EQ(m_dib.Get(1, 0), 0x00FFFFu);
  EXPECT_EQ(rows[1], "##......");

  // Offset moves where the region paints.
  OffsetRgn(hrgn, 5, 5);
  FillRgn(m_hdc, hrgn, m_hbrRed);
  EXPECT_EQ(Pixels()[6], ".....##.");
  DeleteObject(hrgn);
  DeleteObject(right);
}

}  // namespace
