// The fast paths of blits and nearest-color searches against plain per-pixel rules: index
// copies to 32 and 8 bits at every width and offset, nearest-color maps on clustered and
// random tables, cold and warm, and the palette search.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/graphics/gdi.h"
#include "platform/graphics/internal/color_table.h"
#include "tests/graphics/dib_fixture.h"

namespace {

using graphics_test::MakePalette;

std::vector<RGBQUAD> RandomQuads(unsigned seed, size_t n = 256) {
  std::mt19937 random(seed);
  std::vector<RGBQUAD> q(n);
  for (RGBQUAD& c : q) c = RGBQUAD{BYTE(random()), BYTE(random()), BYTE(random()), BYTE(random())};
  return q;
}

uint32_t Rgb(const RGBQUAD& q) { return uint32_t(q.rgbRed) << 16 | uint32_t(q.rgbGreen) << 8 | q.rgbBlue; }

// Colors picked along smooth gradients, as a palette made for a photograph: dense clusters
// with wide empty space around them, where cells hold long candidate lists.
std::vector<uint32_t> ClusteredColors() {
  std::mt19937 random(11);
  std::vector<uint32_t> colors;
  for (int i = 0; i < 256; ++i) {
    const double x = random() % 1024, y = random() % 768;
    const auto channel = [](double v) { return uint32_t(std::clamp(v, 0.0, 255.0)); };
    colors.push_back(channel(128 + 110 * std::sin(x / 97) * std::cos(y / 131)) << 16 |
                     channel(128 + 100 * std::sin((x + y) / 173)) << 8 | channel(90 + 80 * std::cos(x / 59 - y / 83)));
  }
  colors[40] = colors[7];  // a repeated color: its first index wins
  return colors;
}

// Every width up to past the vector blocks, at every offset within a block, into a 32-bit
// destination, an 8-bit one with another table and one with the same table, and clipped at
// each edge of the destination.
TEST(FastPathEquality, IndexCopiesMatchTheTableAtEveryWidthAndOffset) {
  const std::vector<RGBQUAD> colors = RandomQuads(3), other = RandomQuads(4);
  constexpr int kW = 200, kH = 3;
  TestDib source(kW, kH, 8, colors);
  std::mt19937 random(5);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) source.Set(x, y, random() & 0xFF);
  auto otherRgb = std::vector<uint32_t>();
  for (const RGBQUAD& q : other) otherRgb.push_back(Rgb(q));
  for (int width : {1, 7, 8, 9, 63, 64, 65, 127, 128, 129, 150}) {
    for (int offset : {0, 1, 13, 31, 49}) {
      TestDib rgb(kW, kH, 32), indexed(kW, kH, 8, other), same(kW, kH, 8, colors);
      ASSERT_TRUE(BitBlt(rgb.dc(), offset, 0, width, kH, source.dc(), offset, 0, SRCCOPY));
      ASSERT_TRUE(BitBlt(indexed.dc(), offset, 0, width, kH, source.dc(), offset, 0, SRCCOPY));
      // The same table: indices copied, one row lower and shifted, cut at the bottom.
      ASSERT_TRUE(BitBlt(same.dc(), offset + 3, 1, width, kH, source.dc(), offset, 0, SRCCOPY));
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const bool inside = x >= offset && x < offset + width;
          const RGBQUAD& q = colors[source.Get(x, y)];
          ASSERT_EQ(rgb.Get(x, y), inside ? Rgb(q) : 0u) << width << " " << offset << " " << x;
          const uint32_t nearest = px::NearestColorMap::Search(otherRgb.data(), otherRgb.size(), Rgb(q));
          ASSERT_EQ(indexed.Get(x, y), inside ? nearest : 0u) << width << " " << offset << " " << x;
          const bool copied = x >= offset + 3 && x < offset + 3 + width && y >= 1;
          ASSERT_EQ(same.Get(x, y), copied ? source.Get(x - 3, y - 1) : 0u) << width << " " << offset << " " << x;
        }
    }
  }
  // Past the left, top, right and bottom edges: only the covered pixels change.
  const POINT places[] = {{-37, 0}, {0, -1}, {kW - 70, 0}, {5, kH - 1}};
  for (const POINT& at : places) {
    TestDib rgb(kW, kH, 32);
    ASSERT_TRUE(BitBlt(rgb.dc(), at.x, at.y, kW, kH, source.dc(), 0, 0, SRCCOPY));
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const int sx = x - at.x, sy = y - at.y;
        const bool covered = sx >= 0 && sx < kW && sy >= 0 && sy < kH;
        ASSERT_EQ(rgb.Get(x, y), covered ? Rgb(colors[source.Get(sx, sy)]) : 0u) << at.x << "," << at.y << " " << x;
      }
  }
}

// Cold (each color the first of its cell and block), then warm (the same colors again, from
// filled cells and remembered answers), on tables with long and short candidate lists.
TEST(FastPathEquality, NearestColorMapsMatchTheSearchColdAndWarm) {
  std::vector<uint32_t> randomColors(256), few = {0x102030, 0xF0E0D0, 0x102031, 0x7F7F7F};
  std::mt19937 random(21);
  for (uint32_t& c : randomColors) c = random() & 0xFFFFFF;
  std::vector<uint32_t> repeated = randomColors;  // one color at several indices: the first wins
  for (size_t i = 0; i < repeated.size(); i += 5) repeated[i] = repeated[(i * 7 + 3) % repeated.size()];
  const struct {
    const char* name;
    std::vector<uint32_t> colors;
  } tables[] = {{"clustered", ClusteredColors()}, {"random", randomColors}, {"four", few}, {"repeated", repeated}};
  for (const auto& t : tables) {
    px::NearestColorMap map(t.colors);
    // White first: a row must not take it for the color of a run that has not begun.
    std::vector<uint32_t> probes(20, 0xFFFFFF);
    for (int i = 0; i < 60000; ++i) probes.push_back(random() & 0xFFFFFF);
    // A lattice through the whole cube: every cell edge and corner class is met.
    for (uint32_t r = 0; r < 256; r += 17)
      for (uint32_t g = 1; g < 256; g += 18)
        for (uint32_t b = 3; b < 256; b += 4) probes.push_back(r << 16 | g << 8 | b);
    // The table's own colors with any top byte, in long stretches and with one other color
    // now and then: pictures drawn on the palette.
    for (int i = 0; i < 20000; ++i) {
      const uint32_t own = t.colors[random() % t.colors.size()] | (random() << 24);
      probes.push_back(i % 997 == 0 ? random() & 0xFFFFFF : own);
    }
    // A desktop: a few hundred colors off the table in runs of 1 to 40 pixels, any top byte,
    // more colors than the seen ones hold without sharing buckets.
    std::vector<uint32_t> desktop(300);
    for (uint32_t& c : desktop) c = random() & 0xFFFFFF;
    while (probes.size() < 150000) {
      const uint32_t c = desktop[random() % desktop.size()];
      for (unsigned n = 1 + random() % 40; n > 0; --n) probes.push_back(c | random() << 24);
    }
    // Cold, warm, and warm again from an offset that moves every block.
    int pass = 0;
    for (size_t start : {size_t(0), size_t(0), size_t(5)}) {
      std::vector<uint8_t> row(probes.size());
      map.LookupRow(probes.data() + start, row.data() + start, probes.size() - start);
      ++pass;
      for (size_t i = start; i < probes.size(); ++i) {
        const uint8_t expected = px::NearestColorMap::Search(t.colors.data(), t.colors.size(), probes[i]);
        ASSERT_EQ(row[i], expected) << t.name << " pass " << pass << " " << std::hex << probes[i];
        ASSERT_EQ(map.Lookup(probes[i]), expected) << t.name << " pass " << pass << " " << std::hex << probes[i];
      }
    }
  }
}

// Under a cover only the open pixels (cover == key) take the lookup, the others the cover's
// own byte: covers open at random, in long runs, everywhere and nowhere, over stretches that
// end inside a block and cross the packing's chunks, at every alignment of the first pixel.
TEST(FastPathEquality, RowLookupUnderACoverTakesTheCoverOrTheSearch) {
  std::mt19937 random(5);
  std::vector<uint32_t> colors = ClusteredColors();
  px::NearestColorMap map(colors);
  const uint8_t key = 17;
  std::vector<uint32_t> desktop(200);
  for (uint32_t& c : desktop) c = random() & 0xFFFFFF;
  const struct {
    const char* name;
    int open;  // per 100 pixels; -1: runs of 1 to 60 pixels, open and covered in turn
  } covers[] = {{"random third", 33}, {"runs", -1}, {"all open", 100}, {"all covered", 0}};
  for (const auto& c : covers) {
    for (size_t n : {size_t(0), size_t(1), size_t(15), size_t(17), size_t(640), size_t(2100)}) {
      const size_t start = n % 7;
      std::vector<uint32_t> src(start + n);
      std::vector<uint8_t> cover(start + n), out(start + n, 0xEE);
      bool open = false;
      for (size_t i = 0, left = 0; i < src.size(); ++i) {
        src[i] = (i % 3 ? desktop[random() % desktop.size()] : random() & 0xFFFFFF) | random() << 24;
        if (c.open >= 0) {
          open = int(random() % 100) < c.open;
        } else if (left-- == 0) {
          open = !open, left = random() % 60;
        }
        cover[i] = open ? key : uint8_t(random() % 2 ? key + 1 : 0);
      }
      map.LookupRowUnder(src.data() + start, out.data() + start, cover.data() + start, key, n);
      for (size_t i = start; i < src.size(); ++i) {
        const uint8_t expected =
            cover[i] == key ? px::NearestColorMap::Search(colors.data(), colors.size(), src[i] & 0xFFFFFF) : cover[i];
        ASSERT_EQ(out[i], expected) << c.name << " n " << n << " at " << i;
      }
      for (size_t i = 0; i < start; ++i) ASSERT_EQ(out[i], 0xEE) << c.name << " wrote before the row";
    }
  }
}

UINT SearchEntries(const std::vector<PALETTEENTRY>& entries, COLORREF c) {
  int best = 0x7FFFFFFF;
  UINT index = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const int dr = entries[i].peRed - GetRValue(c), dg = entries[i].peGreen - GetGValue(c),
              db = entries[i].peBlue - GetBValue(c);
    if (dr * dr + dg * dg + db * db < best) best = dr * dr + dg * dg + db * db, index = UINT(i);
  }
  return index;
}

// The palette's search by green must answer like the plain one: ties to the first index, after
// edits and resizes too.
TEST(FastPathEquality, NearestPaletteIndexMatchesThePlainSearch) {
  std::mt19937 random(8);
  std::vector<PALETTEENTRY> entries(300);
  for (PALETTEENTRY& e : entries) e = PALETTEENTRY{BYTE(random()), BYTE(random() & 0xF0), BYTE(random()), 0};
  entries[250] = entries[3];
  entries[260] = PALETTEENTRY{10, 20, 30, 0}, entries[261] = PALETTEENTRY{12, 20, 30, 0};  // 11, 20, 30 ties
  HPALETTE palette = MakePalette(entries);
  ASSERT_NE(palette, nullptr);
  auto check = [&](const char* when) {
    std::vector<COLORREF> probes = {RGB(11, 20, 30), RGB(0, 0, 0), RGB(255, 255, 255)};
    for (const PALETTEENTRY& e : entries) probes.push_back(RGB(e.peRed, e.peGreen, e.peBlue));
    for (int i = 0; i < 5000; ++i) probes.push_back(random() & 0xFFFFFF);
    for (COLORREF c : probes) ASSERT_EQ(GetNearestPaletteIndex(palette, c), SearchEntries(entries, c)) << when << " " << c;
  };
  check("made");
  entries[3] = PALETTEENTRY{1, 2, 3, 0};
  ASSERT_EQ(SetPaletteEntries(palette, 3, 1, &entries[3]), 1u);
  check("edited");
  entries.resize(40);
  ASSERT_TRUE(ResizePalette(palette, 40));
  check("resized");
  DeleteObject(palette);
}

// True-color scan lines go straight into a 32-bit bitmap: every depth, both row orders, part
// of the scans, a source wider and one narrower than the bitmap.
TEST(FastPathEquality, SetDIBitsOfTrueColorScansMatchesThePixels) {
  constexpr int kBitmapW = 9, kBitmapH = 6;
  HDC screen = CreateCompatibleDC(nullptr);
  std::mt19937 random(17);
  for (int bpp : {24, 32})
    for (bool topDown : {false, true})
      for (int width : {5, 12}) {
        constexpr int kHeight = 8;
        const int stride = (width * bpp / 8 + 3) & ~3;
        std::vector<BYTE> bits(size_t(stride) * kHeight);
        for (BYTE& b : bits) b = BYTE(random());
        BITMAPINFO info{};
        info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, topDown ? -kHeight : kHeight, 1, WORD(bpp),
                                          BI_RGB, 0, 0, 0, 0, 0};
        HBITMAP bitmap = CreateBitmap(kBitmapW, kBitmapH, 1, 32, nullptr);
        ASSERT_NE(bitmap, nullptr);
        const UINT start = 2, lines = 5;
        ASSERT_EQ(SetDIBits(screen, bitmap, start, lines, bits.data(), &info, DIB_RGB_COLORS), 5);
        // Read back as a top-down 32-bit DIB.
        BITMAPINFO back{};
        back.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kBitmapW, -kBitmapH, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        std::vector<uint32_t> got(size_t(kBitmapW) * kBitmapH, 0xDEADBEEF);
        ASSERT_EQ(GetDIBits(screen, bitmap, 0, kBitmapH, got.data(), &back, DIB_RGB_COLORS), kBitmapH);
        for (int y = 0; y < kBitmapH; ++y)
          for (int x = 0; x < kBitmapW; ++x) {
            // Image row y holds scan line topDown ? y : height - 1 - y; buffer line j is scan start + j.
            const int scan = topDown ? y : kHeight - 1 - y;
            const int j = scan - int(start);
            uint32_t expected = 0;
            if (j >= 0 && j < int(lines) && x < width) {
              const BYTE* p = bits.data() + size_t(j) * size_t(stride) + size_t(x) * size_t(bpp / 8);
              expected = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
            }
            ASSERT_EQ(got[size_t(y) * kBitmapW + size_t(x)] & 0xFFFFFF, expected)
                << bpp << (topDown ? " top-down " : " bottom-up ") << width << ": " << x << "," << y;
          }
        DeleteObject(bitmap);
      }
  DeleteDC(screen);
}

}  // namespace
