// 8-bit pictures copied to 32-bit DIBs and to the 32-bit screen: small and large blits (the
// large ones take the index-pair table), odd widths and offsets, clipping, both row orders,
// and color table changes between blits.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "platform/graphics/gdi.h"
#include "platform/graphics/screen.h"
#include "tests/common/case_names.h"
#include "tests/graphics/dib_fixture.h"

using graphics_test::TestDib;

namespace {

// Blits 8-bit DIBs to a 32-bit DIB or the 32-bit screen and compares every destination pixel with
// the color its source index has in the color table. The parameterized test paints a source, fills
// a slightly larger destination area with a marker, blits, then scans the whole area, so stray
// writes count as well as wrong colors. The second test blits to one destination from sources with
// different tables and then edits a table in place. The screen is shared state, so the fixture
// sets its size before each case and sets 1024 x 768 x 32 again afterwards.
constexpr int kScreenWidth = 1100, kScreenHeight = 260;
constexpr uint32_t kUntouched = 0x123456;

// The reserved byte is random too. ColorOf leaves it out and the comparison covers all 32 bits, so
// a blit that copied it into the top byte would fail.
std::vector<RGBQUAD> RandomColors(unsigned seed) {
  std::mt19937 random(seed);
  std::vector<RGBQUAD> colors(256);
  for (RGBQUAD& q : colors) q = RGBQUAD{BYTE(random()), BYTE(random()), BYTE(random()), BYTE(random())};
  return colors;
}

// Gives 0x00RRGGBB. RGBQUAD stores blue first, so RGBQUAD{1, 2, 3, 0} becomes 0x030201.
uint32_t ColorOf(const std::vector<RGBQUAD>& colors, uint32_t index) {
  const RGBQUAD& q = colors[index];
  return (uint32_t(q.rgbRed) << 16) | (uint32_t(q.rgbGreen) << 8) | q.rgbBlue;
}

enum class Picture { Noise, Smooth };

void Paint(TestDib& dib, Picture picture, unsigned seed) {
  std::mt19937 random(seed);
  for (int y = 0; y < dib.height(); ++y) {
    for (int x = 0; x < dib.width(); ++x) {
      // Smooth: bands of neighbouring indices with runs and a little noise, like a dithered picture.
      uint32_t v = picture == Picture::Noise ? uint32_t(random())
                                             : uint32_t(x / 5 + y / 3 + (random() % 4 == 0 ? random() % 3 : 0));
      // The mask wraps large sums: x = 1000, y = 250 gives 200 + 83 = 283, which is stored as
      // index 27.
      dib.Set(x, y, v & 0xFF);
    }
  }
}

// The 32-bit destination: a DIB or the screen, read and prefilled through its memory.
class Destination {
 public:
  // The size applies only to the DIB; the screen keeps the size given to PxInitScreen.
  Destination(bool screen, int width, int height) : m_screen(screen) {
    if (screen) {
      m_dc = PxCreateScreenDC();
    } else {
      m_dib = std::make_unique<TestDib>(width, height, 32);
      m_dc = m_dib->dc();
    }
  }
  // Only the screen DC was created by this class, so only that one is deleted here.
  ~Destination() {
    if (m_screen) DeleteDC(m_dc);
  }
  HDC dc() const { return m_dc; }
  // The screen stride is in bytes, so it is added before the cast to pixels.
  uint32_t* Row(int y) const {
    if (!m_screen) return reinterpret_cast<uint32_t*>(m_dib->Row(y));
    PxScreenInfo info{};
    PxGetScreenInfo(&info);
    return reinterpret_cast<uint32_t*>(info.bits + size_t(y) * size_t(info.stride));
  }
  void Fill(int width, int height, uint32_t value) const {
    for (int y = 0; y < height; ++y) std::fill_n(Row(y), width, value);
  }

 private:
  bool m_screen;
  std::unique_ptr<TestDib> m_dib;
  HDC m_dc = nullptr;
};

struct BlitCase {
  const char* name;
  Picture picture;
  int width, height;
  bool bottomUpSource;
  bool toScreen;
  bool clipped;  // source and destination offsets and a clip rectangle
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BlitCase.
void PrintTo(const BlitCase& c, std::ostream* os) { *os << c.name; }

class IndexedToTrueColorBlit : public ::testing::TestWithParam<BlitCase> {
 protected:
  void SetUp() override { ASSERT_TRUE(PxInitScreen(kScreenWidth, kScreenHeight, 32)); }
  void TearDown() override { PxInitScreen(1024, 768, 32); }
};

TEST_P(IndexedToTrueColorBlit, EveryPixelTakesItsTableColor) {
  const BlitCase& c = GetParam();
  const std::vector<RGBQUAD> colors = RandomColors(unsigned(c.width * 31 + c.height));
  TestDib source(c.width, c.height, 8, colors, c.bottomUpSource);
  ASSERT_TRUE(source.ok());
  Paint(source, c.picture, unsigned(c.width));
  const int areaWidth = c.width + 8, areaHeight = c.height + 6;
  Destination dest(c.toScreen, areaWidth, areaHeight);
  dest.Fill(areaWidth, areaHeight, kUntouched);

  // For 37 x 23 the clipped blit is 36 x 18 pixels and covers x 3 to 38 and y 2 to 19.
  const int dx = c.clipped ? 3 : 0, dy = c.clipped ? 2 : 0, sx = c.clipped ? 1 : 0, sy = c.clipped ? 5 : 0;
  RECT clip{0, 0, areaWidth, areaHeight};
  if (c.clipped) {
    // Cuts the blit on all four sides: for 37 x 23 this is {7, 4, 31, 19}, which leaves x 7 to 30
    // and y 4 to 18.
    clip = RECT{7, 4, dx + c.width - 9, dy + c.height - 6};
    IntersectClipRect(dest.dc(), clip.left, clip.top, clip.right, clip.bottom);
  }
  ASSERT_TRUE(BitBlt(dest.dc(), dx, dy, c.width - sx, c.height - sy, source.dc(), sx, sy, SRCCOPY));

  int wrong = 0;
  for (int y = 0; y < areaHeight; ++y) {
    const uint32_t* row = dest.Row(y);
    for (int x = 0; x < areaWidth; ++x) {
      bool drawn = x >= dx && x < dx + c.width - sx && y >= dy && y < dy + c.height - sy && x >= clip.left &&
                   x < clip.right && y >= clip.top && y < clip.bottom;
      // Destination (7, 4) in a clipped case reads source (5, 7). The source is read only for
      // drawn pixels, which keeps the coordinates inside it.
      uint32_t expected = drawn ? ColorOf(colors, source.Get(x - dx + sx, y - dy + sy)) : kUntouched;
      if (row[x] != expected && ++wrong <= 5)
        ADD_FAILURE() << "pixel " << x << "," << y << std::hex << ": " << row[x] << " != " << expected;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Screen cases must fit the fixture's screen with the margins: width + 8 up to 1100 and height + 6
// up to 260. The 262-row case therefore goes to a DIB.
INSTANTIATE_TEST_SUITE_P(
    Pictures, IndexedToTrueColorBlit,
    ::testing::Values(BlitCase{"SmallNoise", Picture::Noise, 37, 5, false, false, false},
                      BlitCase{"SmallClippedToScreen", Picture::Smooth, 37, 23, true, true, true},
                      BlitCase{"LargeNoise", Picture::Noise, 333, 241, false, false, false},
                      BlitCase{"LargeSmoothBottomUp", Picture::Smooth, 333, 241, true, false, false},
                      BlitCase{"LargeClipped", Picture::Smooth, 301, 262, false, false, true},
                      BlitCase{"LargeNoiseClippedBottomUp", Picture::Noise, 333, 241, true, false, true},
                      BlitCase{"LargeToScreen", Picture::Noise, 1024, 200, false, true, false},
                      BlitCase{"LargeClippedToScreenBottomUp", Picture::Smooth, 1001, 251, true, true, true}),
    test_support::CaseName());

// Large blits keep what they built for a color table; every change of colors must show.
TEST(IndexedToTrueColorBlitTables, ColorChangesBetweenLargeBlitsShow) {
  constexpr int w = 301, h = 240;
  std::vector<RGBQUAD> first = RandomColors(1), second = RandomColors(2);
  TestDib a(w, h, 8, first), b(w, h, 8, second), dest(w, h, 32);
  Paint(a, Picture::Noise, 3);
  // The same seed gives both sources the same indices, so only their tables differ.
  Paint(b, Picture::Noise, 3);
  // ASSERT_TRUE leaves only this lambda, so later steps still run after a failed blit.
  auto check = [&](const TestDib& source, const std::vector<RGBQUAD>& colors, const char* step) {
    ASSERT_TRUE(BitBlt(dest.dc(), 0, 0, w, h, source.dc(), 0, 0, SRCCOPY));
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) wrong += dest.Get(x, y) != ColorOf(colors, source.Get(x, y));
    EXPECT_EQ(wrong, 0) << step;
  };
  check(a, first, "first table");
  check(b, second, "second table");
  check(a, first, "first table again");
  // Noise over 301 x 240 pixels uses each index about 280 times, so a stale entry for either
  // edited color would show.
  first[77] = RGBQUAD{1, 2, 3, 0};
  first[200] = RGBQUAD{250, 251, 252, 0};
  ASSERT_EQ(SetDIBColorTable(a.dc(), 0, 256, first.data()), 256u);
  check(a, first, "edited table");
}

}  // namespace
