/*
 * Feeds images made by BuildBmp to px::DecodeBmp and checks the size, depth, row stride, pixels
 * and colour table that come back. Variants lists the cases with their stored bytes and the rows
 * expected from them; one test decodes them all and reads each pixel through PixelAt. Decoded rows
 * lie bottom row first whichever way the file stored them, while expected rows are written top row
 * first. Two more tests look at the colour table and at a run-length image that sets no pixel.
 */
#include "platform/resources/bmp_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/resources/bmp_builder.h"

namespace {

using px::DecodedBitmap;

// Pixel at (x, y), y from the top: the index for indexed images, else 0x00RRGGBB.
uint32_t PixelAt(const DecodedBitmap& image, int x, int y) {
  // Turns a row counted from the top into its place in the buffer: with height 2, y = 0 is stored
  // row 1.
  const uint8_t* row = image.bits.data() + static_cast<size_t>(image.height - 1 - y) * image.stride;
  switch (image.bitsPerPixel) {
    // The leftmost pixel is the highest bit, so 0xA0 gives 1, 0, 1.
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
    // The even pixel is in the high half of the byte: 0x12 gives 1, then 2.
    case 4: return (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
    case 8: return row[x];
    // Bytes are stored blue, green, red; 01 02 03 reads as 0x030201.
    case 24: return row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16);
    default: return row[4 * x] | (row[4 * x + 1] << 8) | (row[4 * x + 2] << 16);
  }
}

struct VariantCase {
  const char* name;
  BmpFields fields;
  bool withFileHeader;
  // Can differ from the depth in fields, since 16-bit images come back as 32-bit.
  int expectedBits;
  // Holds colour table indexes for depths up to 8 and colours above that.
  std::vector<std::vector<uint32_t>> expectedRows;  // top row first
};

const std::vector<uint32_t> kFourColors = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};

std::vector<VariantCase> Variants() {
  std::vector<VariantCase> cases;
  // 1 bit, 3 x 2, bottom-up: the stored first row is the bottom row.
  cases.push_back({"mono_bottom_up",
                   {.width = 3, .height = 2, .bitsPerPixel = 1, .palette = {0x000000, 0xFFFFFF},
                    .pixels = {0xA0, 0, 0, 0, /* top: */ 0x40, 0, 0, 0}},
                   true, 1, {{0, 1, 0}, {1, 0, 1}}});
  // Three pixels fill a byte and a half: 0x12 0x30 gives 1, 2, 3 and the last half byte is unused.
  // Two more bytes pad the row to four.
  cases.push_back({"four_bit_odd_width",
                   {.width = 3, .height = 2, .bitsPerPixel = 4, .colorsUsed = 4, .palette = kFourColors,
                    .pixels = {0x12, 0x30, 0, 0, 0x32, 0x10, 0, 0}},
                   true, 4, {{3, 2, 1}, {1, 2, 3}}});
  // The negative height means that the first stored row is the top one, so the rows are expected
  // in stored order.
  cases.push_back({"eight_bit_top_down",
                   {.width = 3, .height = -2, .bitsPerPixel = 8, .colorsUsed = 4, .palette = kFourColors,
                    .pixels = {1, 2, 3, 0, 3, 0, 1, 0}},
                   true, 8, {{1, 2, 3}, {3, 0, 1}}});
  // Without a file header there is no stored offset to the pixels. They must be found from the
  // sizes before them: 40 bytes of header and two 4-byte colours put them at 48.
  cases.push_back({"packed_dib_without_file_header",
                   {.width = 2, .height = 1, .bitsPerPixel = 8, .colorsUsed = 2, .palette = {0x112233, 0x445566},
                    .pixels = {1, 0, 0, 0}},
                   false, 8, {{1, 0}}});
  // A 12-byte header has no colour count, so 8 bits per pixel mean a full table of 256 entries. At
  // three bytes each they take 768 bytes, and a shorter palette here would shift the pixels into
  // the table.
  cases.push_back({"core_header_eight_bit",
                   {.headerSize = 12, .width = 2, .height = 2, .bitsPerPixel = 8,
                    .palette = std::vector<uint32_t>(256, 0x808080), .pixels = {7, 8, 0, 0, 9, 10, 0, 0}},
                   true, 8, {{9, 10}, {7, 8}}});
  // Three pixels take 9 bytes, and three zero bytes fill the row up to 12. The padding must not be
  // read as a pixel.
  cases.push_back({"rgb24_odd_width_padding",
                   {.width = 3, .height = 2, .bitsPerPixel = 24,
                    .pixels = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0, 0, 0,
                               0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0, 0, 0}},
                   true, 24, {{0x131211, 0x161514, 0x191817}, {0x030201, 0x060504, 0x090807}}});
  cases.push_back({"rgb32",
                   {.width = 2, .height = 1, .bitsPerPixel = 32, .pixels = {0x10, 0x20, 0x30, 0, 0x40, 0x50, 0x60, 0}},
                   true, 32, {{0x302010, 0x605040}}});
  // 16-bit 5-5-5 becomes 32-bit; 5-bit channels widen by repeating their top bits.
  cases.push_back({"rgb16_555_to_32",
                   {.width = 2, .height = 1, .bitsPerPixel = 16, .pixels = {0x00, 0x7C, 0x1F, 0x00}},
                   true, 32, {{0xFF0000, 0x0000FF}}});
  // 5-6-5: 0x8410 widens to 0x84, 0x82, 0x84.
  cases.push_back({"bitfields16_565",
                   {.width = 3, .height = 1, .bitsPerPixel = 16, .compression = BI_BITFIELDS,
                    .masks = {0xF800, 0x07E0, 0x001F}, .pixels = {0xE0, 0x07, 0x10, 0x84, 0xFF, 0xFF, 0, 0}},
                   true, 32, {{0x00FF00, 0x848284, 0xFFFFFF}}});
  // 32-bit masks in another order are converted to 0x00RRGGBB.
  cases.push_back({"bitfields32_swapped",
                   {.width = 1, .height = 1, .bitsPerPixel = 32, .compression = BI_BITFIELDS,
                    .masks = {0x000000FF, 0x0000FF00, 0x00FF0000}, .pixels = {0x11, 0x22, 0x33, 0x00}},
                   true, 32, {{0x112233}}});
  cases.push_back({"v4_header_rgb24",
                   {.headerSize = 108, .width = 1, .height = 2, .bitsPerPixel = 24,
                    .pixels = {0xAA, 0xBB, 0xCC, 0, 0x01, 0x02, 0x03, 0}},
                   true, 24, {{0x030201}, {0xCCBBAA}}});
  cases.push_back({"v5_header_top_down_eight_bit",
                   {.headerSize = 124, .width = 3, .height = -2, .bitsPerPixel = 8, .colorsUsed = 4,
                    .palette = kFourColors, .pixels = {0, 1, 2, 0, 2, 1, 0, 0}},
                   true, 8, {{0, 1, 2}, {2, 1, 0}}});
  // The masks sit inside the larger header here, not after it. The stored value 0x03E0 has all
  // five green bits set, which widen to 0xFF.
  cases.push_back({"v5_header_bitfields16",
                   {.headerSize = 124, .width = 1, .height = 1, .bitsPerPixel = 16, .compression = BI_BITFIELDS,
                    .masks = {0x7C00, 0x03E0, 0x001F, 0}, .pixels = {0xE0, 0x03, 0, 0}},
                   true, 32, {{0x00FF00}}});
  // RLE8, 4 x 3 (bottom row first): a run, an absolute run, end of line, a delta, a run, end
  // of bitmap; untouched pixels stay 0.
  cases.push_back({"rle8_escapes",
                   {.width = 4, .height = 3, .bitsPerPixel = 8, .compression = BI_RLE8, .colorsUsed = 4,
                    .palette = kFourColors,
                    .pixels = {1, 1, 0, 3, 1, 3, 2, 0, 0, 0, 0, 2, 1, 0, 2, 3, 0, 1}},
                   true, 8, {{0, 0, 0, 0}, {0, 3, 3, 0}, {1, 1, 3, 2}}});
  // Runs that go past the end of the row are cut at the row.
  cases.push_back({"rle8_run_clipped_at_row_end",
                   {.width = 3, .height = 2, .bitsPerPixel = 8, .compression = BI_RLE8, .colorsUsed = 4,
                    .palette = kFourColors, .pixels = {5, 2, 1, 3, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1}},
                   true, 8, {{1, 2, 3}, {2, 2, 2}}});
  // RLE4: runs alternate the two nibbles; an odd absolute run; a delta; end of line.
  cases.push_back({"rle4_escapes",
                   {.width = 5, .height = 2, .bitsPerPixel = 4, .compression = BI_RLE4, .colorsUsed = 4,
                    .palette = kFourColors,
                    .pixels = {5, 0x12, 0, 0, 0, 3, 0x32, 0x10, 0, 2, 1, 0, 1, 0x33, 0, 1}},
                   true, 4, {{3, 2, 1, 0, 3}, {1, 2, 1, 2, 1}}});
  return cases;
}

TEST(BmpDecoder, DecodesEveryVariantWithItsPixels) {
  for (const VariantCase& c : Variants()) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> file = BuildBmp(c.fields, c.withFileHeader);
    DecodedBitmap image;
    // The same flag goes to the builder and the decoder, as the two must agree on whether a file
    // header comes first. A failed decode stops the test here, before the image is read.
    ASSERT_EQ(px::DecodeBmp(file.data(), file.size(), c.withFileHeader, &image), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(image.bitsPerPixel, c.expectedBits);
    // Size mismatches stop the test, because the loops below use the decoded size to index
    // expectedRows. The height is expected to be positive even for top-down files.
    ASSERT_EQ(image.height, static_cast<int>(c.expectedRows.size()));
    ASSERT_EQ(image.width, static_cast<int>(c.expectedRows[0].size()));
    EXPECT_EQ(image.stride % 4, 0u);
    // The buffer holds the rows and nothing more: 8-bit rows of 3 pixels have a stride of 4, so
    // two of them make 8 bytes.
    EXPECT_EQ(image.bits.size(), image.stride * image.height);
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        EXPECT_EQ(PixelAt(image, x, y), c.expectedRows[y][x]) << "at " << x << "," << y;
  }
}

TEST(BmpDecoder, KeepsTheFilesColorTable) {
  std::vector<uint8_t> file = BuildBmp({.width = 1, .height = 1, .bitsPerPixel = 8, .colorsUsed = 3,
                                        .palette = {0x102030, 0x405060, 0x708090}, .pixels = {2, 0, 0, 0}});
  DecodedBitmap image;
  ASSERT_EQ(px::DecodeBmp(file.data(), file.size(), true, &image), static_cast<DWORD>(ERROR_SUCCESS));
  // The table keeps the three entries that the file declares and is not filled up to 256.
  ASSERT_EQ(image.colors.size(), 3u);
  // Three different channel values, so a swapped red and blue would show.
  EXPECT_EQ(image.colors[2].rgbRed, 0x70);
  EXPECT_EQ(image.colors[2].rgbGreen, 0x80);
  EXPECT_EQ(image.colors[2].rgbBlue, 0x90);

  // Without a count, the table has 2^bpp entries; core headers store 3-byte entries.
  file = BuildBmp({.headerSize = 12, .width = 1, .height = 1, .bitsPerPixel = 1, .palette = {0x0000FF, 0xABCDEF},
                   .pixels = {0x80, 0, 0, 0}});
  // The image from the first decode is passed in again, so its three colours must be replaced by
  // two, not added to.
  ASSERT_EQ(px::DecodeBmp(file.data(), file.size(), true, &image), static_cast<DWORD>(ERROR_SUCCESS));
  ASSERT_EQ(image.colors.size(), 2u);
  EXPECT_EQ(image.colors[1].rgbRed, 0xAB);
  EXPECT_EQ(image.colors[1].rgbBlue, 0xEF);
}

TEST(BmpDecoder, RunLengthImageWithOnlyEndOfBitmapIsAllZero) {
  // The only stored bytes are the end-of-bitmap escape, so no run writes a pixel.
  std::vector<uint8_t> file = BuildBmp({.width = 200, .height = 200, .bitsPerPixel = 8, .compression = BI_RLE8,
                                        .colorsUsed = 2, .palette = {0, 0xFFFFFF}, .pixels = {0, 1}});
  DecodedBitmap image;
  ASSERT_EQ(px::DecodeBmp(file.data(), file.size(), true, &image), static_cast<DWORD>(ERROR_SUCCESS));
  // Compares the whole buffer of 200 rows, which also checks its size.
  EXPECT_EQ(image.bits, std::vector<BYTE>(image.stride * 200, 0));
}

}  // namespace
