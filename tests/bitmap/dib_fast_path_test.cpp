// Transparent drawing and palette mapping against the plain steps they stand for: a capture
// into a new bitmap, the byte loop of CopyBits and one Draw; and a full search per color.
#include <gtest/gtest.h>

#include <random>

#include "tests/bitmap/dib_test_support.h"

namespace {

COLORREF NoiseColor(int i) { return RGB((i * 73) & 0xFF, (i * 151) & 0xFF, (i * 29 + 7) & 0xFF); }

// A bitmap of random indices of which about every third is the transparent index t.
void MakeSprite(CDib& dib, CPalette& palette, int w, int h, unsigned char t, unsigned seed) {
  ASSERT_TRUE(dib.Create(&palette, w, h));
  std::mt19937 random(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) dib.SetBit(x, y, random() % 3 == 0 ? t : (unsigned char)(random() & 0xFF));
}

// What DrawTransparent stands for: the device under the bitmap captured to a new bitmap, the
// opaque pixels copied over it one by one (none transparent for index 0), and that drawn in
// one blit.
void PlainDrawTransparent(CDib& dib, CDC* pDC, CPoint pt, int nIndex) {
  CDib background;
  if (!CDib::SaveBackground(pDC, &background, dib.GetPalette(), pt.x, pt.y, dib.Width(), dib.Height())) return;
  for (int y = 0; y < dib.Height(); ++y)
    for (int x = 0; x < dib.Width(); ++x) {
      unsigned char v = 0;
      dib.GetPixel(x, y, v);
      if (nIndex == 0 || v != (unsigned char)nIndex) background.SetBit(x, y, v);
    }
  background.Draw(pDC, pt);
}

void FillNoise(DrawTarget& target, int w, int h, unsigned seed) {
  std::mt19937 random(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) target.Set(x, y, random() & 0xFFFFFF);
}

// Sizes that change from call to call (the kept composition is made again) and stay (it is
// reused, also after its palette's colors changed), placements off every edge, indices 0, 7
// and 254, over noise.
TEST(DibFastPath, DrawTransparentEqualsCaptureCopyAndDraw) {
  CPalette palette, other;
  MakePalette(palette, 256);
  MakePalette(other, 256, NoiseColor);
  constexpr int kW = 90, kH = 40;
  const struct {
    int w, h;
    CPoint pt;
    int index;
    bool otherPalette;
  } cases[] = {
      {13, 5, {3, 4}, 7, false},    {13, 5, {3, 4}, 7, false},     {70, 9, {-11, 2}, 7, false},
      {70, 9, {30, -4}, 254, false}, {70, 9, {50, 35}, 254, true}, {1, 1, {0, 0}, 7, false},
      {33, 17, {60, 30}, 0, false},  {33, 17, {-40, -20}, 7, true}, {33, 17, {5, 5}, 7, false},
  };
  unsigned seed = 1;
  for (const auto& c : cases) {
    CDib sprite;
    MakeSprite(sprite, c.otherPalette ? other : palette, c.w, c.h, (unsigned char)c.index, seed++);
    DrawTarget fast(kW, kH, 0), plain(kW, kH, 0);
    FillNoise(fast, kW, kH, seed), FillNoise(plain, kW, kH, seed);
    sprite.DrawTransparent(fast.dc(), c.pt, c.index);
    PlainDrawTransparent(sprite, plain.dc(), c.pt, c.index);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        ASSERT_EQ(fast.Pixel(x, y), plain.Pixel(x, y)) << c.w << "x" << c.h << " at " << c.pt.x << "," << c.pt.y << ": " << x << "," << y;
  }
  // The palette's colors change under a bitmap of the same size: the next draw shows the new ones.
  CDib sprite;
  MakeSprite(sprite, palette, 13, 5, 7, 99);
  DrawTarget first(20, 10, RGB(1, 2, 3));
  sprite.DrawTransparent(first.dc(), CPoint(0, 0), 7);
  PALETTEENTRY red{255, 0, 0, 0};
  palette.SetPaletteEntries(9, 1, &red);
  sprite.SetBit(0, 0, 9);
  DrawTarget fast(20, 10, RGB(1, 2, 3)), plain(20, 10, RGB(1, 2, 3));
  sprite.DrawTransparent(fast.dc(), CPoint(0, 0), 7);
  PlainDrawTransparent(sprite, plain.dc(), CPoint(0, 0), 7);
  EXPECT_EQ(fast.Pixel(0, 0), RGB(255, 0, 0));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(fast.Pixel(x, y), plain.Pixel(x, y)) << x << "," << y;
}

// Every byte, padding included, through the map of a full search per color (first index of
// equals), on palettes with repeated colors and fewer than 256 entries.
TEST(DibFastPath, MapColorsToPaletteEqualsAFullSearchPerColor) {
  CPalette source, repeated, short40;
  MakePalette(source, 256, NoiseColor);
  MakePalette(repeated, 256, [](int i) { return TestColor(i / 4 * 4); });
  MakePalette(short40, 40, TestColor);
  for (CPalette* target : {&repeated, &short40}) {
    CDib dib;
    ASSERT_TRUE(dib.Create(&source, 37, 11));  // rows of 40 bytes: 3 padding bytes each
    std::mt19937 random(4);
    for (size_t i = 0; i < size_t(dib.StorageWidth()) * 11; ++i) dib.GetBits()[i] = (unsigned char)random();
    const std::vector<unsigned char> before(dib.GetBits(), dib.GetBits() + dib.StorageWidth() * 11);
    PALETTEENTRY entries[256] = {};
    const UINT n = target->GetPaletteEntries(0, 256, entries);
    unsigned char map[256];
    for (int i = 0; i < 256; ++i) {
      const COLORREF c = NoiseColor(i);
      int best = 0x7FFFFFFF;
      for (UINT k = 0; k < n; ++k) {
        const int dr = entries[k].peRed - GetRValue(c), dg = entries[k].peGreen - GetGValue(c),
                  db = entries[k].peBlue - GetBValue(c);
        if (dr * dr + dg * dg + db * db < best) best = dr * dr + dg * dg + db * db, map[i] = (unsigned char)k;
      }
    }
    ASSERT_TRUE(dib.MapColorsToPalette(target));
    for (size_t i = 0; i < before.size(); ++i) ASSERT_EQ(dib.GetBits()[i], map[before[i]]) << i;
  }
}

}  // namespace
