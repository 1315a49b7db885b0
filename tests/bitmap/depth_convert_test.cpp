/*
 * Checks the conversion of packed bitmap rows to one index per pixel, and of RGB colors to palette
 * indices through a lookup supplied by the caller. The unpacking cases store the same image
 * bottom-up and top-down and expect identical rows. Destinations are often filled with 77 first,
 * so pixels that were not written stand out.
 */
#include "bitmap/depth_convert.h"

#include <gtest/gtest.h>

#include "tests/bitmap/pixel_fixture.h"

using Rows = std::vector<std::vector<int>>;

// Rows are padded to 4 bytes: 33 bits need two words, so 8 bytes, and 3 pixels of 24 bits take 9
// bytes, rounded up to 12.
TEST(DepthConvert, PackedStrideRoundsBitsUpToWholeWords) {
  EXPECT_EQ(dib::PackedStride(5, 1), 4u);
  EXPECT_EQ(dib::PackedStride(33, 1), 8u);
  EXPECT_EQ(dib::PackedStride(9, 4), 8u);
  EXPECT_EQ(dib::PackedStride(5, 8), 8u);
  EXPECT_EQ(dib::PackedStride(3, 24), 12u);
}

TEST(DepthConvert, UnpacksIndexedRowsOfEveryDepthAndOrder) {
  const Rows expected2x3 = {{1, 0, 1}, {0, 1, 1}};
  // 1 bit: image rows top to bottom are 101 and 011.
  const unsigned char oneBitBottomUp[] = {0x60, 0, 0, 0, 0xA0, 0, 0, 0};
  // The leftmost pixel is the highest bit: 0xA0 is 10100000, whose first three bits give 1, 0, 1.
  // The other bits are padding.
  const unsigned char oneBitTopDown[] = {0xA0, 0, 0, 0, 0x60, 0, 0, 0};
  const Rows expected4 = {{0xA, 0x3, 0xF}, {0x0, 0x5, 0x1}};
  // The high half of a byte comes first, so 0x05 0x10 reads 0, 5, 1 and the last half is unused.
  const unsigned char fourBitBottomUp[] = {0x05, 0x10, 0, 0, 0xA3, 0xF0, 0, 0};
  const unsigned char fourBitTopDown[] = {0xA3, 0xF0, 0, 0, 0x05, 0x10, 0, 0};
  const Rows expected8 = {{200, 3, 17}, {0, 255, 1}};
  const unsigned char eightBitBottomUp[] = {0, 255, 1, 0, 200, 3, 17, 0};
  const unsigned char eightBitTopDown[] = {200, 3, 17, 0, 0, 255, 1, 0};
  struct Case {
    const unsigned char* src;
    int bpp;
    bool topDown;
    const Rows* expected;
  } cases[] = {
      {oneBitBottomUp, 1, false, &expected2x3}, {oneBitTopDown, 1, true, &expected2x3},
      {fourBitBottomUp, 4, false, &expected4},  {fourBitTopDown, 4, true, &expected4},
      {eightBitBottomUp, 8, false, &expected8}, {eightBitTopDown, 8, true, &expected8},
  };
  for (const Case& c : cases) {
    PixelFixture dst(3, 2, 77);
    ASSERT_TRUE(dib::UnpackIndices(c.src, 8, 4, c.bpp, c.topDown, dst.px())) << c.bpp << " " << c.topDown;
    EXPECT_EQ(dst.rows(), *c.expected) << c.bpp << " " << c.topDown;
  }
}

TEST(DepthConvert, RejectsOtherDepthsAndShortSources) {
  const unsigned char src[8] = {};
  PixelFixture dst(3, 2, 77);
  EXPECT_FALSE(dib::UnpackIndices(src, 8, 4, 24, false, dst.px()));
  // Seven bytes would hold every pixel, 4 + 3, but the padding of the last row is required too.
  EXPECT_FALSE(dib::UnpackIndices(src, 7, 4, 8, false, dst.px()));   // second row cut short
  EXPECT_FALSE(dib::UnpackIndices(src, 8, 2, 8, false, dst.px()));   // rows shorter than the width
  EXPECT_FALSE(dib::UnpackIndices(nullptr, 8, 4, 8, false, dst.px()));
  // A refused call must leave the destination as it was.
  EXPECT_EQ(dst.rows(), (Rows{{77, 77, 77}, {77, 77, 77}}));
}

TEST(DepthConvert, MapsColorsToNearestIndicesLookingEachColorUpOnce) {
  // These values are 0xRRGGBB, while the lookup receives a COLORREF with red in the low byte, so
  // 0xFF0000 arrives as 0x0000FF and maps to index 1.
  const uint32_t rgb[] = {0xFF0000, 0x00FF00, 0xFF0000, 0x0000FF, 0xFF0000, 0x00FF00};
  PixelFixture dst(3, 2);
  std::vector<uint32_t> asked;
  dib::MapColorsToIndices(rgb, dst.px(), [&](uint32_t colorref) {
    asked.push_back(colorref);
    return (unsigned char)(colorref == 0x0000FF ? 1 : colorref == 0x00FF00 ? 2 : 3);  // red, green, blue
  });
  EXPECT_EQ(dst.rows(), (Rows{{1, 2, 1}, {3, 1, 2}}));
  // Six pixels hold only three distinct colors, and repeats must not call the lookup again, as a
  // nearest-color search can be slow.
  EXPECT_EQ(asked.size(), 3u);
}
