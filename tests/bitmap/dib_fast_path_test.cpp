// Transparent drawing and palette mapping against the plain steps they stand for: a capture
// into a new bitmap, the byte loop of CopyBits and one Draw; and a full search per color.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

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

// A device of 8 or 32 bits (an 8-bit one with a table of its own colors) filled with a
// desktop: runs of a few hundred colors off the bitmaps' palette.
class Device {
 public:
  Device(int w, int h, int bpp, unsigned seed) : m_size(size_t(w) * size_t(h) * size_t(bpp / 8)) {
    EXPECT_TRUE(m_dc.CreateCompatibleDC(nullptr));
    std::vector<unsigned char> block(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    BITMAPINFO* info = reinterpret_cast<BITMAPINFO*>(block.data());
    info->bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, -h, 1, WORD(bpp), BI_RGB, 0, 0, 0, 0, 0};
    for (int i = 0; i < 256; ++i) info->bmiColors[i] = RGBQUAD{BYTE(i * 7), BYTE(i * 13 + 5), BYTE(255 - i), 0};
    void* bits = nullptr;
    m_hBitmap = CreateDIBSection(m_dc.GetSafeHdc(), info, DIB_RGB_COLORS, &bits, nullptr, 0);
    EXPECT_NE(m_hBitmap, nullptr);
    m_bits = static_cast<unsigned char*>(bits);
    m_hOld = SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
    std::mt19937 random(seed);
    std::vector<uint32_t> desktop(300);
    for (uint32_t& c : desktop) c = random() & 0xFFFFFF;
    for (size_t i = 0; i < m_size;) {
      const uint32_t c = desktop[random() % desktop.size()];
      for (unsigned n = 1 + random() % 30; n > 0 && i < m_size; --n)
        if (bpp == 8) {
          m_bits[i++] = (unsigned char)c;
        } else {
          std::memcpy(m_bits + i, &c, 4), i += 4;
        }
    }
  }
  ~Device() {
    SelectObject(m_dc.GetSafeHdc(), m_hOld);
    DeleteObject(m_hBitmap);
  }
  CDC* dc() { return &m_dc; }
  std::vector<unsigned char> Bytes() const { return std::vector<unsigned char>(m_bits, m_bits + m_size); }

 private:
  CDC m_dc;
  HBITMAP m_hBitmap = nullptr;
  HGDIOBJ m_hOld = nullptr;
  unsigned char* m_bits = nullptr;
  size_t m_size;
};

// Masks a skin has: transparent pixels at random, a blob with holes, row stripes, none, all.
enum class Mask { Random, Blob, Stripes, None, All };

void MakeMasked(CDib& dib, CPalette& palette, int w, int h, Mask mask, unsigned char t, std::mt19937& random) {
  ASSERT_TRUE(dib.Create(&palette, w, h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int dx = 2 * x - w, dy = 2 * y - h, hx = (x % 12) - 6, hy = (y % 10) - 5;
      const bool open = mask == Mask::Random    ? random() % 3 == 0
                        : mask == Mask::Blob    ? dx * dx + dy * dy > w * h || hx * hx + hy * hy < 6
                        : mask == Mask::Stripes ? (y / 3) % 2 == 0
                                                : mask == Mask::All;
      unsigned char v = (unsigned char)(random() & 0xFF);
      if (v == t) v ^= 1;
      dib.SetBit(x, y, open ? t : v);
    }
}

// Random masks, sizes, placements (off every edge too), clips and both device depths, with the
// palette's colors changed between draws: the device shows exactly what the plain steps give.
TEST(DibFastPath, DrawTransparentOverADesktopEqualsThePlainSteps) {
  CPalette palette;
  MakePalette(palette, 256);
  constexpr int kW = 120, kH = 70;
  std::mt19937 random(77);
  const Mask masks[] = {Mask::Random, Mask::Blob, Mask::Stripes, Mask::None, Mask::All};
  for (int round = 0; round < 60; ++round) {
    const int bpp = round % 2 ? 8 : 32, w = 1 + int(random() % 100), h = 1 + int(random() % 60);
    const Mask mask = masks[round % 5];
    const int index = round % 7 == 0 ? 0 : int(1 + random() % 255);
    const CPoint pt(int(random() % (kW + w)) - w, int(random() % (kH + h)) - h);
    const int clip = round % 3;  // none, a rectangle, a rectangle with a hole
    if (round % 4 == 0) {
      PALETTEENTRY entry{BYTE(random()), BYTE(random()), BYTE(random()), 0};
      palette.SetPaletteEntries(UINT(random() % 256), 1, &entry);
    }
    CDib sprite;
    MakeMasked(sprite, palette, w, h, mask, (unsigned char)index, random);
    const unsigned seed = unsigned(random());
    Device fast(kW, kH, bpp, seed), plain(kW, kH, bpp, seed);
    for (Device* d : {&fast, &plain}) {
      if (clip >= 1) d->dc()->IntersectClipRect(10, 5, 100, 60);
      if (clip == 2) d->dc()->ExcludeClipRect(30, 20, 70, 40);
    }
    sprite.DrawTransparent(fast.dc(), pt, index);
    PlainDrawTransparent(sprite, plain.dc(), pt, index);
    ASSERT_EQ(fast.Bytes(), plain.Bytes()) << "round " << round << ": " << w << "x" << h << " at " << pt.x << ","
                                           << pt.y << ", " << bpp << " bits, clip " << clip << ", index " << index;
  }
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
