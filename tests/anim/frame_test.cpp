/*
 * Checks how a frame is encoded from a bitmap, drawn back into one and streamed through a buffer.
 * The tests build small bitmaps with the fixture's helpers, encode a rectangle of them with Create
 * or CreateUnmapped, then compare bytes, pixels or sizes. Refusals are tried on a frame that
 * already holds code, so an empty result shows that the old contents were dropped, not just that
 * nothing was added.
 */
#include "anim/frame.h"

#include <gtest/gtest.h>

#include "platform/framework/dc.h"
#include "support/u_buffer.h"
#include "tests/anim/anim_fixture.h"

namespace {

using namespace anim_test;
using Bytes = std::vector<unsigned char>;
using Rows = std::vector<std::vector<unsigned char>>;

// Copies the code out, so the result stays valid after the frame is created again.
Bytes CodeOf(const CFrame& f) { return Bytes(f.GetBits(), f.GetBits() + f.m_nSize); }

TEST(Frame, EncodesInclusiveRectangleBottomRowFirst) {
  CDib dib;
  MakeRows(dib, {{1, 2, 3, 4}, {5, T, T, 8}, {9, 10, 11, 12}});
  CFrame f;
  CRect rect(1, 0, 2, 1);  // inclusive: 2 x 2 pixels
  f.Create(&dib, rect);
  EXPECT_EQ(f.Width(), 2);
  EXPECT_EQ(f.Height(), 2);
  // Pixels 2 and 3 are the top row of the rectangle, yet they end the code: the row below, two
  // transparent pixels, is written first.
  EXPECT_EQ(CodeOf(f), (Bytes{254, 2, 2, 3}));
  // Creating again replaces the earlier code. The unmapped form differs only by one more byte in
  // front.
  f.CreateUnmapped(&dib, rect);
  EXPECT_EQ(CodeOf(f), (Bytes{2, 254, 2, 2, 3}));
  EXPECT_EQ(f.m_nUserData, 0);
}

TEST(Frame, RectanglesOutsideTheBitmapLeaveTheFrameEmpty) {
  CDib dib;
  MakeFilled(dib, 6, 4, 7);
  // Right and bottom are inclusive, so a 6 x 4 bitmap allows at most 5 and 3. The first three
  // rectangles overstep an edge; the last two have right < left and bottom < top.
  const CRect bad[] = {{-1, 0, 2, 2}, {0, 0, 6, 3}, {0, 0, 5, 4}, {3, 0, 2, 3}, {0, 3, 5, 2}};
  for (CRect rect : bad) {
    CFrame f;
    f.Create(&dib);
    ASSERT_NE(f.GetBits(), nullptr);
    f.CreateUnmapped(&dib, rect);
    EXPECT_EQ(f.GetBits(), nullptr);
    EXPECT_EQ(f.Width(), 0);
    EXPECT_EQ(f.m_nSize, 0);
  }
}

// A bitmap made compatible with a 32-bit memory DC has bits, but not 8-bit ones.
TEST(Frame, BitmapsOfAnotherDepthAreRefused) {
  HDC hdc = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 4, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* pvBits = nullptr;
  HBITMAP hSection = CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &pvBits, nullptr, 0);
  ASSERT_NE(hSection, nullptr);
  // A new memory DC holds a 1 x 1 monochrome bitmap, and compatible bitmaps take their depth from
  // the selected one. Without this step the bitmap below would not be 32-bit.
  HGDIOBJ hOld = SelectObject(hdc, hSection);
  CDC dc;
  dc.Attach(hdc);
  CDib deep;
  ASSERT_TRUE(deep.CreateCompatibleBitmap(&dc, 4, 2));
  ASSERT_NE(deep.GetBits(), nullptr);
  // The handle is released and deleted by hand below; left attached, the CDC destructor would
  // delete it too.
  dc.Detach();
  SelectObject(hdc, hOld);
  DeleteObject(hSection);
  DeleteDC(hdc);

  CDib dib;
  MakeFilled(dib, 4, 2, 7);
  for (bool unmapped : {false, true}) {
    CFrame f;
    unmapped ? f.CreateUnmapped(&dib) : f.Create(&dib);
    ASSERT_NE(f.GetBits(), nullptr);
    unmapped ? f.CreateUnmapped(&deep) : f.Create(&deep);
    EXPECT_EQ(f.GetBits(), nullptr) << unmapped;
    EXPECT_EQ(f.Width(), 0) << unmapped;
  }
  // 4 pixels x 4 bytes x 2 rows = 32 bytes.
  const Bytes before(deep.GetBits(), deep.GetBits() + 4 * 4 * 2);
  CFrame f;
  f.CreateUnmapped(&dib);
  f.Draw(&deep, CPoint(0, 0), 0, nullptr);  // nothing drawn into pixels of another layout
  EXPECT_EQ(Bytes(deep.GetBits(), deep.GetBits() + 4 * 4 * 2), before);
}

TEST(Frame, DrawIntoBitmapKeepsTransparentPixelsAndMirrors) {
  CDib src;
  Rows rows = {{1, T, 3}, {T, 5, 6}};
  MakeRows(src, rows);
  for (int flip = 0; flip < 2; ++flip) {
    CFrame f;
    f.CreateUnmapped(&src);
    CDib target;
    MakeFilled(target, 5, 3, 9);
    f.Draw(&target, CPoint(1, 1), flip, nullptr);
    Rows want = {{9, 9, 9, 9, 9}, {9, 1, 9, 3, 9}, {9, 9, 5, 6, 9}};
    // Mirroring happens inside the frame's own width and keeps its position: column c lands at 1 +
    // 2 - c, so 1 T 3 becomes 3 T 1.
    if (flip) want = {{9, 9, 9, 9, 9}, {9, 3, 9, 1, 9}, {9, 6, 5, 9, 9}};
    EXPECT_EQ(RowsOf(target), want) << "flip " << flip;
  }
}

TEST(Frame, MapsThatMakePixelsTransparent) {
  CDib src;
  MakeRows(src, {{1, 2, 1, T}});
  CFrame f;
  f.Create(&src);
  unsigned char map[256];
  for (int i = 0; i < 256; ++i) map[i] = static_cast<unsigned char>(i);
  CDib target;
  MakeFilled(target, 4, 1, 0);
  f.Draw(&target, CPoint(0, 0), 0, map);
  EXPECT_EQ(RowsOf(target), (Rows{{1, 2, 1, 0}}));
  // Transparency is decided after mapping: 1 2 1 T turns into T 40 T T, and just the 40 is drawn.
  map[1] = T;
  map[2] = 40;
  // Cleared again, since undrawn pixels would still show the 1s of the first drawing.
  MakeFilled(target, 4, 1, 0);
  f.Draw(&target, CPoint(0, 0), 0, map);
  EXPECT_EQ(RowsOf(target), (Rows{{0, 40, 0, 0}}));
}

TEST(Frame, WriteReadRoundTrip) {
  CDib src;
  MakeRows(src, {{1, T, T, 4, 5}, {T, 7, 8, T, T}});
  CFrame f;
  f.CreateUnmapped(&src);
  f.m_nUserData = -123;
  CFrame empty;
  empty.m_nUserData = 9;
  CUBuffer buffer;
  buffer << f << empty;
  // The empty frame: 2 + 2 + 4 + 2 bytes, no code.
  EXPECT_EQ(buffer.GetSize(), 10 + f.m_nSize + 10);
  buffer.SeekToBegin();
  // The second frame reads correctly only if the first consumed exactly its own bytes.
  CFrame a, b;
  buffer >> a >> b;
  EXPECT_FALSE(buffer.IsFailed());
  EXPECT_EQ(a.Width(), 5);
  EXPECT_EQ(a.Height(), 2);
  EXPECT_EQ(CodeOf(a), CodeOf(f));
  EXPECT_EQ(a.m_nUserData, -123);
  EXPECT_EQ(b.GetBits(), nullptr);
  EXPECT_EQ(b.m_nSize, 0);
  EXPECT_EQ(b.m_nUserData, 9);
}

TEST(Frame, DamagedSizesLeaveFrameEmptyAndBufferFailed) {
  // Two negative sizes, one larger than the two bytes left, and the largest int.
  for (int size : {-1, -100000, 7, 0x7fffffff}) {
    CUBuffer buffer;
    buffer << static_cast<unsigned short>(3) << static_cast<unsigned short>(2) << size;
    buffer << static_cast<short>(0);  // only two bytes follow
    buffer.SeekToBegin();
    CFrame f;
    CDib src;
    MakeFilled(src, 2, 2, 1);
    f.Create(&src);
    buffer >> f;
    EXPECT_TRUE(buffer.IsFailed()) << size;
    EXPECT_EQ(f.GetBits(), nullptr);
    EXPECT_EQ(f.Width(), 0);
  }
}

}  // namespace
