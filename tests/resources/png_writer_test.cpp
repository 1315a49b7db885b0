/*
 * Saves bitmaps, parts of a DC and the screen as PNG files, then decodes them with libpng to
 * compare sizes and pixels. Each test builds the same small indexed bitmap and writes into a
 * temporary folder of its own. Reading back goes through libpng's simplified interface into plain
 * RGB bytes, so the expected colors can be written as COLORREF values. The full disk case runs in
 * a child process, which keeps the file size limit away from the other tests.
 */
#include "platform/resources/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/gdi.h"
#include "platform/graphics/screen.h"
#include "tests/common/child_process.h"
#include "tests/common/temp_folder.h"

namespace {

// A decoded picture, top row first, three bytes per pixel and no padding between rows. In a
// picture 3 wide, At(1, 1) reads from byte 3 * (1 * 3 + 1) = 12. The caller must keep x and y
// inside the picture, as At checks neither.
struct Png {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  COLORREF At(int x, int y) const {
    const uint8_t* p = &rgb[3 * (static_cast<size_t>(y) * width + x)];
    return RGB(p[0], p[1], p[2]);
  }
};

bool ReadPng(const std::string& path, Png* pPng) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // The format must be set before PNG_IMAGE_SIZE is used, since the size depends on it: 3 x 2
  // pixels in RGB need 18 bytes.
  image.format = PNG_FORMAT_RGB;
  pPng->width = static_cast<int>(image.width);
  pPng->height = static_cast<int>(image.height);
  pPng->rgb.resize(PNG_IMAGE_SIZE(image));
  bool ok = png_image_finish_read(&image, nullptr, pPng->rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

// A 3 x 2 8-bit DIB: top row colors 1 2 3, bottom row 0 0 1.
HBITMAP MakeIndexedDib() {
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[4];
  } info{};
  // The negative height makes the DIB top-down, so the first row in memory is the top one. The 4
  // near the end is the number of color table entries.
  info.header = {sizeof(BITMAPINFOHEADER), 3, -2, 1, 8, BI_RGB, 0, 0, 0, 4, 0};
  // RGBQUAD stores blue, green, red in that order, so 0xFF in the third place is red.
  info.colors[0] = {0, 0, 0, 0};
  info.colors[1] = {0x00, 0x00, 0xFF, 0};  // red
  info.colors[2] = {0x00, 0xFF, 0x00, 0};  // green
  info.colors[3] = {0xFF, 0x00, 0x00, 0};  // blue
  void* pv = nullptr;
  HBITMAP hbm = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &pv, nullptr, 0);
  if (hbm != nullptr) {
    // DIB rows are padded to four bytes: each group of four holds three pixels and one filler.
    const BYTE rows[] = {1, 2, 3, 0, 0, 0, 1, 0};
    std::memcpy(pv, rows, sizeof rows);
  }
  return hbm;
}

TEST(PngWriter, IndexedBitmapIsSavedThroughItsColorTable) {
  HBITMAP hbm = MakeIndexedDib();
  ASSERT_NE(hbm, nullptr);
  test_support::TempFolder folder("png-indexed");
  std::string path = folder.File("indexed.png");
  ASSERT_TRUE(PxSaveBitmapPng(hbm, path.c_str()));
  Png png;
  ASSERT_TRUE(ReadPng(path, &png));
  ASSERT_EQ(png.width, 3);
  ASSERT_EQ(png.height, 2);
  const COLORREF expected[2][3] = {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)},
                                   {RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 0, 0)}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(png.At(x, y), expected[y][x]) << x << "," << y;
  DeleteObject(hbm);
}

TEST(PngWriter, RegionOfADcIsClippedToItsBitmap) {
  HBITMAP hbm = MakeIndexedDib();
  HDC hdc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(hdc, hbm);
  test_support::TempFolder folder("png-region");
  std::string path = folder.File("region.png");
  // The rectangle reaches far past the bitmap. Clipped to a width of 3, it leaves columns 1 and 2
  // of the top row, which are green and blue.
  RECT rc = {1, 0, 10, 1};
  ASSERT_TRUE(PxSaveDCPng(hdc, &rc, path.c_str()));
  Png png;
  ASSERT_TRUE(ReadPng(path, &png));
  EXPECT_EQ(png.width, 2);
  EXPECT_EQ(png.height, 1);
  EXPECT_EQ(png.At(0, 0), RGB(0, 255, 0));
  EXPECT_EQ(png.At(1, 0), RGB(0, 0, 255));
  // Nothing is left of this rectangle after clipping, so there is no picture to save.
  RECT outside = {5, 5, 9, 9};
  EXPECT_FALSE(PxSaveDCPng(hdc, &outside, path.c_str()));
  // The bitmap must leave the DC before it is deleted, as GDI does not delete a selected bitmap.
  SelectObject(hdc, old);
  DeleteDC(hdc);
  DeleteObject(hbm);
}

TEST(PngWriter, ScreenAndFailures) {
  ASSERT_TRUE(PxInitScreen(8, 4, 32));
  HDC hdc = PxCreateScreenDC();
  ASSERT_NE(hdc, nullptr);
  // Right and bottom are exclusive: the fill covers x 2 to 3 and y 1 to 2, so (3, 2) is its last
  // pixel and (4, 2) lies outside.
  RECT fill = {2, 1, 4, 3};
  HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
  FillRect(hdc, &fill, brush);
  DeleteObject(brush);
  DeleteDC(hdc);
  test_support::TempFolder folder("png-screen");
  std::string path = folder.File("screen.png");
  ASSERT_TRUE(PxSaveScreenPng(nullptr, path.c_str()));
  Png png;
  ASSERT_TRUE(ReadPng(path, &png));
  EXPECT_EQ(png.width, 8);
  EXPECT_EQ(png.height, 4);
  EXPECT_EQ(png.At(2, 1), RGB(10, 20, 30));
  EXPECT_EQ(png.At(3, 2), RGB(10, 20, 30));
  EXPECT_NE(png.At(4, 2), RGB(10, 20, 30));

  EXPECT_FALSE(PxSaveBitmapPng(nullptr, path.c_str()));
  EXPECT_FALSE(PxSaveBitmapPng(reinterpret_cast<HBITMAP>(uintptr_t{0x4242}), path.c_str()));
  HBITMAP hbm = MakeIndexedDib();
  EXPECT_FALSE(PxSaveBitmapPng(hbm, "/nonexistent-folder/x.png"));
  DeleteObject(hbm);
}

// A picture saved over an old one on a full disk leaves the old one whole and nothing else.
TEST(PngWriter, FullDiskKeepsTheOldPicture) {
  HBITMAP hbm = MakeIndexedDib();
  ASSERT_NE(hbm, nullptr);
  test_support::TempFolder folder("png-full");
  const std::string path = folder.File("old.png");
  ASSERT_TRUE(PxSaveBitmapPng(hbm, path.c_str()));
  // The exit code tells which step went wrong: 2 for the limit, 1 for a save that succeeded, 3 for
  // the wrong error.
  const int status = test_support::RunInChild([&] {
    // Sixteen bytes are too few for any PNG, whose signature and header chunk alone take 33.
    if (!test_support::LimitFileSize(16)) return 2;
    if (PxSaveBitmapPng(hbm, path.c_str())) return 1;
    return GetLastError() == ERROR_DISK_FULL ? 0 : 3;
  });
  EXPECT_EQ(status, 0);
  Png png;
  EXPECT_TRUE(ReadPng(path, &png));
  EXPECT_EQ(png.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(folder.EntryCount(), 1) << "temporary left";
  DeleteObject(hbm);
}

}  // namespace
