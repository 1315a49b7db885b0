// CDib creation, geometry, copying, saving and loading.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <utility>

#include "platform/resources/resource_table.h"
#include "platform/resources/resources.h"
#include "tests/bitmap/dib_test_support.h"

// Follows a CDib through its life: creation on a palette, copying, emptying, and the way to BMP
// files or resources and back. The tests fill small bitmaps with values that tell their position
// and compare pixels or raw storage, so row order, stride and padding count as part of the result.
// Failures follow two rules: a creation refused for want of a palette leaves the bitmap as it was,
// while an impossible size or a failed load leaves it empty. This registration runs before main,
// so the environment is set up ahead of the first test; googletest owns and deletes the object.
static ::testing::Environment* const screenEnvironment = ::testing::AddGlobalTestEnvironment(new ScreenEnvironment);

namespace {

class DibModel : public ::testing::Test {
 protected:
  void SetUp() override { MakePalette(m_palette, 256); }
  // Some tests set the global palette to m_palette, which ends with the fixture, so the static
  // pointer must not outlast it.
  void TearDown() override { CDib::SetGlobalPalette(nullptr); }
  CPalette m_palette;
};

// Every pixel and padding byte of the bitmap, in storage order.
std::vector<unsigned char> Storage(const CDib& dib) {
  const unsigned char* bits = dib.GetBits();
  return std::vector<unsigned char>(bits, bits + size_t(dib.StorageWidth()) * dib.Height());
}

// For bitmaps up to 10 pixels wide and 25 rows high the values are distinct and start at 1, so a
// misplaced pixel shows, and so does a 0 left by creation. Padding bytes are not touched.
void FillPattern(CDib& dib) {
  for (int y = 0; y < dib.Height(); ++y)
    for (int x = 0; x < dib.Width(); ++x) dib.SetBit(x, y, (unsigned char)(10 * y + x + 1));
}

}  // namespace

TEST_F(DibModel, CreatedBitmapHasTheStrideLayoutAndIsAllZero) {
  CDib dib;
  ASSERT_TRUE(dib.Create(&m_palette, 5, 3));
  EXPECT_EQ(dib.Width(), 5);
  EXPECT_EQ(dib.Height(), 3);
  EXPECT_EQ(dib.StorageWidth(), 8);
  // Rows are stored bottom-up and padded to a multiple of 4 bytes, here from 5 to 8. Row 2, the
  // last, therefore opens the buffer, and pixel (4, 0) lies at 2 * 8 + 4 = 20.
  EXPECT_EQ(dib.GetPixelAddress(0, 2), dib.GetBits());
  EXPECT_EQ(dib.GetPixelAddress(4, 0), dib.GetBits() + 20);
  EXPECT_EQ(dib.m_bm.bmBitsPixel, 8);
  EXPECT_EQ(dib.GetPalette(), &m_palette);
  EXPECT_EQ(Storage(dib), std::vector<unsigned char>(24, 0));

  RGBQUAD* table = dib.GetColorTable();
  ASSERT_NE(table, nullptr);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(TableColor(table[i]), TestColor(i)) << i;
  const BITMAPINFOHEADER& h = dib.m_pBitmapInfo->bmiHeader;
  EXPECT_EQ(h.biSize, 40u);
  EXPECT_EQ(h.biWidth, 5);
  EXPECT_EQ(h.biHeight, 3);
  EXPECT_EQ(h.biBitCount, 8);
}

TEST_F(DibModel, GetRectIsInclusive) {
  CDib dib;
  ASSERT_TRUE(dib.Create(&m_palette, 10, 4));
  // The sevens show that all four sides are written. The result ends at the last pixel, (9, 3), so
  // its Width() is 9 for a bitmap 10 pixels wide, unlike the usual rectangles whose right and
  // bottom edges lie outside.
  CRect rc(7, 7, 7, 7);
  dib.GetRect(&rc);
  EXPECT_EQ(rc, CRect(0, 0, 9, 3));
}

TEST_F(DibModel, CreateWithAShortPaletteLeavesTheRestOfTheTableBlack) {
  CPalette small;
  MakePalette(small, 4);
  CDib dib;
  ASSERT_TRUE(dib.Create(&small, 2, 2));
  const RGBQUAD* table = dib.GetBitmapInfo()->bmiColors;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(TableColor(table[i]), TestColor(i));
  for (int i = 4; i < 256; ++i) EXPECT_EQ(TableColor(table[i]), RGB(0, 0, 0)) << i;
}

TEST_F(DibModel, CreateWithoutAPaletteChangesNothing) {
  CDib dib;
  ASSERT_TRUE(dib.Create(&m_palette, 4, 2));
  dib.SetBit(1, 1, 9);
  CPalette noHandle;
  CDib noPalette;
  // Three ways to have no palette: a null pointer, a palette without a handle, and another bitmap
  // that has none. The cast names the overload, since Create also takes a CDib pointer.
  EXPECT_FALSE(dib.Create(static_cast<CPalette*>(nullptr), 8, 8));
  EXPECT_FALSE(dib.Create(&noHandle, 8, 8));
  EXPECT_FALSE(dib.Create(&noPalette, 8, 8));
  dib = noPalette;
  EXPECT_EQ(dib.Width(), 4);
  unsigned char v = 0;
  EXPECT_TRUE(dib.GetPixel(1, 1, v));
  EXPECT_EQ(v, 9);
  CDib copy(noPalette);
  EXPECT_EQ(copy.GetBits(), nullptr);
  EXPECT_EQ(copy.Width(), 0);
}

TEST_F(DibModel, CreateOfAnImpossibleSizeLeavesItEmptyWithTheHeaderCached) {
  for (const auto& [cx, cy] : {std::pair{0, 3}, std::pair{5, 0}, std::pair{5, -3}, std::pair{-5, 3}}) {
    // The bitmap starts out valid, so the failure is seen to drop the old pixels. The header cache
    // is still filled from the palette, which is why the color table can be read although there is
    // no bitmap behind it.
    CDib dib;
    ASSERT_TRUE(dib.Create(&m_palette, 2, 2));
    EXPECT_FALSE(dib.Create(&m_palette, cx, cy)) << cx << "x" << cy;
    EXPECT_EQ(dib.GetBits(), nullptr);
    EXPECT_EQ(dib.Width(), 0);
    ASSERT_NE(dib.GetColorTable(), nullptr);
    EXPECT_EQ(TableColor(dib.GetColorTable()[9]), TestColor(9));
  }
}

TEST_F(DibModel, DeleteObjectEmptiesButKeepsThePalette) {
  CDib dib;
  ASSERT_TRUE(dib.Create(&m_palette, 4, 2));
  EXPECT_TRUE(dib.DeleteObject());
  EXPECT_EQ(dib.Width(), 0);
  EXPECT_EQ(dib.Height(), 0);
  EXPECT_EQ(dib.GetBits(), nullptr);
  EXPECT_EQ(dib.GetColorTable(), nullptr);
  EXPECT_EQ(dib.GetPalette(), &m_palette);
  EXPECT_FALSE(dib.DeleteObject());
}

TEST_F(DibModel, AssignmentAndCopyConstructionCopyEveryPixel) {
  CDib source;
  ASSERT_TRUE(source.Create(&m_palette, 5, 3));
  FillPattern(source);
  CDib copy(source);
  EXPECT_EQ(copy.GetPalette(), &m_palette);
  EXPECT_NE(copy.GetBits(), source.GetBits());
  EXPECT_EQ(Storage(copy), Storage(source));

  // The target has another width and height, so the assignment must create the bitmap anew and not
  // just copy bytes into the old one.
  CDib target;
  ASSERT_TRUE(target.Create(&m_palette, 2, 9));
  target = source;
  EXPECT_EQ(target.Width(), 5);
  EXPECT_EQ(Storage(target), Storage(source));

  const std::vector<unsigned char> before = Storage(source);
  CDib& self = source;
  source = self;  // no pixel is lost to the re-creation
  EXPECT_EQ(Storage(source), before);
}

TEST_F(DibModel, CopyTakesARectangleAndZeroFillsWhatLiesOutside) {
  CDib source;
  ASSERT_TRUE(source.Create(&m_palette, 5, 3));
  FillPattern(source);  // pixel (x, y) = 10y + x + 1
  // The second rectangle starts at (3, 1) and is 4 by 3. The source has only columns 3 and 4 and
  // rows 1 and 2 of it, 14 15 and 24 25; the result keeps the full size and the rest is 0.
  struct Case {
    CRect rect;
    std::vector<std::vector<int>> rows;
  } cases[] = {
      {CRect(1, 1, 4, 3), {{12, 13, 14}, {22, 23, 24}}},
      {CRect(3, 1, 7, 4), {{14, 15, 0, 0}, {24, 25, 0, 0}, {0, 0, 0, 0}}},
  };
  for (Case& c : cases) {
    CDib part;
    part.Copy(source, c.rect);
    ASSERT_EQ(part.Width(), c.rect.Width());
    ASSERT_EQ(part.Height(), c.rect.Height());
    for (int y = 0; y < part.Height(); ++y)
      for (int x = 0; x < part.Width(); ++x) EXPECT_EQ(*part.GetPixelAddress(x, y), c.rows[y][x]) << x << "," << y;
  }
  CRect inner(1, 0, 3, 2);
  source.Copy(source, inner);  // from itself
  ASSERT_EQ(source.Width(), 2);
  EXPECT_EQ(*source.GetPixelAddress(0, 0), 2);
  EXPECT_EQ(*source.GetPixelAddress(1, 1), 13);
}

TEST_F(DibModel, SaveWritesTheExactFileLayout) {
  TempFolder folder;
  CDib dib;
  ASSERT_TRUE(dib.Create(&m_palette, 5, 3));
  FillPattern(dib);
  // The bottom row is stored first and has 5 pixels, so byte 5 of the buffer is its first padding
  // byte.
  dib.GetBits()[5] = 0xEE;  // padding is written as stored
  ASSERT_TRUE(dib.Save(folder.File("five.bmp").c_str()));
  const std::vector<unsigned char> file = ReadBytes(folder.File("five.bmp"));

  std::vector<unsigned char> expected;
  auto put16 = [&](unsigned v) { expected.push_back(v & 0xFF), expected.push_back(v >> 8); };
  auto put32 = [&](uint32_t v) { put16(v & 0xFFFF), put16(v >> 16); };
  // The 14-byte file header in little-endian order. The pixels begin at 14 + 40 + 256 * 4 = 1078,
  // and three rows of 8 bytes make the file 1102 bytes long.
  put16(0x4D42), put32(1102), put16(0), put16(0), put32(1078);
  put32(40), put32(5), put32(3), put16(1), put16(8);
  // The rest of the 40-byte header: compression, image size, two resolutions and two color counts.
  // A count of 0 stands for the full table of 256 at this depth.
  for (int i = 0; i < 6; ++i) put32(0);
  for (int i = 0; i < 256; ++i) {
    const COLORREF c = TestColor(i);
    expected.insert(expected.end(), {GetBValue(c), GetGValue(c), GetRValue(c), 0});
  }
  const int rowsBottomUp[3][8] = {{21, 22, 23, 24, 25, 0xEE, 0, 0}, {11, 12, 13, 14, 15, 0, 0, 0}, {1, 2, 3, 4, 5, 0, 0, 0}};
  for (const auto& row : rowsBottomUp)
    for (int b : row) expected.push_back((unsigned char)b);
  ASSERT_EQ(file.size(), 1102u);
  EXPECT_EQ(file, expected);
}

TEST_F(DibModel, SaveFailsWithoutTouchingTheOldFile) {
  TempFolder folder;
  CDib dib;
  ASSERT_TRUE(dib.Create(&m_palette, 5, 3));
  // The target is a folder that cannot be replaced: the save fails and leaves no trace.
  const std::string busy = folder.File("busy.bmp");
  ASSERT_EQ(mkdir(busy.c_str(), 0700), 0);
  WriteBytes(busy + "/keep", {1, 2, 3});
  EXPECT_FALSE(dib.Save(busy.c_str()));
  EXPECT_EQ(ReadBytes(busy + "/keep"), (std::vector<unsigned char>{1, 2, 3}));
  EXPECT_FALSE(dib.Save(folder.File("missing/x.bmp").c_str()));

  const std::string old = folder.File("old.bmp");
  WriteBytes(old, {9, 9});
  CDib device;
  ScreenDC screen;
  ASSERT_TRUE(device.CreateCompatibleBitmap(screen.dc(), 4, 4));
  EXPECT_EQ(device.GetBits(), nullptr);
  EXPECT_FALSE(device.Save(old.c_str()));  // a device bitmap has no pixels to write
  EXPECT_EQ(ReadBytes(old), (std::vector<unsigned char>{9, 9}));
  // Just busy.bmp and old.bmp may be there. ls -A lists hidden names too, so a temporary file left
  // by one of the failed saves would raise the count.
  EXPECT_EQ(std::system(("test $(ls -A '" + folder.Path() + "' | wc -l) -eq 2").c_str()), 0) << "temporary left";

  ASSERT_TRUE(dib.Save(old.c_str()));  // replacing an existing file
  EXPECT_EQ(ReadBytes(old).size(), 1102u);
}

TEST_F(DibModel, BitmapOfAnotherDepthIsNotSaved) {
  TempFolder folder;
  const std::string old = folder.File("old.bmp");
  WriteBytes(old, {9, 9});
  DrawTarget deep(5, 3, RGB(1, 2, 3));  // a 32-bit memory DC
  CDib dib;
  ASSERT_TRUE(dib.CreateCompatibleBitmap(deep.dc(), 5, 3));
  ASSERT_EQ(dib.m_bm.bmBitsPixel, 32);
  ASSERT_NE(dib.GetBits(), nullptr);
  // This bitmap does have memory, so a test for null bits would not stop Save from writing 32-bit
  // pixels as 8-bit ones. Pixels() is empty because the depth is not 8.
  EXPECT_TRUE(dib.Pixels().Empty());
  EXPECT_FALSE(dib.Save(old.c_str()));
  EXPECT_EQ(ReadBytes(old), (std::vector<unsigned char>{9, 9}));
  EXPECT_FALSE(dib.Save(folder.File("new.bmp").c_str()));
  EXPECT_EQ(std::system(("test $(ls -A '" + folder.Path() + "' | wc -l) -eq 1").c_str()), 0) << "file left";
}

TEST_F(DibModel, SaveWritesThroughLinksAndTakesTheLongestNames) {
  TempFolder folder;
  CDib dib;
  ASSERT_TRUE(dib.Create(&m_palette, 5, 3));
  // The name already has the greatest length allowed, so a save that made a temporary name by
  // adding characters to it would fail here.
  const std::string longest = folder.File(std::string(NAME_MAX, 'b'));
  ASSERT_TRUE(dib.Save(longest.c_str()));
  EXPECT_EQ(ReadBytes(longest).size(), 1102u);
  ASSERT_EQ(symlink(longest.c_str(), folder.File("link.bmp").c_str()), 0);
  // The first save wrote zeros. Filling the bitmap now makes it visible below that the second
  // save, through the link, reached the file behind it.
  FillPattern(dib);
  ASSERT_TRUE(dib.Save(folder.File("link.bmp").c_str()));
  struct stat st {};
  ASSERT_EQ(lstat(folder.File("link.bmp").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadBytes(longest)[1078 + 16], 1);  // the top row, stored last, now holds 1 2 3 4 5
  // Opening a pipe for writing normally waits for a reader, and a rename would replace it with a
  // plain file. Save must do neither: it fails and the pipe stays a pipe.
  ASSERT_EQ(mkfifo(folder.File("fifo").c_str(), 0600), 0);
  EXPECT_FALSE(dib.Save(folder.File("fifo").c_str()));
  ASSERT_EQ(lstat(folder.File("fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(DibModel, SavedBitmapLoadsBackIdentical) {
  TempFolder folder;
  CDib dib;
  ASSERT_TRUE(dib.Create(&m_palette, 7, 4));
  FillPattern(dib);
  ASSERT_TRUE(dib.Save(folder.File("round.bmp").c_str()));
  CDib loaded;
  ASSERT_TRUE(loaded.Load(folder.File("round.bmp").c_str()));
  // With no global palette set, Load keeps the bitmap's palette pointer, here null. The colors are
  // in the bitmap's own table, read through GetBitmapInfo below.
  EXPECT_EQ(loaded.GetPalette(), nullptr);
  EXPECT_EQ(loaded.GetColorTable(), nullptr);  // no header cached by a load
  ASSERT_EQ(loaded.Width(), 7);
  ASSERT_EQ(loaded.Height(), 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(*loaded.GetPixelAddress(x, y), *dib.GetPixelAddress(x, y));
  const RGBQUAD* table = loaded.GetBitmapInfo()->bmiColors;
  for (int i = 0; i < 256; ++i) EXPECT_EQ(TableColor(table[i]), TestColor(i)) << i;
}

TEST_F(DibModel, LoadsBmpFilesOfOtherLayouts) {
  const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255), white = RGB(255, 255, 255);
  // Every image is 3 x 2 with the index rows {1, 0, 2} (top) and {2, 2, 1} (bottom) unless noted.
  const std::vector<std::vector<int>> rows = {{1, 0, 2}, {2, 2, 1}};
  // Each image spells out how its depth packs pixels. In the 4-bit one 0x22 0x10 gives 2, 2, 1,
  // high half first; in the 1-bit one 0x20 is 00100000 and gives 0, 0, 1. The negative height
  // marks rows stored from the top down.
  struct Case {
    const char* name;
    BmpImage image;
    std::vector<std::vector<int>> rows;
  } cases[] = {
      {"8-bit, short table", {3, 2, 8, BI_RGB, {white, red, green}, {2, 2, 1, 0, 1, 0, 2, 0}}, rows},
      {"8-bit top-down", {3, -2, 8, BI_RGB, {white, red, green}, {1, 0, 2, 0, 2, 2, 1, 0}}, rows},
      {"8-bit RLE",
       {3, 2, 8, BI_RLE8, {white, red, green},
        {2, 2, 1, 1, 0, 0,           // bottom row: run of two 2s, one 1, end of line
         0, 3, 1, 0, 2, 0, 0, 1}},   // top row: literal 1 0 2 (padded), end of bitmap
       rows},
      {"4-bit", {3, 2, 4, BI_RGB, {white, red, green, blue}, {0x22, 0x10, 0, 0, 0x10, 0x20, 0, 0}}, rows},
      {"1-bit", {3, 2, 1, BI_RGB, {white, red}, {0x20, 0, 0, 0, 0x80, 0, 0, 0}}, {{1, 0, 0}, {0, 0, 1}}},
  };
  TempFolder folder;
  for (Case& c : cases) {
    WriteBytes(folder.File("in.bmp"), c.image.Bytes());
    CDib dib;
    ASSERT_TRUE(dib.Load(folder.File("in.bmp").c_str())) << c.name;
    ASSERT_EQ(dib.Width(), 3) << c.name;
    ASSERT_EQ(dib.Height(), 2) << c.name;
    EXPECT_EQ(dib.StorageWidth(), 4) << c.name;
    EXPECT_EQ(dib.m_bm.bmBitsPixel, 8) << c.name;
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) EXPECT_EQ(*dib.GetPixelAddress(x, y), c.rows[y][x]) << c.name << " " << x << "," << y;
    const RGBQUAD* table = dib.GetBitmapInfo()->bmiColors;
    for (size_t i = 0; i < 256; ++i)
      EXPECT_EQ(TableColor(table[i]), i < c.image.colors.size() ? c.image.colors[i] : RGB(0, 0, 0)) << c.name << " " << i;
  }
}

TEST_F(DibModel, LoadMapsToTheGlobalPaletteOnlyWhileItIsSet) {
  // A 2 x 1 file whose colors are near entries 200 and 3 of the test palette.
  const COLORREF nearA = TestColor(200) + 1, nearB = TestColor(3);
  // The pixels are the file's indices 1 and 0. Without a global palette they load as they are;
  // with it, index 1 becomes 3 and index 0 becomes 200, as its red is just one step off that
  // entry.
  BmpImage image{2, 1, 8, BI_RGB, {nearA, nearB}, {1, 0, 0, 0}};
  TempFolder folder;
  WriteBytes(folder.File("in.bmp"), image.Bytes());

  CPalette own;
  MakePalette(own, 16);
  CDib dib;
  dib.SetPalette(&own);
  ASSERT_TRUE(dib.Load(folder.File("in.bmp").c_str()));
  EXPECT_EQ(dib.GetPalette(), &own);  // unchanged without a global palette
  EXPECT_EQ(*dib.GetPixelAddress(0, 0), 1);
  EXPECT_EQ(*dib.GetPixelAddress(1, 0), 0);

  CDib::SetGlobalPalette(&m_palette);
  EXPECT_EQ(CDib::GetGlobalPalette(), &m_palette);
  ASSERT_TRUE(dib.Load(folder.File("in.bmp").c_str()));
  EXPECT_EQ(dib.GetPalette(), &m_palette);
  EXPECT_EQ(*dib.GetPixelAddress(0, 0), 3);
  EXPECT_EQ(*dib.GetPixelAddress(1, 0), 200);
  const RGBQUAD* table = dib.GetBitmapInfo()->bmiColors;
  for (int i = 0; i < 256; ++i) EXPECT_EQ(TableColor(table[i]), TestColor(i)) << i;
}

TEST_F(DibModel, DeepImagesLoadOnlyThroughTheGlobalPalette) {
  // 24-bit, 2 x 1: blue-green-red byte order, rows padded to 4 bytes.
  const COLORREF a = TestColor(77), b = TestColor(150);
  BmpImage image{2, 1, 24, BI_RGB, {}, {GetBValue(a), GetGValue(a), GetRValue(a), GetBValue(b), GetGValue(b), GetRValue(b), 0, 0}};
  TempFolder folder;
  WriteBytes(folder.File("deep.bmp"), image.Bytes());

  CDib dib;
  ASSERT_TRUE(dib.Create(&m_palette, 3, 3));
  // Pixels of 24 bits hold colors and no indices, so without a palette to match them against the
  // load fails, and the 3 by 3 bitmap from before is gone.
  EXPECT_FALSE(dib.Load(folder.File("deep.bmp").c_str()));
  EXPECT_EQ(dib.GetBits(), nullptr);
  EXPECT_EQ(dib.Width(), 0);

  CDib::SetGlobalPalette(&m_palette);
  ASSERT_TRUE(dib.Load(folder.File("deep.bmp").c_str()));
  EXPECT_EQ(dib.m_bm.bmBitsPixel, 8);
  EXPECT_EQ(*dib.GetPixelAddress(0, 0), 77);
  EXPECT_EQ(*dib.GetPixelAddress(1, 0), 150);
}

TEST_F(DibModel, LoadOfBadInputFailsAndLeavesTheBitmapEmpty) {
  TempFolder folder;
  BmpImage good{3, 2, 8, BI_RGB, {RGB(1, 2, 3)}, {0, 0, 0, 0, 0, 0, 0, 0}};
  const std::vector<unsigned char> whole = good.Bytes();
  const std::vector<unsigned char> truncated(whole.begin(), whole.end() - 3);
  std::vector<unsigned char> notBmp = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  WriteBytes(folder.File("truncated.bmp"), truncated);
  WriteBytes(folder.File("not.bmp"), notBmp);
  for (const std::string& path : {folder.File("absent.bmp"), folder.File("truncated.bmp"), folder.File("not.bmp")}) {
    CDib dib;
    ASSERT_TRUE(dib.Create(&m_palette, 3, 3));
    EXPECT_FALSE(dib.Load(path.c_str())) << path;
    EXPECT_EQ(dib.GetBits(), nullptr) << path;
    EXPECT_EQ(dib.Width(), 0) << path;
  }
  CDib dib;
  // The casts pick the two overloads, one for an image in memory and one for a path; both refuse
  // null.
  EXPECT_FALSE(dib.Load(static_cast<void*>(nullptr)));
  EXPECT_FALSE(dib.Load(static_cast<const char*>(nullptr)));
}

TEST_F(DibModel, DeviceBitmapHasNoPixels) {
  CDib dib;
  ScreenDC screen;
  ASSERT_TRUE(dib.CreateCompatibleBitmap(screen.dc(), 6, 4));
  EXPECT_EQ(dib.Width(), 6);
  EXPECT_EQ(dib.Height(), 4);
  // The bitmap has a size but no address for its pixels. The calls below must therefore check for
  // the buffer and not just for the bounds, as (1, 1) lies well inside.
  EXPECT_EQ(dib.GetBits(), nullptr);
  dib.SetBit(1, 1, 5);  // nothing to write into
  dib.DrawRect(0, 0, 6, 4, 5);
  dib.Raise(2, 1, 2);
  dib.RemapColor(0, 1);
  unsigned char v = 42;
  EXPECT_FALSE(dib.GetPixel(1, 1, v));
  EXPECT_EQ(v, 42);
}

TEST_F(DibModel, LoadsBitmapResourcesByIdAndName) {
  // A bitmap resource is a BMP without its 14-byte file header.
  const std::vector<unsigned char> file = BmpImage{2, 1, 8, BI_RGB, {RGB(10, 20, 30), RGB(40, 50, 60)}, {1, 0, 0, 0}}.Bytes();
  const std::vector<unsigned char> resource(file.begin() + 14, file.end());
  // The entries point into the vector above, so they are unregistered at the end of the test,
  // before the vector and this array go.
  const PxResourceEntry entries[] = {
      {RT_BITMAP, MAKEINTRESOURCE(130), resource.data(), DWORD(resource.size())},
      {RT_BITMAP, "SKIN", resource.data(), DWORD(resource.size())},
  };
  ASSERT_TRUE(PxRegisterResources(nullptr, entries, 2));
  struct Case {
    const char* name;
    // The cases go through different overloads. The id 130 + 0x10000 is cut to its low 16 bits and
    // finds 130 again, and "skin" finds "SKIN", so names are matched without regard to case.
    std::function<BOOL(CDib&)> load;
    BOOL expected;
  } cases[] = {
      {"id, null module", [](CDib& d) { return d.Load(nullptr, 130); }, TRUE},
      {"id, low 16 bits only", [](CDib& d) { return d.Load(nullptr, 130 + 0x10000); }, TRUE},
      {"name, executable", [](CDib& d) { return d.Load(GetModuleHandleA(nullptr), "skin"); }, TRUE},
      {"missing id", [](CDib& d) { return d.Load(nullptr, 131); }, FALSE},
  };
  for (Case& c : cases) {
    CDib dib;
    ASSERT_EQ(c.load(dib), c.expected) << c.name;
    if (!c.expected) {
      EXPECT_EQ(dib.GetBits(), nullptr) << c.name;
      continue;
    }
    ASSERT_EQ(dib.Width(), 2) << c.name;
    EXPECT_EQ(*dib.GetPixelAddress(0, 0), 1) << c.name;
    EXPECT_EQ(TableColor(dib.GetBitmapInfo()->bmiColors[1]), RGB(40, 50, 60)) << c.name;
  }
  PxUnregisterResources(entries);
}

// Damaged and hostile files either load into a sound 8-bit bitmap or fail leaving it empty;
// the sanitizers check as well that no byte outside a buffer is touched either way.
TEST_F(DibModel, LoadOfDamagedFilesFailsOrGivesASoundBitmap) {
  const std::vector<BmpImage> originals = {
      {3, 2, 8, BI_RGB, {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9)}, {2, 2, 1, 0, 1, 0, 2, 0}},
      {3, 2, 8, BI_RLE8, {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9)}, {2, 2, 1, 1, 0, 0, 0, 3, 1, 0, 2, 0, 0, 1}},
      {3, 2, 4, BI_RGB, {RGB(1, 2, 3), RGB(4, 5, 6)}, {0x11, 0x10, 0, 0, 0x10, 0x10, 0, 0}},
      {3, 2, 1, BI_RGB, {RGB(1, 2, 3), RGB(4, 5, 6)}, {0x20, 0, 0, 0, 0x80, 0, 0, 0}},
      {2, 1, 24, BI_RGB, {}, {1, 2, 3, 4, 5, 6, 0, 0}},
  };
  struct Field {
    size_t offset, size;
  };
  // Offsets into the file: its size, the start of the pixels, then from the info header its size,
  // width, height, planes, depth, compression, image size and number of colors.
  const Field fields[] = {{2, 4}, {10, 4}, {14, 4}, {18, 4}, {22, 4}, {26, 2}, {28, 2}, {30, 4}, {34, 4}, {46, 4}};
  // Small counts, the valid depths and the limits of 16 and 32 bits. Read as a signed height,
  // 0xFFFFFFFF is -1, a top-down bitmap of one row, and 0x80000000 has no positive counterpart to
  // turn it into.
  const uint32_t values[] = {0, 1, 2, 4, 7, 8, 16, 24, 32, 255, 0x7FFF, 0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFFE};
  std::vector<std::vector<unsigned char>> files;
  for (const BmpImage& image : originals) {
    const std::vector<unsigned char> good = image.Bytes();
    for (const Field& f : fields)
      for (uint32_t v : values) {
        std::vector<unsigned char> bad = good;
        // Low byte first, as the format stores numbers. A 2-byte field takes just the low half, so
        // 0x10000 becomes 0 there.
        for (size_t i = 0; i < f.size; ++i) bad[f.offset + i] = (unsigned char)(v >> (8 * i));
        files.push_back(bad);
      }
    for (size_t cut = 1; cut < good.size(); cut += 7) files.emplace_back(good.begin(), good.begin() + cut);
    // The seed depends on the length of the image alone, so a run repeats exactly and the number n
    // in a message always means the same file.
    std::mt19937 rng(unsigned(good.size()));
    for (int round = 0; round < 60; ++round) {
      std::vector<unsigned char> bad = good;
      for (int k = 0; k < 3; ++k) bad[rng() % bad.size()] = (unsigned char)rng();
      files.push_back(bad);
    }
  }
  TempFolder folder;
  CDib::SetGlobalPalette(&m_palette);  // let deep images through as well
  for (size_t n = 0; n < files.size(); ++n) {
    WriteBytes(folder.File("bad.bmp"), files[n]);
    CDib dib;
    if (dib.Load(folder.File("bad.bmp").c_str())) {
      ASSERT_GT(dib.Width(), 0) << n;
      ASSERT_GT(dib.Height(), 0) << n;
      ASSERT_EQ(dib.m_bm.bmBitsPixel, 8) << n;
      ASSERT_NE(dib.GetBits(), nullptr) << n;
      // Sound means usable: every pixel byte saves and loads back as it was.
      ASSERT_TRUE(dib.Save(folder.File("again.bmp").c_str())) << n;
      // The global palette is still set, so this load maps the colors once more. The saved table
      // already is that palette, so an index should map to itself and the comparison can demand
      // equal bytes, padding included.
      CDib again;
      ASSERT_TRUE(again.Load(folder.File("again.bmp").c_str())) << n;
      const size_t nBytes = size_t(dib.StorageWidth()) * size_t(dib.Height());
      ASSERT_EQ(again.Width(), dib.Width()) << n;
      ASSERT_EQ(again.Height(), dib.Height()) << n;
      ASSERT_TRUE(std::equal(dib.GetBits(), dib.GetBits() + nBytes, again.GetBits())) << n;
    } else {
      EXPECT_EQ(dib.GetBits(), nullptr) << n;
    }
  }
}
