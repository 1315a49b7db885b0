// Ternary raster operations on tiny surfaces of every format.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/graphics/gdi.h"
#include "tests/graphics/dib_fixture.h"

using graphics_test::DistinctColors;
using graphics_test::Quad;
using graphics_test::TestDib;

namespace {

// Every rop byte at once: with P = 0xF0, S = 0xCC and D = 0xAA in each channel (or index),
// bit k of the result is bit k of the rop byte, so the result equals the rop byte.
TEST(RasterOp, All256On32Bit) {
  TestDib src(1, 1, 32), dst(1, 1, 32);
  src.Set(0, 0, 0xCCCCCC);
  HBRUSH brush = CreateSolidBrush(RGB(0xF0, 0xF0, 0xF0));
  HGDIOBJ old = SelectObject(dst.dc(), brush);
  for (int rop = 0; rop < 256; ++rop) {
    // The previous round overwrote this pixel, so D has to be set again for every operation.
    dst.Set(0, 0, 0xAAAAAA);
    // The operation code sits in bits 16 to 23 and the low word is zero, so the result must follow
    // from that byte alone.
    ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, DWORD(rop) << 16));
    // Multiplying repeats the byte in all three channels: 0x66 is S xor D, and 0xCC xor 0xAA gives
    // 0x666666.
    EXPECT_EQ(dst.Get(0, 0), uint32_t(rop) * 0x010101u) << "rop " << rop;
  }
  SelectObject(dst.dc(), old);
  DeleteObject(brush);
}

TEST(RasterOp, All256On8BitIndices) {
  auto colors = DistinctColors(256);
  // Both surfaces use the same table, so source indices pass through unchanged and the operations
  // act on indices, not colors.
  TestDib src(2, 1, 8, colors), dst(2, 1, 8, colors);
  src.Set(0, 0, 0xCC);
  src.Set(1, 0, 0xCC);
  const RGBQUAD& p = colors[0xF0];
  // The colors are distinct, so this brush color can only match index 0xF0, which supplies P.
  HBRUSH brush = CreateSolidBrush(RGB(p.rgbRed, p.rgbGreen, p.rgbBlue));
  HGDIOBJ old = SelectObject(dst.dc(), brush);
  for (int rop = 0; rop < 256; ++rop) {
    dst.Set(0, 0, 0xAA);
    dst.Set(1, 0, 0xAA);
    ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 2, 1, src.dc(), 0, 0, DWORD(rop) << 16));
    EXPECT_EQ(dst.Get(0, 0), uint32_t(rop)) << "rop " << rop;
    EXPECT_EQ(dst.Get(1, 0), uint32_t(rop)) << "rop " << rop;
  }
  SelectObject(dst.dc(), old);
  DeleteObject(brush);
}

// A surface of one format holding black and white, so that bitwise results are black or white.
struct Canvas {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  // For a monochrome device bitmap bpp is ignored and CreateBitmap makes it; otherwise it is a 4 x
  // 1 DIB section of that depth.
  Canvas(int bpp, bool monochromeDevice) {
    if (monochromeDevice) {
      bitmap = CreateBitmap(4, 1, 1, 1, nullptr);
    } else {
      std::vector<RGBQUAD> colors;
      if (bpp <= 8) {
        colors = DistinctColors(size_t(1) << bpp);
        // Black is index 0 and white the index with all bits set, such as 15 at 4 bits. Bitwise
        // operations on these two can only give one of them again.
        colors.front() = Quad(0, 0, 0);
        colors.back() = Quad(255, 255, 255);
      }
      BYTE info[sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD)] = {};
      auto* bmi = reinterpret_cast<BITMAPINFO*>(info);
      bmi->bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 4, 1, 1, WORD(bpp), BI_RGB, 0, 0, 0,
                                        DWORD(colors.size()), 0};
      if (!colors.empty()) std::memcpy(bmi->bmiColors, colors.data(), colors.size() * sizeof(RGBQUAD));
      bitmap = CreateDIBSection(nullptr, bmi, DIB_RGB_COLORS, nullptr, nullptr, 0);
    }
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bitmap);
  }
  ~Canvas() {
    // The old bitmap goes back first, since a selected bitmap cannot be deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  // Takes at least four characters, the leftmost pixel first.
  void Put(const char* bits) {
    for (int x = 0; x < 4; ++x) SetPixel(dc, x, 0, bits[x] == '1' ? RGB(255, 255, 255) : RGB(0, 0, 0));
  }
  std::string Bits() const {
    std::string s;
    for (int x = 0; x < 4; ++x) {
      COLORREF c = GetPixel(dc, x, 0);
      // A color other than black or white becomes '?', which no expected string contains, so it
      // fails the comparison.
      s += c == RGB(255, 255, 255) ? '1' : (c == RGB(0, 0, 0) ? '0' : '?');
    }
    return s;
  }
};

struct RopCase {
  const char* name;
  DWORD rop;
  bool whiteBrush;
  const char* expected;  // D = 1010, S = 1100
};

// 0x00B8074A computes P ^ (S & (D ^ P)). With a black brush that is S & D = 1000; with a white one
// it is the inverse of S & ~D = 0100, giving 1011.
const RopCase kRopCases[] = {
    {"SRCCOPY", SRCCOPY, false, "1100"},     {"SRCAND", SRCAND, false, "1000"},
    {"SRCPAINT", SRCPAINT, false, "1110"},   {"SRCINVERT", SRCINVERT, false, "0110"},
    {"SRCERASE", SRCERASE, false, "0100"},   {"NOTSRCCOPY", NOTSRCCOPY, false, "0011"},
    {"NOTSRCERASE", NOTSRCERASE, false, "0001"}, {"MERGEPAINT", MERGEPAINT, false, "1011"},
    {"DSTINVERT", DSTINVERT, false, "0101"}, {"BLACKNESS", BLACKNESS, true, "0000"},
    {"WHITENESS", WHITENESS, false, "1111"}, {"PATCOPY white", PATCOPY, true, "1111"},
    {"PATCOPY black", PATCOPY, false, "0000"}, {"PATINVERT white", PATINVERT, true, "0101"},
    {"MERGECOPY white", MERGECOPY, true, "1100"}, {"PSDPxax black", 0x00B8074A, false, "1000"},
    {"PSDPxax white", 0x00B8074A, true, "1011"}, {"PATPAINT black", PATPAINT, false, "1011"},
};

// The pair holds the bit depth and whether to use a monochrome device bitmap.
class RopFormats : public ::testing::TestWithParam<std::pair<int, bool>> {};

TEST_P(RopFormats, CommonOperationsByHand) {
  auto [bpp, monochromeDevice] = GetParam();
  for (const RopCase& c : kRopCases) {
    // New surfaces for every operation, so no result carries over to the next.
    Canvas dst(bpp, monochromeDevice), src(bpp, monochromeDevice);
    dst.Put("1010");
    src.Put("1100");
    HBRUSH brush = CreateSolidBrush(c.whiteBrush ? RGB(255, 255, 255) : RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dst.dc, brush);
    ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 4, 1, src.dc, 0, 0, c.rop));
    EXPECT_EQ(dst.Bits(), c.expected) << c.name;
    SelectObject(dst.dc, old);
    DeleteObject(brush);
  }
}

// One bit is tested twice, as a device bitmap and as a DIB section with a color table.
INSTANTIATE_TEST_SUITE_P(Formats, RopFormats,
                         ::testing::Values(std::pair{1, true}, std::pair{1, false}, std::pair{4, false},
                                           std::pair{8, false}, std::pair{24, false}, std::pair{32, false}));

TEST(RasterOp, PatBltRejectsSourceOperationsAndUsesTheBrush) {
  TestDib dst(3, 1, 32);
  dst.Fill(0x000000);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HGDIOBJ old = SelectObject(dst.dc(), brush);
  // SRCCOPY needs a source, which PatBlt does not have.
  EXPECT_FALSE(PatBlt(dst.dc(), 0, 0, 3, 1, SRCCOPY));
  // Starts at x = 1, so pixel 0 must stay black.
  EXPECT_TRUE(PatBlt(dst.dc(), 1, 0, 2, 1, PATCOPY));
  EXPECT_EQ(dst.Get(0, 0), 0u);
  EXPECT_EQ(dst.Get(1, 0), 0x010203u);
  SelectObject(dst.dc(), GetStockObject(NULL_BRUSH));
  EXPECT_TRUE(PatBlt(dst.dc(), 0, 0, 3, 1, PATCOPY));  // a hollow brush paints nothing
  EXPECT_EQ(dst.Get(0, 0), 0u);
  SelectObject(dst.dc(), old);
  DeleteObject(brush);
}

TEST(RasterOp, OverlappingBlitWithinOneSurface) {
  TestDib dib(6, 6, 8, DistinctColors(256));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) dib.Set(x, y, uint32_t(y * 6 + x));
  // Move the top-left 4x4 block one pixel right and down: the copy must read the original.
  ASSERT_TRUE(BitBlt(dib.dc(), 1, 1, 4, 4, dib.dc(), 0, 0, SRCCOPY));
  // Pixel (2, 2) must receive 7 from (1, 1). A plain forward copy would already have overwritten
  // (1, 1) with 0 and would pass that on.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dib.Get(x + 1, y + 1), uint32_t(y * 6 + x)) << x << "," << y;
  // This pixel lies outside the destination block and keeps its index.
  EXPECT_EQ(dib.Get(0, 0), 0u);
}

}  // namespace
