/*
 * Checks the static CFrame functions that work on whole bitmaps: finding the rectangle around
 * opaque pixels, outlining them, and the two shears that slant a picture. Inputs are small enough
 * to write the expected pixels out in full, with T where no source pixel lands. The shears set the
 * size of their destination themselves, so tests pass an empty CDib, and they must also accept the
 * source as destination.
 */
#include <gtest/gtest.h>

#include "anim/frame.h"
#include "tests/anim/anim_fixture.h"

namespace {

using namespace anim_test;
using Rows = std::vector<std::vector<unsigned char>>;

TEST(FrameTransforms, TransparencyRectHasMarginOfTwoAndThree) {
  CDib dib;
  MakeFilled(dib, 20, 20, T);
  *dib.GetPixelAddress(5, 7) = 1;
  CRect rect;
  CFrame::GetTransparencyRect(&dib, rect);
  // From the pixel at (5, 7): left 5 - 2 = 3, top 7 - 2 = 5, right 5 + 3 = 8, bottom 7 + 3 = 10.
  EXPECT_EQ(rect, CRect(3, 5, 8, 10));
}

TEST(FrameTransforms, TransparencyRectOfClearBitmaps) {
  // With no opaque pixel the result is not a recognizable empty rectangle. A 20 x 10 bitmap gives
  // left 18 and right 3, which is inverted, but 3 x 2 gives (1, 0, 2, 1), which looks like an
  // ordinary one.
  struct Case {
    int w, h;
    CRect want;  // left max(W-2,0), top max(H-2,0), right min(3,W-1), bottom min(3,H-1)
  } cases[] = {{20, 10, {18, 8, 3, 3}}, {1, 1, {0, 0, 0, 0}}, {3, 2, {1, 0, 2, 1}}};
  for (const Case& c : cases) {
    CDib dib;
    MakeFilled(dib, c.w, c.h, T);
    CRect rect;
    CFrame::GetTransparencyRect(&dib, rect);
    EXPECT_EQ(rect, c.want) << c.w << "x" << c.h;
  }
}

TEST(FrameTransforms, OutlineAroundSinglePixel) {
  CDib dib;
  MakeFilled(dib, 20, 20, T);
  *dib.GetPixelAddress(10, 10) = 1;
  // The same margins GetTransparencyRect leaves around a pixel at (10, 10): two before it, three
  // after.
  CRect rect(8, 8, 13, 13);
  CFrame::AddOutline(&dib, rect);
  // The outline reaches two pixels up, down, left and right, never diagonally. The total count of
  // 8 below rules out marks anywhere else.
  const int marks[][2] = {{10, 9}, {10, 8}, {10, 11}, {10, 12}, {9, 10}, {8, 10}, {11, 10}, {12, 10}};
  int n253 = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) n253 += *dib.GetPixelAddress(x, y) == 253;
  EXPECT_EQ(n253, 8);
  for (auto& m : marks) EXPECT_EQ(*dib.GetPixelAddress(m[0], m[1]), 253) << m[0] << "," << m[1];
  EXPECT_EQ(*dib.GetPixelAddress(10, 10), 1);
}

TEST(FrameTransforms, OutlineWithRectangleReachingOutsideWorksOnTheInsidePart) {
  CDib dib;
  MakeFilled(dib, 6, 6, T);
  *dib.GetPixelAddress(0, 0) = 1;
  // The opaque pixel sits in the corner, so its outline would also run off the left and top edges.
  CRect rect(-5, -5, 40, 40);
  CFrame::AddOutline(&dib, rect);  // must not touch memory outside the bitmap
  EXPECT_EQ(*dib.GetPixelAddress(0, 0), 1);
}

TEST(FrameTransforms, SlantLeftFourByFour) {
  CDib src;
  MakeRows(src, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}});
  CDib dest;
  CFrame::SlantLeft(src, dest);
  ASSERT_EQ(dest.Width(), 4);
  ASSERT_EQ(dest.Height(), 6);
  // Columns 0 and 1 move down by two, columns 2 and 3 by one. No column stays in place, so the top
  // row is all T.
  EXPECT_EQ(RowsOf(dest), (Rows{{T, T, T, T},
                                {T, T, 3, 4},
                                {1, 2, 7, 8},
                                {5, 6, 11, 12},
                                {9, 10, 15, 16},
                                {13, 14, T, T}}));
}

TEST(FrameTransforms, SlantLeftOddWidthFollowsColumnRule) {
  CDib src;
  MakeRows(src, {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}});
  CDib dest;
  CFrame::SlantLeft(src, dest);
  // One row is added here, while the 4 x 4 picture gained two.
  ASSERT_EQ(dest.Height(), 3);
  // Shift of column x is 1 - x/2: columns 0,1 down by one, 2,3 stay, 4 moves up (row 0 lost).
  EXPECT_EQ(RowsOf(dest), (Rows{{T, T, 3, 4, 10}, {1, 2, 8, 9, T}, {6, 7, T, T, T}}));
}

TEST(FrameTransforms, SkewRightSizeAndMapping) {
  const int w = 4, h = 6;
  CDib src;
  MakeFilled(src, w, h, 0);
  // Each value names its source: 42 comes from row 4, column 2.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) *src.GetPixelAddress(x, y) = static_cast<unsigned char>(10 * y + x);
  CDib dest;
  CFrame::SkewRight(src, dest);
  ASSERT_EQ(dest.Width(), 2 * w);
  ASSERT_EQ(dest.Height(), 2 * h / 3);
  // Pixels travel in horizontal pairs, 12 13 or 42 43. Source row 0 and the pairs 10 11 and 52 53
  // fall outside and are lost.
  EXPECT_EQ(RowsOf(dest), (Rows{{T, T, T, T, T, T, T, T},
                                {T, T, 12, 13, 22, 23, T, T},
                                {20, 21, 30, 31, 32, 33, 42, 43},
                                {T, T, 40, 41, 50, 51, T, T}}));
}

// The same bitmap as source and destination gives what a separate destination gives.
TEST(FrameTransforms, ShearsInPlaceMatchShearsIntoAnotherBitmap) {
  using Shear = void (*)(CDib&, CDib&);
  const struct {
    const char* name;
    Shear shear;
  } shears[] = {{"SlantLeft", &CFrame::SlantLeft}, {"SkewRight", &CFrame::SkewRight}};
  // All thirty values differ, so a pixel read after it was overwritten shows up as a mismatch.
  const Rows picture = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}, {16, 17, 18, 19, 20},
                        {21, 22, 23, 24, 25}, {26, 27, 28, 29, 30}};
  for (const auto& s : shears) {
    CDib source, expected;
    MakeRows(source, picture);
    s.shear(source, expected);
    CDib same;
    MakeRows(same, picture);
    // The shear changes the bitmap's size, so it must keep the source pixels until the result is
    // built.
    s.shear(same, same);
    EXPECT_EQ(same.Width(), expected.Width()) << s.name;
    EXPECT_EQ(RowsOf(same), RowsOf(expected)) << s.name;
  }
}

}  // namespace
