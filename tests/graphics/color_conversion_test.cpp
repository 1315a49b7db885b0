// Color conversion between formats: indexed to true color and back, identical tables,
// monochrome through the text and background colors, and the cached nearest-color map.
#include <gtest/gtest.h>

#include <random>

#include "platform/graphics/gdi.h"
#include "platform/graphics/internal/color_table.h"
#include "tests/common/case_names.h"
#include "tests/graphics/dib_fixture.h"

using graphics_test::DistinctColors;
using graphics_test::Quad;
using graphics_test::TestDib;

namespace {

const std::vector<RGBQUAD> kFour = {Quad(0, 0, 0), Quad(255, 0, 0), Quad(0, 0, 255), Quad(255, 255, 255)};

struct IndexedCase {
  const char* name;
  int bpp;
  std::vector<RGBQUAD> colors;
};
void PrintTo(const IndexedCase& c, std::ostream* os) { *os << c.name; }

class IndexedToTrueColor : public ::testing::TestWithParam<IndexedCase> {};

TEST_P(IndexedToTrueColor, ThroughTheSourceTableAndBack) {
  const IndexedCase& c = GetParam();
  int n = int(c.colors.size());
  TestDib indexed(n, 1, c.bpp, c.colors), back(n, 1, c.bpp, c.colors);
  // A bottom-up destination checks that row order is handled on both sides.
  TestDib rgb(n, 1, 32, {}, true);
  for (int x = 0; x < n; ++x) indexed.Set(x, 0, uint32_t(n - 1 - x));
  ASSERT_TRUE(BitBlt(rgb.dc(), 0, 0, n, 1, indexed.dc(), 0, 0, SRCCOPY));
  for (int x = 0; x < n; ++x) {
    const RGBQUAD& q = c.colors[size_t(n - 1 - x)];
    EXPECT_EQ(rgb.Get(x, 0), (uint32_t(q.rgbRed) << 16) | (uint32_t(q.rgbGreen) << 8) | q.rgbBlue) << x;
  }
  ASSERT_TRUE(BitBlt(back.dc(), 0, 0, n, 1, rgb.dc(), 0, 0, SRCCOPY));
  for (int x = 0; x < n; ++x) EXPECT_EQ(back.Get(x, 0), uint32_t(n - 1 - x)) << x;
}

INSTANTIATE_TEST_SUITE_P(Depths, IndexedToTrueColor,
                         ::testing::Values(IndexedCase{"OneBit", 1, {Quad(10, 20, 30), Quad(200, 100, 50)}},
                                           IndexedCase{"FourBits", 4, DistinctColors(16)},
                                           IndexedCase{"EightBits", 8, DistinctColors(256)}),
                         test_support::CaseName());

TEST(ColorConversion, TrueColorToIndexedTakesTheNearestEntry) {
  struct Case {
    uint32_t rgb;
    uint32_t index;
  } cases[] = {
      {0x000000, 0}, {0xC81E1E, 1}, {0x2020F0, 2}, {0xF0F0F0, 3},
      {0x800080, 1},  // equally near red and blue: the first index wins
  };
  TestDib rgb(5, 1, 24), indexed(5, 1, 8, kFour);
  for (int x = 0; x < 5; ++x) rgb.Set(x, 0, cases[x].rgb);
  ASSERT_TRUE(BitBlt(indexed.dc(), 0, 0, 5, 1, rgb.dc(), 0, 0, SRCCOPY));
  for (int x = 0; x < 5; ++x) EXPECT_EQ(indexed.Get(x, 0), cases[x].index) << std::hex << cases[x].rgb;
}

TEST(ColorConversion, IdenticalTablesCopyIndicesEvenForEqualColors) {
  auto colors = DistinctColors(256);
  colors[7] = colors[3];  // two entries with one color
  TestDib src(2, 1, 8, colors), dst(2, 1, 8, colors);
  src.Set(0, 0, 3);
  src.Set(1, 0, 7);
  ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 2, 1, src.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(dst.Get(0, 0), 3u);
  EXPECT_EQ(dst.Get(1, 0), 7u);
  // A different table remaps by color: the duplicate collapses to the first entry.
  auto other = colors;
  std::swap(other[1], other[2]);
  TestDib remapped(2, 1, 8, other);
  ASSERT_TRUE(BitBlt(remapped.dc(), 0, 0, 2, 1, src.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(remapped.Get(0, 0), 3u);
  EXPECT_EQ(remapped.Get(1, 0), 3u);
  src.Set(0, 0, 1);
  ASSERT_TRUE(BitBlt(remapped.dc(), 0, 0, 1, 1, src.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(remapped.Get(0, 0), 2u);
}

// Whether two tables are the same is remembered between blits; an edit of either table, and
// the edit undone, still decide the next blit.
TEST(ColorConversion, EditsOfEitherTableDecideBetweenCopyAndRemap) {
  auto colors = DistinctColors(256);
  colors[7] = colors[3];
  TestDib src(1, 1, 8, colors), dst(1, 1, 8, colors);
  src.Set(0, 0, 7);
  const RGBQUAD original = colors[9], changed = Quad(1, 2, 3);
  struct Step {
    TestDib* pEdited;
    RGBQUAD color;
    unsigned expected;  // 7 copied, 3 remapped to the first entry of that color
  } steps[] = {{nullptr, {}, 7}, {&dst, changed, 3}, {&dst, original, 7}, {&src, changed, 3}, {&src, original, 7}};
  for (const Step& step : steps) {
    if (step.pEdited) {
      ASSERT_EQ(SetDIBColorTable(step.pEdited->dc(), 9, 1, &step.color), 1u);
    }
    dst.Set(0, 0, 0);
    ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(dst.Get(0, 0), step.expected);
  }
}

TEST(ColorConversion, ColorTableEditsTakeEffectOnTheNextBlit) {
  TestDib indexed(1, 1, 8, kFour), rgb(1, 1, 32);
  indexed.Set(0, 0, 1);
  BitBlt(rgb.dc(), 0, 0, 1, 1, indexed.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(rgb.Get(0, 0), 0xFF0000u);
  RGBQUAD green = Quad(0, 255, 0);
  EXPECT_EQ(SetDIBColorTable(indexed.dc(), 1, 1, &green), 1u);
  BitBlt(rgb.dc(), 0, 0, 1, 1, indexed.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(rgb.Get(0, 0), 0x00FF00u);
  RGBQUAD read[4];
  EXPECT_EQ(GetDIBColorTable(indexed.dc(), 0, 10, read), 4u);
  EXPECT_EQ(read[1].rgbGreen, 255);
  // Nearest-color lookups into the edited table follow too.
  rgb.Set(0, 0, 0x10F010);
  BitBlt(indexed.dc(), 0, 0, 1, 1, rgb.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(indexed.Get(0, 0), 1u);
}

TEST(ColorConversion, MonochromeToColorUsesTextAndBackgroundColors) {
  HBITMAP mono = CreateBitmap(2, 1, 1, 1, nullptr);
  HDC monoDC = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(monoDC, mono);
  SetPixel(monoDC, 1, 0, RGB(255, 255, 255));  // pixel 0 stays 0, pixel 1 becomes 1
  TestDib rgb(2, 1, 32);
  SetTextColor(rgb.dc(), RGB(10, 20, 30));
  SetBkColor(rgb.dc(), RGB(200, 150, 100));
  ASSERT_TRUE(BitBlt(rgb.dc(), 0, 0, 2, 1, monoDC, 0, 0, SRCCOPY));
  EXPECT_EQ(rgb.Get(0, 0), 0x0A141Eu);
  EXPECT_EQ(rgb.Get(1, 0), 0xC89664u);
  SelectObject(monoDC, old);
  DeleteDC(monoDC);
  DeleteObject(mono);
}

TEST(ColorConversion, ColorToMonochromeMarksTheSourceBackgroundColor) {
  TestDib rgb(3, 1, 32);
  rgb.Set(0, 0, 0xFF00FF);
  rgb.Set(1, 0, 0x000000);
  rgb.Set(2, 0, 0xFFFFFF);
  SetBkColor(rgb.dc(), RGB(255, 0, 255));
  HBITMAP mono = CreateBitmap(3, 1, 1, 1, nullptr);
  HDC monoDC = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(monoDC, mono);
  ASSERT_TRUE(BitBlt(monoDC, 0, 0, 3, 1, rgb.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(monoDC, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(monoDC, 1, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(monoDC, 2, 0), RGB(0, 0, 0));  // white, but not the background color
  SelectObject(monoDC, old);
  DeleteDC(monoDC);
  DeleteObject(mono);
}

// The cached map must give exactly the indices of a full search, duplicates and ties included.
TEST(ColorConversion, NearestColorMapMatchesFullSearch) {
  std::mt19937 random(1234);
  std::vector<uint32_t> colors(256);
  for (uint32_t& c : colors) c = random() & 0xFFFFFF;
  colors[17] = colors[3];
  colors[200] = 0x808080;
  colors[201] = 0x808081;
  px::NearestColorMap map(colors);
  for (int i = 0; i < 100000; ++i) {
    uint32_t rgb = random() & 0xFFFFFF;
    ASSERT_EQ(map.Lookup(rgb), px::NearestColorMap::Search(colors.data(), colors.size(), rgb)) << std::hex << rgb;
  }
  for (uint32_t c : colors) ASSERT_EQ(map.Lookup(c), px::NearestColorMap::Search(colors.data(), colors.size(), c));
  // A small table where whole cells are ties.
  std::vector<uint32_t> two = {0x000000, 0x0000FE};
  px::NearestColorMap tieMap(two);
  for (uint32_t b = 0; b < 256; ++b) EXPECT_EQ(tieMap.Lookup(b), b <= 0x7F ? 0 : 1) << b;
}

// The table's own colors take a shortcut; it must answer like the search (first index of a
// repeated color), also for colors next to them, and rows must match single lookups.
TEST(ColorConversion, NearestColorMapOwnColorsAndRowsMatchFullSearch) {
  std::mt19937 random(99);
  auto cube = [] {
    std::vector<uint32_t> c(256);
    for (int i = 0; i < 256; ++i) {
      const uint32_t g = uint32_t(6 + (i - 216) * 6);
      c[size_t(i)] = i < 216 ? uint32_t(51 * (i % 6)) << 16 | uint32_t(51 * (i / 6 % 6)) << 8 | uint32_t(51 * (i / 36))
                             : g << 16 | g << 8 | g;  // grays 102 and 204 repeat cube entries
    }
    return c;
  };
  std::vector<uint32_t> randomColors(256), repeats(256, 0x102030), noBlack(40);
  for (uint32_t& c : randomColors) c = random() & 0xFFFFFF;
  repeats[9] = 0x000001, repeats[200] = 0xFFFFFF;
  for (size_t i = 0; i < noBlack.size(); ++i) noBlack[i] = 0x010101 * uint32_t(i + 100);
  const struct {
    const char* name;
    std::vector<uint32_t> colors;
  } tables[] = {{"color cube and grays", cube()}, {"random", randomColors}, {"repeats", repeats}, {"no black", noBlack}};
  for (const auto& t : tables) {
    px::NearestColorMap map(t.colors);
    auto search = [&](uint32_t rgb) { return px::NearestColorMap::Search(t.colors.data(), t.colors.size(), rgb); };
    std::vector<uint32_t> probes = {0x000000, 0x000001, 0xFFFFFF};
    for (uint32_t c : t.colors)
      for (uint32_t delta : {0u, 1u, 0x100u, 0x10000u}) probes.push_back((c ^ delta) & 0xFFFFFF);
    for (uint32_t rgb : probes) ASSERT_EQ(map.Lookup(rgb), search(rgb)) << t.name << " " << std::hex << rgb;

    // A row of runs, single pixels and table colors, with junk in the high bytes.
    std::vector<uint32_t> row;
    for (int i = 0; i < 3000; ++i) {
      const uint32_t rgb = i % 3 ? t.colors[random() % t.colors.size()] : random() & 0xFFFFFF;
      row.insert(row.end(), size_t(1 + random() % 4), rgb | (random() << 24));
    }
    std::vector<uint8_t> out(row.size());
    map.LookupRow(row.data(), out.data(), row.size());
    for (size_t i = 0; i < row.size(); ++i) ASSERT_EQ(out[i], search(row[i] & 0xFFFFFF)) << t.name << " pixel " << i;
  }
}

}  // namespace
