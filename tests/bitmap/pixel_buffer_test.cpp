/*
 * Pins down the pixel functions of dib byte by byte: row layout, filling, copying, the raised
 * border and index replacement. Most tests build a PixelFixture from rows written top to bottom,
 * call one function on px() and compare rows() with the expected picture. rows() leaves out the
 * padding at the end of each stored row, so tests that care about it read Row(y) or bytes()
 * instead.
 */
#include "bitmap/pixel_buffer.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/bitmap/pixel_fixture.h"

using Rows = std::vector<std::vector<int>>;

TEST(PixelBuffer, StrideRoundsWidthUpToFour) {
  EXPECT_EQ(dib::StrideFor(5), 8);
  EXPECT_EQ(dib::StrideFor(8), 8);
  EXPECT_EQ(dib::StrideFor(1), 4);
  EXPECT_EQ(dib::StrideFor(0), 0);
}

TEST(PixelBuffer, RowsAreStoredBottomUp) {
  PixelFixture f(5, 3);
  // Width 5 gives a stride of 8, so the bottom row 2 starts at byte 0 and the top row 0 at byte
  // 16; column 4 of that row is byte 20.
  EXPECT_EQ(f.px().At(0, 2), f.bytes().data());
  EXPECT_EQ(f.px().At(4, 0), f.bytes().data() + 20);
}

struct FillCase {
  int x, y, cx, cy;
  Rows expected;  // 5 x 3, 1 where filled
};

// An origin equal to the width or height stays where it is and leaves nothing to fill, while x = 6
// in a width of 5 goes back to 0. With INT_MAX extents, origin plus extent does not fit in an int,
// so the cut has to be made without that sum.
TEST(PixelBuffer, FillBlockMovesOutsideOriginsAndCutsExtents) {
  const FillCase cases[] = {
      {3, 0, 10, 2, {{0, 0, 0, 1, 1}, {0, 0, 0, 1, 1}, {0, 0, 0, 0, 0}}},
      {6, 0, 2, 2, {{1, 1, 0, 0, 0}, {1, 1, 0, 0, 0}, {0, 0, 0, 0, 0}}},    // origin past the right edge moves to 0
      {-5, 0, 10, 10, {{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}}},  // not clipped: from column 0
      {1, 2, 2, 5, {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 1, 1, 0, 0}}},
      {5, 3, 4, 4, {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}},    // origin on the far corner: empty
      {1, 1, 0, 2, {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}},
      {1, 1, -3, 2, {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}},
      {2, 0, INT_MAX, INT_MAX, {{0, 0, 1, 1, 1}, {0, 0, 1, 1, 1}, {0, 0, 1, 1, 1}}},
  };
  for (const FillCase& c : cases) {
    PixelFixture f(5, 3);
    dib::FillBlock(f.px(), c.x, c.y, c.cx, c.cy, 1);
    EXPECT_EQ(f.rows(), c.expected) << c.x << "," << c.y << " " << c.cx << "x" << c.cy;
    // The stride is 8, so bytes 5 to 7 of each row are padding, which rows() would not show.
    for (int y = 0; y < 3; ++y)
      for (int pad = 5; pad < 8; ++pad) EXPECT_EQ(f.px().Row(y)[pad], 0) << "padding written";
  }
}

// Extents of 0 mean as much as both buffers hold: 4 x 3 onto 3 x 4 copies 3 x 3, and the last
// destination row keeps its 7s.
TEST(PixelBuffer, CopyBlockWithZeroExtentsCopiesTheOverlap) {
  PixelFixture src({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 1, 2, 3}});
  PixelFixture dst(3, 4, 7);
  dib::CopyBlock(src.px(), 0, 0, 0, 0, dst.px(), 0, 0, 0);
  EXPECT_EQ(dst.rows(), (Rows{{1, 2, 3}, {5, 6, 7}, {9, 1, 2}, {7, 7, 7}}));
}

TEST(PixelBuffer, CopyBlockSkipsTheTransparentIndexButNeverIndexZero) {
  PixelFixture src({{5, 0, 5}, {1, 5, 2}});
  PixelFixture withFive(3, 2, 7), withZero(3, 2, 7);
  dib::CopyBlock(src.px(), 0, 0, 0, 0, withFive.px(), 0, 0, 5);
  EXPECT_EQ(withFive.rows(), (Rows{{7, 0, 7}, {1, 7, 2}}));
  // A transparent index of 0 turns skipping off, so the source's zeros overwrite the 7s too.
  dib::CopyBlock(src.px(), 0, 0, 0, 0, withZero.px(), 0, 0, 0);
  EXPECT_EQ(withZero.rows(), src.rows());
}

TEST(PixelBuffer, CopyBlockPlacesASubBlock) {
  PixelFixture src({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  PixelFixture dst(4, 4, 0);
  // The arguments are source origin, extents, destination and its origin, then the transparent
  // index. The 2 x 2 block at (1,1) holds 5 6 and 8 9 and lands at (2,1).
  dib::CopyBlock(src.px(), 1, 1, 2, 2, dst.px(), 2, 1, 0);
  EXPECT_EQ(dst.rows(), (Rows{{0, 0, 0, 0}, {0, 0, 5, 6}, {0, 0, 8, 9}, {0, 0, 0, 0}}));
}

// Clipping keeps source and destination in step. A destination of (-1,-1) drops the first row and
// column, so the 5 from (1,1) lands at (0,0); a source x of -1 leaves destination column 0
// untouched and puts the 1 in column 1. The INT_MIN and INT_MAX cases would overflow plain int
// arithmetic.
TEST(PixelBuffer, CopyBlockClipsOriginsOutsideEitherBuffer) {
  PixelFixture src({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  struct Case {
    int xSrc, ySrc, cx, cy, xDest, yDest;
    Rows expected;
  } cases[] = {
      {0, 0, 3, 3, -1, -1, {{5, 6, 0}, {8, 9, 0}, {0, 0, 0}}},
      {-1, 0, 3, 1, 0, 0, {{0, 1, 2}, {0, 0, 0}, {0, 0, 0}}},
      {0, 0, 0, 0, 2, 2, {{0, 0, 0}, {0, 0, 0}, {0, 0, 1}}},
      {3, 0, 0, 0, 0, 0, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      {0, 0, 0, 0, 3, 0, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      {0, 0, INT_MAX, INT_MAX, INT_MIN, 0, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      {INT_MAX, INT_MAX, 0, 0, 0, 0, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    PixelFixture dst(3, 3, 0);
    dib::CopyBlock(src.px(), c.xSrc, c.ySrc, c.cx, c.cy, dst.px(), c.xDest, c.yDest, 0);
    EXPECT_EQ(dst.rows(), c.expected) << c.xSrc << "," << c.ySrc << " -> " << c.xDest << "," << c.yDest;
  }
}

// The two copies overlap in opposite directions, so no single fixed row order passes both. Going
// top to bottom, the first would overwrite 5 6 7 in row 1 before reading it for row 2.
TEST(PixelBuffer, CopyBlockWithinOneBufferActsAsIfTheSourceWereCopiedFirst) {
  PixelFixture f({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 1, 2, 3}});
  dib::CopyBlock(f.px(), 0, 0, 3, 2, f.px(), 1, 1, 0);  // down-right overlap
  EXPECT_EQ(f.rows(), (Rows{{1, 2, 3, 4}, {5, 1, 2, 3}, {9, 5, 6, 7}}));
  PixelFixture g({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 1, 2, 3}});
  dib::CopyBlock(g.px(), 1, 1, 3, 2, g.px(), 0, 0, 6);  // up-left overlap, 6 transparent
  EXPECT_EQ(g.rows(), (Rows{{1, 7, 8, 4}, {1, 2, 3, 8}, {9, 1, 2, 3}}));
}

// The pattern is not a plain frame: the top row and left column keep the fill between their ends,
// and index 0, neither L nor D, stands at (8,4) and (9,5).
TEST(PixelBuffer, RaiseDrawsTheBorderPattern) {
  constexpr int L = 1, D = 2, o = 7;
  PixelFixture f(10, 6, o);
  dib::RaiseBorder(f.px(), 2, L, D);
  EXPECT_EQ(f.rows(), (Rows{
                          {L, o, o, o, o, o, o, o, o, D},
                          {o, L, L, L, L, L, L, L, D, D},
                          {o, L, o, o, o, o, o, o, D, D},
                          {o, L, o, o, o, o, o, o, D, D},
                          {o, L, D, D, D, D, D, D, 0, D},
                          {L, D, D, D, D, D, D, D, D, 0},
                      }));
}

TEST(PixelBuffer, RaiseOutsideItsLimitsStaysInsideTheBuffer) {
  // Widths from 5 up are more than half the height of 6, so opposite sides meet. For these only
  // the bounds are checked, not the picture; 0 and below must draw nothing.
  for (int n : {0, -3, 5, 9, 10, 40, INT_MAX}) {
    PixelFixture f(10, 6, 7);
    dib::RaiseBorder(f.px(), n, 1, 2);  // the sanitizers check that nothing outside is touched
    for (int y = 0; y < 6; ++y)
      for (int pad = 10; pad < 12; ++pad) EXPECT_EQ(f.px().Row(y)[pad], 7) << "n " << n;
    if (n <= 0) {
      EXPECT_EQ(f.rows(), PixelFixture(10, 6, 7).rows());
    }
  }
  // A single pixel is its own border; the row's padding stays as it was.
  PixelFixture tiny(1, 1, 7);
  dib::RaiseBorder(tiny.px(), 3, 1, 2);
  EXPECT_NE(tiny.at(0, 0), 7);
  for (int pad = 1; pad < 4; ++pad) EXPECT_EQ(tiny.px().Row(0)[pad], 7) << "pad " << pad;
}

TEST(PixelBuffer, ReplaceIndexIncludesPaddingAndIgnoresValuesOutsideTheByteRange) {
  PixelFixture f(5, 2, 7);
  dib::ReplaceIndex(f.px(), 7, 9);
  for (unsigned char b : f.bytes()) EXPECT_EQ(b, 9);
  // Both 265 and -247 become 9 when cut to a byte, so a comparison after such a cast would wrongly
  // turn the buffer to 1.
  dib::ReplaceIndex(f.px(), 9 + 256, 1);
  dib::ReplaceIndex(f.px(), -247, 1);
  for (unsigned char b : f.bytes()) EXPECT_EQ(b, 9);
}

TEST(PixelBuffer, MapIndicesRewritesEveryByte) {
  PixelFixture f(5, 3);
  for (size_t i = 0; i < f.bytes().size(); ++i) f.bytes()[i] = (unsigned char)i;
  unsigned char map[256];
  // This map is its own inverse: a byte mapped twice would come back unchanged and fail the check,
  // as would padding left out. Byte 3 must become 252.
  for (int i = 0; i < 256; ++i) map[i] = (unsigned char)(255 - i);
  dib::MapIndices(f.px(), map);
  for (size_t i = 0; i < f.bytes().size(); ++i) EXPECT_EQ(f.bytes()[i], 255 - i) << i;
}
