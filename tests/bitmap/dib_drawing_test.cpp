// CDib pixel operations on a real bitmap, regions, drawing to device contexts and palettes.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <utility>

#include "platform/framework/region.h"
#include "tests/bitmap/dib_test_support.h"

namespace {

// Checks what CDib does to its 8-bit pixels and how those pixels reach devices, regions and
// palettes. Make or Create builds small bitmaps, mostly on the fixture's 256-entry palette, so
// that an index i in a bitmap and TestColor(i) on a device stand for each other. Results are read
// back from the bitmap, from a DrawTarget or from the screen's own memory. The screen is shared,
// so the tests that call PxInitScreen end by setting it to 320 by 240 at 32 bits for those that
// follow.
class DibDrawing : public ::testing::Test {
 protected:
  void SetUp() override { MakePalette(m_palette, 256); }
  // The global palette is static state of CDib. Clearing it keeps a test from leaving behind a
  // pointer to m_palette, which is destroyed with the fixture.
  void TearDown() override { CDib::SetGlobalPalette(nullptr); }

  // A bitmap on the test palette from rows written top to bottom.
  void Make(CDib& dib, const std::vector<std::vector<int>>& rows) {
    ASSERT_TRUE(dib.Create(&m_palette, int(rows[0].size()), int(rows.size())));
    for (int y = 0; y < dib.Height(); ++y)
      for (int x = 0; x < dib.Width(); ++x) dib.SetBit(x, y, (unsigned char)rows[y][x]);
  }
  CPalette m_palette;
};

}  // namespace

TEST_F(DibDrawing, PixelAccessIsBoundedByTheBitmap) {
  CDib dib;
  Make(dib, {{1, 2, 3}, {4, 5, 6}});
  unsigned char v = 99;
  // One point just past each edge of the 3 by 2 bitmap. Rows are stored bottom-up, 4 bytes each,
  // so an unchecked write at (0, 2) would land 4 bytes before the buffer and one at (0, -1) right
  // behind its 8 bytes.
  for (const CPoint& pt : {CPoint(-1, 0), CPoint(3, 0), CPoint(0, 2), CPoint(0, -1)}) {
    EXPECT_FALSE(dib.GetPixel(pt, v));
    dib.SetBit(pt.x, pt.y, 7);
    EXPECT_FALSE(dib.HitTest(pt, 9));
  }
  EXPECT_EQ(v, 99);
  EXPECT_TRUE(dib.GetPixel(2, 1, v));
  EXPECT_EQ(v, 6);
  EXPECT_TRUE(dib.HitTest(CPoint(0, 0), 9));
  EXPECT_FALSE(dib.HitTest(CPoint(1, 0), 2));  // a transparent pixel
  CRect rect(1, 0, 3, 1);
  dib.DrawRect(rect, 8);
  EXPECT_EQ(*dib.GetPixelAddress(1, 0), 8);
  EXPECT_EQ(*dib.GetPixelAddress(2, 0), 8);
  EXPECT_EQ(*dib.GetPixelAddress(1, 1), 5);
}

TEST_F(DibDrawing, CopyBitsSkipsTheTransparentIndex) {
  CDib source, dest;
  Make(source, {{5, 1}, {2, 5}});
  Make(dest, {{7, 7, 7}, {7, 7, 7}});
  // The last number is the transparent index and the pair before it shifts the copy by (1, 0);
  // with four zeros in front the whole source is taken. So the 1 at (1, 0) lands at (2, 0), while
  // the 5 at (0, 0) leaves the 7 at (1, 0).
  source.CopyBits(&dest, 0, 0, 0, 0, 1, 0, 5);
  EXPECT_EQ(*dest.GetPixelAddress(1, 0), 7);
  EXPECT_EQ(*dest.GetPixelAddress(2, 0), 1);
  EXPECT_EQ(*dest.GetPixelAddress(1, 1), 2);
  EXPECT_EQ(*dest.GetPixelAddress(2, 1), 7);
  source.CopyBits(nullptr, 0, 0, 0, 0, 0, 0, 0);  // no destination: nothing happens
}

TEST_F(DibDrawing, CreateRegionMakesThePolygonOrFailsLeavingTheRegion) {
  CDib plus;
  Make(plus, {{9, 9, 9, 9, 9}, {9, 9, 1, 9, 9}, {9, 1, 1, 1, 9}, {9, 9, 1, 9, 9}, {9, 9, 9, 9, 9}});
  CRgn rgn;
  // The region starts out holding the point (0, 0). The check below that (0, 0) is outside
  // therefore shows that the old contents are replaced and not added to.
  ASSERT_TRUE(rgn.CreateRectRgn(0, 0, 1, 1));
  ASSERT_TRUE(plus.CreateRegion(rgn, 9));
  CRgn expected;
  const POINT vertices[] = {{2, 1}, {3, 2}, {2, 3}, {1, 2}, {2, 1}};
  ASSERT_TRUE(expected.CreatePolygonRgn(vertices, 5, ALTERNATE));
  EXPECT_TRUE(rgn.EqualRgn(&expected));
  EXPECT_TRUE(rgn.PtInRegion(2, 2));
  EXPECT_FALSE(rgn.PtInRegion(0, 0));

  CDib square;
  Make(square, {{9, 9, 9, 9}, {9, 1, 1, 9}, {9, 1, 1, 9}, {9, 9, 9, 9}});
  CRgn kept;
  ASSERT_TRUE(kept.CreateRectRgn(10, 10, 20, 20));
  // Handle and box are both compared after the failure: a region can be rewritten under the same
  // handle, and a new handle can hold the same shape.
  const HGDIOBJ before = kept.GetSafeHandle();
  EXPECT_FALSE(square.CreateRegion(kept, 9));
  EXPECT_EQ(kept.GetSafeHandle(), before);
  CRect box;
  kept.GetRgnBox(&box);
  EXPECT_EQ(box, CRect(10, 10, 20, 20));
}

TEST_F(DibDrawing, DrawCopiesThePictureInItsPaletteColors) {
  CDib dib;
  Make(dib, {{1, 2, 3}, {4, 5, 6}});
  DrawTarget target(8, 6, RGB(9, 9, 9));
  dib.Draw(target.dc(), CPoint(2, 1));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) {
      // The 3 by 2 picture drawn at (2, 1) covers x 2 to 4 and y 1 to 2. Its indices count up from
      // 1 along the rows, so device pixel (4, 2) shows index 1 + 2 + 3 = 6.
      const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
      EXPECT_EQ(target.Pixel(x, y), inside ? TestColor(1 + (x - 2) + 3 * (y - 1)) : RGB(9, 9, 9)) << x << "," << y;
    }

  DrawTarget partial(4, 4, RGB(9, 9, 9));
  dib.DrawPartial(partial.dc(), CPoint(0, 0), 2, 1);
  EXPECT_EQ(partial.Pixel(1, 0), TestColor(2));
  EXPECT_EQ(partial.Pixel(2, 0), RGB(9, 9, 9));
  EXPECT_EQ(partial.Pixel(0, 1), RGB(9, 9, 9));
  // Here the part comes from a source rectangle without its right and bottom edge: the 5 and 6 of
  // the lower row, which land at the given point (1, 2).
  CRect rect(1, 1, 3, 2);
  dib.DrawPartial(partial.dc(), CPoint(1, 2), rect);
  EXPECT_EQ(partial.Pixel(1, 2), TestColor(5));
  EXPECT_EQ(partial.Pixel(2, 2), TestColor(6));
  EXPECT_EQ(partial.Pixel(3, 2), RGB(9, 9, 9));
  EXPECT_EQ(partial.Pixel(1, 3), RGB(9, 9, 9));
}

TEST_F(DibDrawing, DrawTransparentKeepsTheDeviceUnderTheTransparentIndex) {
  CDib dib;
  Make(dib, {{7, 1, 7}, {0, 7, 2}});
  const COLORREF background = TestColor(40);  // a palette color, so the capture is exact
  struct Case {
    const char* name;
    int index;
    std::vector<std::vector<COLORREF>> expected;
  } cases[] = {
      {"index 7", 7, {{background, TestColor(1), background}, {TestColor(0), background, TestColor(2)}}},
      {"index 0 draws everything", 0, {{TestColor(7), TestColor(1), TestColor(7)}, {TestColor(0), TestColor(7), TestColor(2)}}},
  };
  // Index 0 turns transparency off instead of making index 0 transparent: in the second case the 0
  // at the lower left is drawn as TestColor(0), and the 7s appear as well.
  for (const Case& c : cases) {
    DrawTarget target(5, 4, background);
    dib.DrawTransparent(target.dc(), CPoint(1, 1), c.index);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) EXPECT_EQ(target.Pixel(x + 1, y + 1), c.expected[y][x]) << c.name << " " << x << "," << y;
    EXPECT_EQ(target.Pixel(0, 0), background) << c.name;
    EXPECT_EQ(target.Pixel(4, 3), background) << c.name;
  }

  DrawTarget byColor(3, 2, background);
  dib.DrawTransparent(byColor.dc(), CPoint(0, 0), COLORREF(TestColor(7) + 0x010000));  // nearest is index 7
  EXPECT_EQ(byColor.Pixel(0, 0), background);
  EXPECT_EQ(byColor.Pixel(1, 0), TestColor(1));

  CDib noPalette;
  noPalette = dib;
  // This drops the pointer only. The bitmap keeps its own color table, which is why Draw can still
  // show TestColor(1) in the last check.
  noPalette.SetPalette(nullptr);
  DrawTarget untouched(3, 2, background);
  noPalette.DrawTransparent(untouched.dc(), CPoint(0, 0), 7);  // cannot capture: nothing drawn
  EXPECT_EQ(untouched.Pixel(1, 0), background);
  noPalette.DrawTransparent(untouched.dc(), CPoint(0, 0), COLORREF(TestColor(7)));  // falls back to Draw
  EXPECT_EQ(untouched.Pixel(1, 0), TestColor(1));
}

TEST_F(DibDrawing, SaveBackgroundCapturesTheDeviceAsNearestIndices) {
  DrawTarget target(4, 3, TestColor(12));
  target.Set(2, 1, TestColor(200));
  // The captured rectangle starts at (1, 1), so this pixel arrives at (2, 1) and the one set
  // before it at (1, 0). Its green is one step off entry 31, which is still the nearest.
  target.Set(3, 2, TestColor(31) + 0x000100);
  CDib captured;
  CRect rect(1, 1, 4, 3);
  ASSERT_TRUE(CDib::SaveBackground(target.dc(), &captured, &m_palette, &rect));
  ASSERT_EQ(captured.Width(), 3);
  ASSERT_EQ(captured.Height(), 2);
  EXPECT_EQ(captured.GetPalette(), &m_palette);
  EXPECT_EQ(*captured.GetPixelAddress(0, 0), 12);
  EXPECT_EQ(*captured.GetPixelAddress(1, 0), 200);
  EXPECT_EQ(*captured.GetPixelAddress(2, 1), 31);
  EXPECT_FALSE(CDib::SaveBackground(target.dc(), &captured, nullptr, 0, 0, 2, 2));
}

TEST_F(DibDrawing, TextOutDrawsTheShadowFirstAndOnlyIntoTheBitmap) {
  const int kText = 250, kShadow = 3;
  auto render = [&](CDib& dib, const char* text, int bShadow) {
    ASSERT_TRUE(dib.Create(&m_palette, 40, 24));
    DrawTarget model(2, 2, RGB(1, 1, 1));
    dib.TextOut(model.dc(), CPoint(4, 3), text, TestColor(kText), bShadow, TestColor(kShadow));
    EXPECT_EQ(model.Pixel(0, 0), RGB(1, 1, 1));  // the model device is not drawn on
  };
  CDib plain, shadowed, empty;
  render(plain, "Hx", 0);
  render(shadowed, "Hx", 1);
  render(empty, "", 1);

  std::set<std::pair<int, int>> text;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 40; ++x) {
      const int v = *plain.GetPixelAddress(x, y);
      ASSERT_TRUE(v == 0 || v == kText) << x << "," << y;
      if (v == kText) text.insert({x, y});
      EXPECT_EQ(*empty.GetPixelAddress(x, y), 0);
    }
  // Without this check a TextOut that draws nothing would pass the comparison below with an empty
  // set.
  ASSERT_FALSE(text.empty());
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 40; ++x) {
      int expected = 0;
      // The shadow is the same text moved by (1, 1): a text pixel at (5, 6) puts index 3 at (6,
      // 7), unless (6, 7) belongs to the text itself. The two ifs follow the order of drawing.
      if (text.count({x - 1, y - 1})) expected = kShadow;
      if (text.count({x, y})) expected = kText;  // the main text covers its shadow
      EXPECT_EQ(*shadowed.GetPixelAddress(x, y), expected) << x << "," << y;
    }
}

TEST_F(DibDrawing, MemDCDrawsIntoThePixelsInPaletteColors) {
  CDib dib;
  ASSERT_TRUE(dib.Create(&m_palette, 6, 4));
  CDC* pMemDC = dib.GetMemDC(nullptr);
  ASSERT_NE(pMemDC, nullptr);
  pMemDC->FillSolidRect(1, 1, 2, 2, TestColor(99) + 0x000001);
  dib.ReleaseMemDC(pMemDC);
  EXPECT_EQ(*dib.GetPixelAddress(1, 1), 99);
  EXPECT_EQ(*dib.GetPixelAddress(2, 2), 99);
  EXPECT_EQ(*dib.GetPixelAddress(3, 3), 0);
  EXPECT_TRUE(dib.DeleteObject());  // no longer selected anywhere
}

TEST_F(DibDrawing, CreatePaletteFromTheColorTable) {
  CDib dib;
  ASSERT_TRUE(dib.Create(&m_palette, 2, 2));
  CPalette made;
  // The flag decides whether the bitmap goes over to the new palette: 0 leaves its pointer at
  // m_palette, 1 sets it to made.
  ASSERT_TRUE(dib.CreatePalette(made, 0));
  EXPECT_EQ(made.GetEntryCount(), 256);
  EXPECT_EQ(dib.GetPalette(), &m_palette);
  PALETTEENTRY e{};
  made.GetPaletteEntries(77, 1, &e);
  EXPECT_EQ(RGB(e.peRed, e.peGreen, e.peBlue), TestColor(77));
  ASSERT_TRUE(dib.CreatePalette(made, 1));  // replaces the old contents
  EXPECT_EQ(dib.GetPalette(), &made);
  EXPECT_EQ(made.GetEntryCount(), 256);
}

TEST_F(DibDrawing, MapColorsToPaletteRemapsEveryByteAndTakesTheTable) {
  CDib dib;
  Make(dib, {{0, 1, 2, 3, 4}, {250, 251, 252, 253, 254}});
  // Rows are 5 pixels wide but 8 bytes long. The padding bytes 5 to 7 get the values 105 to 107,
  // to show that the mapping runs over them too.
  for (int row = 0; row < 2; ++row)
    for (int pad = 5; pad < 8; ++pad) dib.GetBits()[row * 8 + pad] = (unsigned char)(100 + pad);
  const std::vector<unsigned char> before(dib.GetBits(), dib.GetBits() + 16);

  ASSERT_TRUE(dib.MapColorsToPalette(&m_palette));  // its own palette: nothing moves
  EXPECT_EQ(std::vector<unsigned char>(dib.GetBits(), dib.GetBits() + 16), before);

  CPalette reversed;
  // Entry i has the color of entry 255 - i of the test palette, so a byte b must become 255 - b:
  // the padding byte 105 turns into 150.
  MakePalette(reversed, 256, [](int i) { return TestColor(255 - i); });
  ASSERT_TRUE(dib.MapColorsToPalette(&reversed));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(dib.GetBits()[i], 255 - before[i]) << "byte " << i;
  EXPECT_EQ(dib.GetPalette(), &m_palette);  // the pointer is not changed here
  const RGBQUAD* table = dib.GetBitmapInfo()->bmiColors;  // the section's own table
  for (int i = 0; i < 256; ++i) EXPECT_EQ(TableColor(table[i]), TestColor(255 - i)) << i;

  DrawTarget target(5, 2, RGB(0, 0, 0));
  // The palette pointer still names the old palette, so it is set by hand to agree with the new
  // indices. The pixel at (4, 1) went from 254 to 1, and entry 1 of reversed is TestColor(254).
  dib.SetPalette(&reversed);
  dib.Draw(target.dc(), CPoint(0, 0));
  EXPECT_EQ(target.Pixel(1, 0), TestColor(1));  // same picture, new indices
  EXPECT_EQ(target.Pixel(4, 1), TestColor(254));
}

TEST_F(DibDrawing, LoadedWithTheGlobalPaletteDrawsInItsColors) {
  TempFolder folder;
  const COLORREF color = TestColor(66) + 0x000002;
  BmpImage image{1, 1, 8, BI_RGB, {color}, {0, 0, 0, 0}};
  WriteBytes(folder.File("one.bmp"), image.Bytes());
  // It has to be set before Load, because the colors are mapped there and not in Draw.
  CDib::SetGlobalPalette(&m_palette);
  CDib dib;
  ASSERT_TRUE(dib.Load(folder.File("one.bmp").c_str()));
  DrawTarget target(1, 1, RGB(0, 0, 0));
  dib.Draw(target.dc(), CPoint(0, 0));
  EXPECT_EQ(target.Pixel(0, 0), TestColor(66));
}

// On a 256-color screen, Draw realizes the bitmap's palette so that its colors reach the
// system palette, and DrawTransparent composes in that palette too.
TEST_F(DibDrawing, DrawOnAPalettizedScreenRealizesThePalette) {
  ASSERT_TRUE(PxInitScreen(32, 16, 8));
  static const COLORREF colors[4] = {RGB(10, 200, 30), RGB(250, 5, 100), RGB(7, 7, 190), RGB(123, 45, 67)};
  CPalette four;
  MakePalette(four, 4, [](int i) { return colors[i]; });
  CDib dib;
  ASSERT_TRUE(dib.Create(&four, 4, 2));
  for (int x = 0; x < 4; ++x) dib.SetBit(x, 0, (unsigned char)x), dib.SetBit(x, 1, 3);
  dib.SetBit(0, 1, 2);
  {
    ScreenDC screen;
    dib.Draw(screen.dc(), CPoint(3, 2));
    dib.DrawTransparent(screen.dc(), CPoint(10, 2), 3);
  }
  PxScreenInfo info{};
  ASSERT_TRUE(PxGetScreenInfo(&info));
  ASSERT_EQ(info.bitsPerPixel, 8);
  // An 8-bit screen stores indices into the system palette and not into the bitmap's, so pixels
  // are compared by the color behind them.
  auto shown = [&](int x, int y) { return TableColor(info.systemPalette[info.bits[y * info.stride + x]]); };
  // Neither draw covers (0, 0), so this is the untouched screen color although it is read after
  // them.
  const COLORREF before = shown(0, 0);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(shown(3 + x, 2), colors[x]) << x;
  EXPECT_EQ(shown(3, 3), colors[2]);
  EXPECT_EQ(shown(4, 3), colors[3]);
  EXPECT_EQ(shown(10, 2), colors[0]);
  EXPECT_EQ(shown(13, 2), before);  // index 3 is transparent: the screen shows through
  EXPECT_EQ(shown(10, 3), colors[2]);
  ASSERT_TRUE(PxInitScreen(320, 240, 32));
}

namespace {

// The screen's pixels as colors, whatever its depth.
std::vector<COLORREF> ShownColors() {
  PxScreenInfo info{};
  EXPECT_TRUE(PxGetScreenInfo(&info));
  std::vector<COLORREF> shown;
  for (int y = 0; y < info.height; ++y)
    for (int x = 0; x < info.width; ++x) {
      const BYTE* p = info.bits + size_t(y) * size_t(info.stride);
      if (info.bitsPerPixel == 8) {
        shown.push_back(TableColor(info.systemPalette[p[x]]));
      } else {
        // A 32-bit screen pixel is 0x00RRGGBB while a COLORREF has red in its low byte, so the
        // channels are taken apart and packed again. memcpy makes no demand on the alignment of
        // the row.
        uint32_t v;
        std::memcpy(&v, p + 4 * x, 4);
        shown.push_back(RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
      }
    }
  return shown;
}

// A fresh screen of that depth holding noise: random colors and colors of the test palette.
void NoisyScreen(int bitsPerPixel) {
  ASSERT_TRUE(PxInitScreen(64, 48, bitsPerPixel));
  PxScreenInfo info{};
  ASSERT_TRUE(PxGetScreenInfo(&info));
  // The fixed seed matters: calls for the same depth yield the same noise, so the two ways of
  // drawing start from equal screens.
  std::mt19937 random(5);
  for (int y = 0; y < info.height; ++y) {
    BYTE* row = info.bits + size_t(y) * size_t(info.stride);
    for (int x = 0; x < info.width; ++x) {
      if (bitsPerPixel == 8) {
        row[x] = BYTE(random());
        continue;
      }
      const COLORREF c = random() % 2 ? TestColor(int(random() % 256)) : COLORREF(random() & 0xFFFFFF);
      const uint32_t v = uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
      std::memcpy(row + 4 * x, &v, 4);
    }
  }
}

}  // namespace

// DrawTransparent must show exactly what the plain composition shows: capture everything,
// copy the bitmap over it skipping the index, draw the result.
TEST_F(DibDrawing, DrawTransparentEqualsThePlainComposition) {
  CPalette short200;  // the color table is padded with black, which then competes as nearest
  MakePalette(short200, 200, [](int i) { return RGB(i + 40, (i * 37) & 0xFF, 255 - i); });
  std::mt19937 random(77);
  CDib dib;
  ASSERT_TRUE(dib.Create(&m_palette, 23, 17));
  for (int y = 0; y < dib.Height(); ++y)  // runs and single pixels of index 7, and noise
    for (int x = 0; x < dib.Width(); ++x) dib.SetBit(x, y, (unsigned char)(random() % 3 ? 7 : random() % 256));
  dib.DrawRect(0, 5, 23, 2, 7);
  dib.DrawRect(0, 9, 23, 1, 0);

  CDib device;  // no pixels of its own to copy
  {
    ScreenDC screen;
    ASSERT_TRUE(device.CreateCompatibleBitmap(screen.dc(), 9, 4));
  }

  const int indices[] = {7, 0, 255};
  // On the 64 by 48 screen the 23 by 17 bitmap lies inside, over the top left edges, over the
  // bottom right ones, wholly off the left side (-30 + 23 = -7), and with just its top row showing
  // at y 47.
  const CPoint positions[] = {{10, 9}, {-5, -3}, {50, 40}, {-30, 20}, {0, 47}};
  for (int bpp : {32, 8})
    for (CPalette* palette : {&m_palette, &short200})
      for (int index : indices)
        for (CPoint pt : positions)
          for (CDib* drawn : {&dib, &device}) {
            // The plain way gets the palette as an argument and DrawTransparent takes it from the
            // bitmap, so both must name the same one.
            drawn->SetPalette(palette);
          NoisyScreen(bpp);
          {
            ScreenDC screen;
            CDib plain;
            ASSERT_TRUE(CDib::SaveBackground(screen.dc(), &plain, palette, pt.x, pt.y, drawn->Width(), drawn->Height()));
            drawn->CopyBits(&plain, 0, 0, 0, 0, 0, 0, (unsigned char)index);
            plain.Draw(screen.dc(), pt);
          }
          const std::vector<COLORREF> expected = ShownColors();
          NoisyScreen(bpp);
          {
            ScreenDC screen;
            drawn->DrawTransparent(screen.dc(), pt, index);
          }
          const std::vector<COLORREF> shown = ShownColors();
          ASSERT_EQ(shown.size(), expected.size());
          for (size_t i = 0; i < shown.size(); ++i)
            ASSERT_EQ(shown[i], expected[i]) << bpp << "-bit, index " << index << " at " << pt.x << "," << pt.y
                                             << ", palette of " << (palette == &m_palette ? 256 : 200)
                                             << (drawn == &device ? ", device bitmap" : "")
                                             << ", screen pixel " << i % 64 << "," << i / 64;
        }
  ASSERT_TRUE(PxInitScreen(320, 240, 32));
}
