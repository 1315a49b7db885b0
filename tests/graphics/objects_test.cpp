// GDI objects behind handles: GetObject records, types, stock objects, stale and wrong handles,
// deletion while selected.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/graphics/gdi.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/system_metrics.h"
#include "tests/graphics/dib_fixture.h"

namespace {

// Checks how GDI handles behave from creation to deletion. The bitmap tests fill in a header,
// create the object and compare the size, row length, depth and masks that GetObject returns. The
// others pass stale, mistyped, selected and stock handles to calls and check which are refused.
// Much of the order in the tests comes from one rule: an object selected into a DC, or held by a
// saved DC state, cannot be deleted until it is released.
BITMAPINFO Header(int width, int height, int bpp) {
  BITMAPINFO bmi{};
  bmi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, height, 1, WORD(bpp), BI_RGB, 0, 0, 0, 0, 0};
  return bmi;
}

TEST(GdiObjects, GetObjectDescribesDibSections) {
  struct Case {
    // DIB rows are padded to 4 bytes: 9 pixels of 4 bits are 36 bits, rounded up to 64 bits or 8
    // bytes, and 3 pixels of 24 bits are 72 bits, rounded up to 12 bytes.
    int width, height, bpp, rowBytes;
  } cases[] = {{3, 2, 1, 4}, {9, 2, 4, 8}, {5, -3, 8, 8}, {3, 2, 16, 8}, {3, 4, 24, 12}, {7, 1, 32, 28}};
  for (const Case& c : cases) {
    // BITMAPINFO declares just one color, but an 8-bit header with biClrUsed = 0 implies 256
    // entries after it, so the buffer has room for the full table.
    BYTE info[sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD)] = {};
    auto* bmi = reinterpret_cast<BITMAPINFO*>(info);
    bmi->bmiHeader = Header(c.width, c.height, c.bpp).bmiHeader;
    void* bits = nullptr;
    HBITMAP h = CreateDIBSection(nullptr, bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(h, nullptr) << c.bpp;
    BITMAP bm{};
    EXPECT_EQ(GetObject(h, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmType, 0);
    EXPECT_EQ(bm.bmWidth, c.width);
    // BITMAP reports the height without its sign, while the DIBSECTION header below keeps it: the
    // top-down case gives 3 here and -3 there.
    EXPECT_EQ(bm.bmHeight, c.height < 0 ? -c.height : c.height);
    EXPECT_EQ(bm.bmWidthBytes, c.rowBytes) << c.bpp;
    EXPECT_EQ(bm.bmPlanes, 1);
    EXPECT_EQ(bm.bmBitsPixel, c.bpp);
    EXPECT_EQ(bm.bmBits, bits);
    DIBSECTION ds{};
    // The buffer size selects the record: the same handle fills a plain BITMAP or the longer
    // DIBSECTION.
    EXPECT_EQ(GetObject(h, sizeof ds, &ds), int(sizeof ds));
    EXPECT_EQ(ds.dsBmih.biHeight, c.height);
    // The header went in with biSizeImage = 0, so this value is computed on creation: 8 bytes x 3
    // rows = 24 for the top-down case.
    EXPECT_EQ(ds.dsBmih.biSizeImage, DWORD(c.rowBytes * bm.bmHeight));
    EXPECT_EQ(GetObjectType(h), DWORD(OBJ_BITMAP));
    EXPECT_TRUE(DeleteObject(h));
  }
}

TEST(GdiObjects, RejectsUnsupportedDibHeaders) {
  BITMAPINFO zeroWidth = Header(0, 4, 8), badDepth = Header(4, 4, 12), noPlanes = Header(4, 4, 8);
  noPlanes.bmiHeader.biPlanes = 0;
  BITMAPINFO rle = Header(4, 4, 8);
  rle.bmiHeader.biCompression = BI_RLE8;
  // At 4 bytes a pixel this would need 40,000,000,000 bytes, more than a 32-bit size can hold.
  BITMAPINFO huge = Header(100000, 100000, 32);
  for (BITMAPINFO* bmi : {&zeroWidth, &badDepth, &noPlanes, &rle, &huge}) {
    // Starts as a non-null value so that the check below proves the failed call cleared it.
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, bmi, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
  }
  EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
}

TEST(GdiObjects, BitfieldMasksAreSeparateRunsThatFitThePixel) {
  // A mask must be one unbroken run of bits that no other mask shares. 0x01FF00 takes bit 16,
  // which 0xFF0000 also holds, and 0x00F0F0 is split into bits 4 to 7 and 12 to 15.
  struct Case {
    int bpp;
    DWORD masks[3];
    bool accepted;
  } cases[] = {
      {32, {0xFF0000, 0x00FF00, 0x0000FF}, true},
      {32, {0x0000FF, 0x00FF00, 0xFF0000}, true},
      {32, {0x3FF00000, 0x000FFC00, 0x000003FF}, true},
      {16, {0xF800, 0x07E0, 0x001F}, true},
      {16, {0x7C00, 0x03E0, 0x001F}, true},
      {16, {0x000F, 0x00F0, 0x0F00}, true},
      {16, {0xFF0000, 0x00FF00, 0x0000FF}, false},  // beyond 16 bits
      {32, {0xFF0000, 0x01FF00, 0x0000FF}, false},  // overlapping
      {32, {0xFF0000, 0x00F0F0, 0x00000F}, false},  // green in two runs
      {32, {0xFF0000, 0x00FF00, 0}, false},         // no blue
      {24, {0xFF0000, 0x00FF00, 0x0000FF}, false},  // 24 bits have no masks
  };
  for (const Case& c : cases) {
    // With BI_BITFIELDS the three masks, red first, directly follow the header where the color
    // table would otherwise start.
    BYTE info[sizeof(BITMAPINFOHEADER) + 3 * sizeof(DWORD)] = {};
    auto* bmi = reinterpret_cast<BITMAPINFO*>(info);
    bmi->bmiHeader = Header(2, 2, c.bpp).bmiHeader;
    bmi->bmiHeader.biCompression = BI_BITFIELDS;
    std::memcpy(info + sizeof(BITMAPINFOHEADER), c.masks, sizeof c.masks);
    HBITMAP h = CreateDIBSection(nullptr, bmi, DIB_RGB_COLORS, nullptr, nullptr, 0);
    EXPECT_EQ(h != nullptr, c.accepted) << c.bpp << " " << std::hex << c.masks[0] << " " << c.masks[1];
    // Rejected cases end here, as there is no object to read or delete.
    if (!h) continue;
    DIBSECTION ds{};
    GetObject(h, sizeof ds, &ds);
    // The masks must come back in the order given, which the case with red in the low byte would
    // reveal if they were swapped.
    EXPECT_EQ(ds.dsBitfields[0], c.masks[0]);
    EXPECT_EQ(ds.dsBitfields[2], c.masks[2]);
    EXPECT_EQ(ds.dsBm.bmBitsPixel, c.bpp);
    DeleteObject(h);
  }
}

TEST(GdiObjects, DeviceBitmapsHaveNoBitsAndWordAlignedRows) {
  HDC screen = PxCreateScreenDC();
  HBITMAP h = CreateCompatibleBitmap(screen, 5, 3);
  BITMAP bm{};
  ASSERT_EQ(GetObject(h, sizeof bm, &bm), int(sizeof bm));
  EXPECT_EQ(bm.bmBits, nullptr);
  EXPECT_EQ(bm.bmBitsPixel, GetDeviceCaps(screen, BITSPIXEL));
  // Relies on a 32-bit screen: 5 pixels x 4 bytes.
  EXPECT_EQ(bm.bmWidthBytes, 20);
  DeleteObject(h);
  HBITMAP mono = CreateBitmap(5, 3, 1, 1, nullptr);
  GetObject(mono, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  // Five bits round up to one 16-bit word; a DIB row of the same width would take 4 bytes.
  EXPECT_EQ(bm.bmWidthBytes, 2);
  // A fresh memory DC holds a monochrome bitmap, so compatible bitmaps are monochrome too.
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP fromMemory = CreateCompatibleBitmap(memory, 4, 4);
  GetObject(fromMemory, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  DeleteObject(fromMemory);
  DeleteObject(mono);
  DeleteDC(memory);
  DeleteDC(screen);
}

TEST(GdiObjects, CreateBitmapTakesWordAlignedTopDownRows) {
  const BYTE rows[4] = {0xA0, 0x00, 0x50, 0x00};  // 4 x 2 monochrome: 1010 / 0101
  // Each row uses one byte plus one byte of padding, so the second row starts at 0x50. The highest
  // bit is the leftmost pixel, and set bits read back as white.
  HBITMAP mono = CreateBitmap(4, 2, 1, 1, rows);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, mono);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
  // The bitmap must leave the DC before it can be deleted.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(mono);
  // Two color planes are refused.
  EXPECT_EQ(CreateBitmap(4, 4, 2, 1, nullptr), nullptr);
}

TEST(GdiObjects, RecordsOfBrushesPensAndPalettes) {
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  LOGBRUSH lb{};
  EXPECT_EQ(GetObject(brush, sizeof lb, &lb), int(sizeof lb));
  EXPECT_EQ(lb.lbStyle, UINT(BS_SOLID));
  EXPECT_EQ(lb.lbColor, RGB(1, 2, 3));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
  LOGPEN lp{};
  EXPECT_EQ(GetObject(pen, sizeof lp, &lp), int(sizeof lp));
  EXPECT_EQ(lp.lopnColor, RGB(4, 5, 6));
  WORD count = 0;
  // The record of a palette is only its entry count in a WORD; the colors are read with
  // GetPaletteEntries.
  EXPECT_EQ(GetObject(GetStockObject(DEFAULT_PALETTE), sizeof count, &count), int(sizeof count));
  EXPECT_EQ(count, 20);
  EXPECT_EQ(GetObjectType(brush), DWORD(OBJ_BRUSH));
  EXPECT_EQ(GetObjectType(pen), DWORD(OBJ_PEN));
  EXPECT_EQ(GetObject(brush, 2, &lb), 0);  // buffer too small
  DeleteObject(brush);
  DeleteObject(pen);
}

TEST(GdiObjects, StaleAndWrongHandlesFail) {
  HBRUSH brush = CreateSolidBrush(0);
  // The variable keeps the old handle value after this, and the calls below must recognize it as
  // dead.
  ASSERT_TRUE(DeleteObject(brush));
  LOGBRUSH lb{};
  EXPECT_EQ(GetObject(brush, sizeof lb, &lb), 0);
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_EQ(GetObjectType(brush), 0u);
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SelectObject(dc, brush), nullptr);
  EXPECT_EQ(GetObject(reinterpret_cast<HGDIOBJ>(uintptr_t(0x12345678)), sizeof lb, &lb), 0);
  // A DC is not a GDI object to delete, and a brush is not a DC or a palette.
  EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(dc)));
  HBRUSH live = CreateSolidBrush(0);
  EXPECT_EQ(SetTextColor(reinterpret_cast<HDC>(live), 0), CLR_INVALID);
  EXPECT_EQ(GetNearestPaletteIndex(reinterpret_cast<HPALETTE>(live), 0), CLR_INVALID);
  // The source DC is valid here, so the failure comes from the brush passed as destination.
  EXPECT_FALSE(BitBlt(reinterpret_cast<HDC>(live), 0, 0, 1, 1, dc, 0, 0, SRCCOPY));
  DeleteObject(live);
  ASSERT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_EQ(GetObjectType(dc), 0u);
}

TEST(GdiObjects, SelectedObjectsCannotBeDeleted) {
  graphics_test::TestDib dib(2, 2, 32);
  HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
  HGDIOBJ oldBrush = SelectObject(dib.dc(), brush);
  EXPECT_FALSE(DeleteObject(brush));
  // The fixture keeps this bitmap selected into its own DC, so the same rule protects it.
  EXPECT_FALSE(DeleteObject(dib.bitmap()));
  // Still usable after the refused delete.
  RECT rc{0, 0, 1, 1};
  // Right and bottom are exclusive, so this paints the single pixel (0, 0).
  EXPECT_TRUE(FillRect(dib.dc(), &rc, brush));
  EXPECT_EQ(dib.Get(0, 0), 0x090909u);
  // A state saved with SaveDC still refers to it.
  int saved = SaveDC(dib.dc());
  // The brush is no longer current, yet the saved state still holds it and the next delete must
  // fail.
  SelectObject(dib.dc(), oldBrush);
  EXPECT_FALSE(DeleteObject(brush));
  // Restoring selects the brush again and discards the saved state. The SelectObject that follows
  // then drops the last reference, and the delete succeeds.
  RestoreDC(dib.dc(), saved);
  EXPECT_EQ(GetCurrentObject(dib.dc(), OBJ_BRUSH), brush);
  SelectObject(dib.dc(), oldBrush);
  EXPECT_TRUE(DeleteObject(brush));
}

TEST(GdiObjects, ABitmapIsSelectedIntoOneDCAtATime) {
  graphics_test::TestDib dib(2, 2, 32);
  ASSERT_NE(dib.dc(), nullptr);
  HDC other = CreateCompatibleDC(nullptr);
  // The bitmap is still selected into the DC of dib, so a second DC is refused it.
  EXPECT_EQ(SelectObject(other, dib.bitmap()), nullptr);
  DeleteDC(other);
}

TEST(GdiObjects, StockObjects) {
  struct Case {
    int id;
    DWORD type;
  } cases[] = {{WHITE_BRUSH, OBJ_BRUSH}, {BLACK_BRUSH, OBJ_BRUSH}, {GRAY_BRUSH, OBJ_BRUSH},
               {NULL_BRUSH, OBJ_BRUSH},  {NULL_PEN, OBJ_PEN},     {BLACK_PEN, OBJ_PEN},
               {WHITE_PEN, OBJ_PEN},     {DEFAULT_PALETTE, OBJ_PAL}, {SYSTEM_FONT, OBJ_FONT},
               {DEFAULT_GUI_FONT, OBJ_FONT}};
  for (const Case& c : cases) {
    HGDIOBJ h = GetStockObject(c.id);
    ASSERT_NE(h, nullptr) << c.id;
    EXPECT_EQ(GetObjectType(h), c.type) << c.id;
    // Asking again returns the same handle, not a new object.
    EXPECT_EQ(GetStockObject(c.id), h);
    EXPECT_TRUE(DeleteObject(h));  // a no-op
    EXPECT_EQ(GetObjectType(h), c.type);
  }
  LOGBRUSH lb{};
  GetObject(GetStockObject(GRAY_BRUSH), sizeof lb, &lb);
  EXPECT_EQ(lb.lbColor, RGB(128, 128, 128));
  GetObject(GetStockObject(NULL_BRUSH), sizeof lb, &lb);
  EXPECT_EQ(lb.lbStyle, UINT(BS_NULL));
  PALETTEENTRY entries[20];
  ASSERT_EQ(GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, 20, entries), 20u);
  // The default palette holds the 20 static colors; entry 7 is light gray and entry 19 is white.
  EXPECT_EQ(entries[7].peRed, 192);
  EXPECT_EQ(entries[19].peBlue, 255);
  // Ids outside the stock range give null on both sides.
  EXPECT_EQ(GetStockObject(-1), nullptr);
  EXPECT_EQ(GetStockObject(1000), nullptr);
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  // System color brushes act like stock objects: the delete reports success and the brush stays
  // readable.
  EXPECT_TRUE(DeleteObject(face));
  EXPECT_EQ(GetObject(face, sizeof lb, &lb), int(sizeof lb));
  EXPECT_EQ(lb.lbColor, RGB(192, 192, 192));
}

}  // namespace
