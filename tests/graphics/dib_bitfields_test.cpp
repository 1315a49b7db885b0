// 16-bit DIB sections (5-5-5 by default, any masks with BI_BITFIELDS) and 32-bit ones with
// masks other than 8-8-8: colors are unpacked and packed exactly when blitting to and from them.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/graphics/gdi.h"
#include "tests/graphics/dib_fixture.h"

namespace {

using graphics_test::Quad;
using graphics_test::TestDib;

struct Layout {
  const char* name;
  int bpp;
  DWORD compression;
  // Red, green and blue, in the order in which they follow the header. They stay zero for BI_RGB,
  // which has no masks.
  DWORD masks[3];
};

const Layout k555{"555", 16, BI_RGB, {}};
const Layout k565{"565", 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}};
const Layout k444{"444", 16, BI_BITFIELDS, {0x0F00, 0x00F0, 0x000F}};
// Red sits in the low byte, the reverse of the 0xRRGGBB values used for expected colors.
const Layout kBgr32{"BGR32", 32, BI_BITFIELDS, {0x0000FF, 0x00FF00, 0xFF0000}};
const Layout k101010{"10-10-10", 32, BI_BITFIELDS, {0x3FF00000, 0x000FFC00, 0x000003FF}};

// A top-down DIB section of the layout with its own memory DC and raw access to its pixels.
class PackedDib {
 public:
  // Rows of a DIB are padded to four bytes: three 16-bit pixels take 6 bytes, and (6 + 3) & ~3
  // gives a stride of 8.
  PackedDib(const Layout& layout, int width, int height) : m_bpp(layout.bpp), m_stride((width * layout.bpp / 8 + 3) & ~3) {
    // BITMAPINFO declares room for one color entry only, so the buffer is sized by hand to hold
    // three masks behind the header.
    BYTE info[sizeof(BITMAPINFOHEADER) + 3 * sizeof(DWORD)] = {};
    auto* bmi = reinterpret_cast<BITMAPINFO*>(info);
    // The negative height makes the section top-down, so Get and Set can find row y at y *
    // m_stride.
    bmi->bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, WORD(layout.bpp), layout.compression,
                                      0, 0, 0, 0, 0};
    std::memcpy(info + sizeof(BITMAPINFOHEADER), layout.masks, sizeof layout.masks);
    void* bits = nullptr;
    // The bitmap owns the pixel memory, so m_bits is valid only until the bitmap is deleted. On
    // failure the pointers stay null, which ok() reports.
    m_bitmap = CreateDIBSection(nullptr, bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<BYTE*>(bits);
    m_dc = CreateCompatibleDC(nullptr);
    m_old = SelectObject(m_dc, m_bitmap);
  }
  ~PackedDib() {
    // The bitmap has to leave the DC before it is deleted, since a selected bitmap cannot be
    // deleted properly.
    SelectObject(m_dc, m_old);
    DeleteDC(m_dc);
    DeleteObject(m_bitmap);
  }
  // A copy would release the same DC and bitmap a second time.
  PackedDib(const PackedDib&) = delete;
  PackedDib& operator=(const PackedDib&) = delete;

  // Check this before Get or Set, which use m_bits without a test.
  bool ok() const { return m_bitmap && m_bits; }
  HDC dc() const { return m_dc; }
  uint32_t Get(int x, int y) const {
    // GDI may batch drawing, so it is flushed before the memory is read directly.
    GdiFlush();
    uint32_t v = 0;
    std::memcpy(&v, m_bits + y * m_stride + x * (m_bpp / 8), size_t(m_bpp / 8));
    return v;
  }
  // Stores the raw pixel value without conversion. At 16 bits only the low two bytes of the value
  // are copied.
  void Set(int x, int y, uint32_t v) { std::memcpy(m_bits + y * m_stride + x * (m_bpp / 8), &v, size_t(m_bpp / 8)); }

 private:
  int m_bpp;
  int m_stride;
  HBITMAP m_bitmap = nullptr;
  BYTE* m_bits = nullptr;
  HDC m_dc = nullptr;
  HGDIOBJ m_old = nullptr;
};

// COLORREF keeps red in its low byte, so red and blue trade places: 0xA0B0C0 becomes 0x00C0B0A0.
COLORREF AsColorRef(uint32_t rgb) { return RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Each channel's bits become the high bits of its byte; bits outside the masks are ignored.
struct Unpacked {
  const Layout* layout;
  uint32_t stored;
  uint32_t rgb;
};
// Low bits are filled with zeros, not repeated: a full five-bit 31 becomes 31 << 3 = 0xF8, not
// 0xFF. In 5-6-5, 0x0821 holds 1 in each channel, giving 8, 4 and 8. Channels wider than a byte
// lose their low bits, so a ten-bit 3 becomes 0.
const Unpacked kUnpacked[] = {
    {&k555, 0x7C00, 0xF80000}, {&k555, 0x03E0, 0x00F800}, {&k555, 0x001F, 0x0000F8}, {&k555, 0x7FFF, 0xF8F8F8},
    {&k555, 0x4210, 0x808080}, {&k555, 0x8000, 0x000000},
    {&k565, 0xF800, 0xF80000}, {&k565, 0x07E0, 0x00FC00}, {&k565, 0x001F, 0x0000F8}, {&k565, 0x0821, 0x080408},
    {&k444, 0x0ABC, 0xA0B0C0}, {&k444, 0xF000, 0x000000},
    {&kBgr32, 0x00123456, 0x563412}, {&kBgr32, 0xFF000000, 0x000000},
    {&k101010, 0x3FFFFFFF, 0xFFFFFF}, {&k101010, 0x20080200, 0x808080}, {&k101010, 0x00000003, 0x000000},
};

TEST(BitfieldDibs, BlitsFromThemUnpackEveryChannel) {
  for (const Unpacked& c : kUnpacked) {
    PackedDib packed(*c.layout, 2, 1);
    ASSERT_TRUE(packed.ok()) << c.layout->name;
    packed.Set(0, 0, c.stored);
    packed.Set(1, 0, c.stored);
    TestDib plain(2, 1);
    ASSERT_TRUE(BitBlt(plain.dc(), 0, 0, 2, 1, packed.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(plain.Get(0, 0), c.rgb) << c.layout->name << std::hex << " " << c.stored;
    EXPECT_EQ(plain.Get(1, 0), c.rgb);
    // Reading a single pixel must agree with the blit.
    EXPECT_EQ(GetPixel(packed.dc(), 1, 0), AsColorRef(c.rgb)) << c.layout->name;
  }
}

// Colors keep the high bits of each channel.
struct Packed {
  const Layout* layout;
  uint32_t rgb;
  uint32_t stored;
};
// Packing truncates and does not round. In 5-6-5, 0x0C becomes 1 in red and blue and 3 in green:
// 0x0800 + 0x0060 + 0x0001 = 0x0861. Ten-bit channels get two zero bits below the byte, so 0xFF is
// stored as 0x3FC.
const Packed kPacked[] = {
    {&k555, 0xFFFFFF, 0x7FFF}, {&k555, 0xF80000, 0x7C00}, {&k555, 0x070707, 0x0000}, {&k555, 0x808080, 0x4210},
    {&k565, 0xFFFFFF, 0xFFFF}, {&k565, 0x00FC00, 0x07E0}, {&k565, 0x0C0C0C, 0x0861},
    {&k444, 0xA0B0C0, 0x0ABC},
    {&kBgr32, 0x563412, 0x123456},
    {&k101010, 0xFFFFFF, 0x3FCFF3FC}, {&k101010, 0x808080, 0x20080200},
};

TEST(BitfieldDibs, BlitsAndPixelsIntoThemPackEveryChannel) {
  for (const Packed& c : kPacked) {
    PackedDib packed(*c.layout, 3, 1);
    ASSERT_TRUE(packed.ok()) << c.layout->name;
    TestDib plain(3, 1);
    plain.Fill(c.rgb);
    ASSERT_TRUE(BitBlt(packed.dc(), 0, 0, 3, 1, plain.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(packed.Get(0, 0), c.stored) << c.layout->name << std::hex << " " << c.rgb;
    EXPECT_EQ(packed.Get(2, 0), c.stored);

    // SetPixel and solid fills store the same value, and SetPixel tells the color it set.
    packed.Set(0, 0, 0);
    // The pixel was cleared first, so a nonzero match comes from SetPixel and not from the blit.
    // The returned color is the stored one: 0x0C0C0C in 5-6-5 reads back as 0x080C08.
    COLORREF set = SetPixel(packed.dc(), 0, 0, AsColorRef(c.rgb));
    EXPECT_EQ(packed.Get(0, 0), c.stored);
    EXPECT_EQ(set, GetPixel(packed.dc(), 0, 0));
    HBRUSH brush = CreateSolidBrush(AsColorRef(c.rgb));
    RECT rc{0, 0, 3, 1};
    // Clears a pixel that SetPixel did not touch, so the check below sees the fill alone.
    packed.Set(1, 0, 0);
    FillRect(packed.dc(), &rc, brush);
    DeleteObject(brush);
    EXPECT_EQ(packed.Get(1, 0), c.stored);
  }
}

TEST(BitfieldDibs, BlitsBetweenLayoutsAndFromIndexedBitmaps) {
  struct Case {
    const Layout* from;
    uint32_t stored;
    const Layout* to;
    // Results are as if each channel passed through eight bits: ten-bit 512 becomes 0x80, then 8
    // in four bits, hence 0x0888.
    uint32_t expected;
  } cases[] = {
      {&k555, 0x7FFF, &k565, 0xFFDF},  // five green bits fill the top of six
      {&k565, 0xFFFF, &k555, 0x7FFF},
      {&k565, 0x0821, &kBgr32, 0x080408},
      {&k101010, 0x20080200, &k444, 0x0888},
  };
  for (const Case& c : cases) {
    PackedDib from(*c.from, 4, 2), to(*c.to, 4, 2);
    ASSERT_TRUE(from.ok() && to.ok());
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) from.Set(x, y, c.stored);
    ASSERT_TRUE(BitBlt(to.dc(), 0, 0, 4, 2, from.dc(), 0, 0, SRCCOPY));
    // The last pixel of the second row shows that the blit covered both rows to their end.
    EXPECT_EQ(to.Get(3, 1), c.expected) << c.from->name << " to " << c.to->name;
  }

  // A bitmap compatible with a DC holding a 5-6-5 section is 5-6-5 too: copies keep the bits.
  PackedDib source(k565, 4, 1);
  source.Set(2, 0, 0xF81F);
  HBITMAP copy = CreateCompatibleBitmap(source.dc(), 4, 1);
  HDC copyDC = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(copyDC, copy);
  ASSERT_TRUE(BitBlt(copyDC, 0, 0, 4, 1, source.dc(), 0, 0, SRCCOPY));
  DIBSECTION ds{};
  // GetObject fills a whole DIBSECTION only for a section, so the size also proves that the
  // compatible bitmap is one and has readable bits.
  ASSERT_EQ(GetObject(copy, sizeof ds, &ds), int(sizeof ds));
  EXPECT_EQ(ds.dsBm.bmBitsPixel, 16);
  uint16_t stored = 0;
  // Pixel 2 starts at byte 4, two bytes per pixel.
  std::memcpy(&stored, static_cast<BYTE*>(ds.dsBm.bmBits) + 4, 2);
  EXPECT_EQ(stored, 0xF81F);
  SelectObject(copyDC, old);
  DeleteDC(copyDC);
  DeleteObject(copy);

  // Indexed pixels go through their color table; packed ones to the nearest table color.
  TestDib indexed(2, 1, 8, {Quad(0, 0, 0), Quad(0xFF, 0x80, 0x08), Quad(0, 0, 0xFF)});
  indexed.Set(0, 0, 1);
  indexed.Set(1, 0, 2);
  PackedDib packed(k565, 2, 1);
  ASSERT_TRUE(BitBlt(packed.dc(), 0, 0, 2, 1, indexed.dc(), 0, 0, SRCCOPY));
  // Entry 1 is 0xFF8008: red 31, green 32 and blue 1 give 0xF800 + 0x0400 + 0x0001.
  EXPECT_EQ(packed.Get(0, 0), 0xFC01u);
  EXPECT_EQ(packed.Get(1, 0), 0x001Fu);
  // Clears the indices, so those read below must come from the blit back.
  indexed.Fill(0);
  ASSERT_TRUE(BitBlt(indexed.dc(), 0, 0, 2, 1, packed.dc(), 0, 0, SRCCOPY));
  // Packing lost low bits, so the color returns as 0xF88008. No entry matches it exactly, but
  // entry 1 is still the nearest.
  EXPECT_EQ(indexed.Get(0, 0), 1u);
  EXPECT_EQ(indexed.Get(1, 0), 2u);
}

TEST(BitfieldDibs, DibBitsMoveThroughBitfieldLayouts) {
  TestDib plain(2, 1);
  plain.Set(0, 0, 0xFFFFFF);
  plain.Set(1, 0, 0x808080);
  BYTE info[sizeof(BITMAPINFOHEADER) + 3 * sizeof(DWORD)] = {};
  auto* bmi = reinterpret_cast<BITMAPINFO*>(info);
  bmi->bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, -1, 1, 16, BI_BITFIELDS, 0, 0, 0, 0, 0};
  std::memcpy(info + sizeof(BITMAPINFOHEADER), k565.masks, sizeof k565.masks);
  uint16_t row[2] = {};
  ASSERT_EQ(GetDIBits(plain.dc(), plain.bitmap(), 0, 1, row, bmi, DIB_RGB_COLORS), 1);
  EXPECT_EQ(row[0], 0xFFFF);
  // 0x80 becomes 16 in five bits and 32 in six: 0x8000 + 0x0400 + 0x0010.
  EXPECT_EQ(row[1], 0x8410);

  // A 5-5-5 buffer (BI_RGB) into the 32-bit bitmap.
  bmi->bmiHeader.biCompression = BI_RGB;
  // The 5-6-5 masks are still in the buffer but must not be used for BI_RGB: with them 0x7C1F
  // would read as 0x7880F8 and not as 0xF800F8.
  const uint16_t given[2] = {0x7C1F, 0x03E0};
  ASSERT_EQ(SetDIBits(plain.dc(), plain.bitmap(), 0, 1, given, bmi, DIB_RGB_COLORS), 1);
  EXPECT_EQ(plain.Get(0, 0), 0xF800F8u);
  EXPECT_EQ(plain.Get(1, 0), 0x00F800u);
}

}  // namespace
