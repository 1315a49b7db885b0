// Logical palettes and their realization into the 8-bit screen's system palette.
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/gdi.h"
#include "platform/graphics/screen.h"
#include "tests/graphics/dib_fixture.h"

namespace {

using graphics_test::MakePalette;

// Tests logical palettes first as plain color lists, then selected into DCs and realized into the
// system palette of an 8-bit screen. SelectPalette only attaches a palette; RealizePalette then
// maps its colors to system entries and returns how many of those it changed. Whether it may claim
// free entries depends on the foreground or background flag given at selection. The tests put
// DEFAULT_PALETTE back into each DC before deleting a palette, because a selected one cannot be
// deleted. The 8-bit tests share a fixture that counts calls to the palette-changed hook.
TEST(Palette, CreateReadEditResize) {
  HPALETTE pal = MakePalette({{10, 20, 30, 0}, {40, 50, 60, 0}});
  ASSERT_NE(pal, nullptr);
  // With a count of 0 and no buffer the call returns the size of the palette.
  EXPECT_EQ(GetPaletteEntries(pal, 0, 0, nullptr), 2u);
  PALETTEENTRY e[3] = {};
  // Five entries are asked for from index 1, but only one is left, so one is copied.
  EXPECT_EQ(GetPaletteEntries(pal, 1, 5, e), 1u);
  EXPECT_EQ(e[0].peRed, 40);
  PALETTEENTRY blue{0, 0, 255, 0};
  EXPECT_EQ(SetPaletteEntries(pal, 1, 1, &blue), 1u);
  // Index 2 equals the count and lies past the end; writing does not grow the palette.
  EXPECT_EQ(SetPaletteEntries(pal, 2, 1, &blue), 0u);
  EXPECT_TRUE(ResizePalette(pal, 3));
  EXPECT_EQ(GetPaletteEntries(pal, 0, 3, e), 3u);
  EXPECT_EQ(e[1].peBlue, 255);
  // Entries added by growing start out black.
  EXPECT_EQ(e[2].peRed, 0);
  DeleteObject(pal);
  // LOGPALETTE needs version 0x300, so this one is refused.
  LOGPALETTE wrongVersion{0x200, 1, {{0, 0, 0, 0}}};
  EXPECT_EQ(CreatePalette(&wrongVersion), nullptr);
  LOGPALETTE empty{0x300, 0, {{0, 0, 0, 0}}};
  EXPECT_EQ(CreatePalette(&empty), nullptr);
}

TEST(Palette, NearestIndexIsEuclideanAndFirstWinsTies) {
  HPALETTE pal = MakePalette({{0, 0, 0, 0}, {255, 0, 0, 0}, {0, 0, 255, 0}, {255, 0, 0, 0}, {0, 255, 0, 0}});
  // Distances are summed squares over the channels. RGB(128, 0, 128) is 127² + 128² = 32513 from
  // both red and blue, and 32768 from black, so the lower index of the tied pair wins.
  struct Case {
    COLORREF color;
    UINT index;
  } cases[] = {{RGB(0, 0, 0), 0},      {RGB(250, 10, 0), 1},   {RGB(255, 0, 0), 1},  // duplicate 3 never wins
               {RGB(128, 0, 128), 1},  // as near red as blue
               {RGB(10, 240, 5), 4}, {RGB(30, 30, 30), 0}};
  for (const Case& c : cases) EXPECT_EQ(GetNearestPaletteIndex(pal, c.color), c.index) << std::hex << c.color;
  DeleteObject(pal);
}

TEST(Palette, RealizingOnMemoryDCsAndTheTrueColorScreenChangesNothing) {
  HPALETTE pal = MakePalette({{1, 2, 3, 0}});
  HDC memory = CreateCompatibleDC(nullptr);
  SelectPalette(memory, pal, FALSE);
  EXPECT_EQ(RealizePalette(memory), 0u);
  HDC screen = PxCreateScreenDC();
  SelectPalette(screen, pal, FALSE);
  EXPECT_EQ(RealizePalette(screen), 0u);
  // A true-color screen has no system palette, so even its size is reported as 0.
  EXPECT_EQ(GetSystemPaletteEntries(screen, 0, 0, nullptr), 0u);
  // The palette stays selected, so it cannot be deleted.
  EXPECT_FALSE(DeleteObject(pal));
  // Two DCs hold the palette, and both must release it before the delete below can succeed.
  SelectPalette(memory, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  SelectPalette(screen, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  EXPECT_TRUE(DeleteObject(pal));
  DeleteDC(memory);
  DeleteDC(screen);
}

// Switches the shared screen to 8 bits for one test and resets the counters, so each test starts
// with no hook calls.
class EightBitScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(PxInitScreen(32, 16, 8));
    s_nHookCalls = 0;
    s_hdcHook = nullptr;
    // The lambda captures nothing, so it reports through static members.
    PxSetPaletteChangedHook([](HDC hdc) {
      ++s_nHookCalls;
      s_hdcHook = hdc;
    });
  }
  void TearDown() override {
    // The hook is removed first, so changing the screen mode cannot call it.
    PxSetPaletteChangedHook(nullptr);
    PxInitScreen(1024, 768, 32);
  }
  static int s_nHookCalls;
  static HDC s_hdcHook;
};
int EightBitScreen::s_nHookCalls = 0;
HDC EightBitScreen::s_hdcHook = nullptr;

TEST_F(EightBitScreen, StaticColorsAndDeviceCaps) {
  HDC dc = PxCreateScreenDC();
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 8);
  EXPECT_NE(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, 0);
  EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), 256);
  EXPECT_EQ(GetDeviceCaps(dc, NUMRESERVED), 20);
  PALETTEENTRY sys[256];
  ASSERT_EQ(GetSystemPaletteEntries(dc, 0, 256, sys), 256u);
  // The 20 reserved colors sit in two blocks at the ends, 0 to 9 and 246 to 255; the 236 entries
  // between them are free for palettes.
  struct Case {
    int index;
    BYTE r, g, b;
  } cases[] = {{0, 0, 0, 0},         {1, 128, 0, 0},       {7, 192, 192, 192}, {8, 192, 220, 192},
               {9, 166, 202, 240},   {246, 255, 251, 240}, {247, 160, 160, 164}, {248, 128, 128, 128},
               {249, 255, 0, 0},     {252, 0, 0, 255},     {255, 255, 255, 255}};
  for (const Case& c : cases) {
    EXPECT_EQ(sys[c.index].peRed, c.r) << c.index;
    EXPECT_EQ(sys[c.index].peGreen, c.g) << c.index;
    EXPECT_EQ(sys[c.index].peBlue, c.b) << c.index;
  }
  DeleteDC(dc);
}

TEST_F(EightBitScreen, ForegroundRealizationReportsChangesOnce) {
  HDC dc = PxCreateScreenDC();
  // Two new colors, one static color (white) and a duplicate of a new color.
  HPALETTE pal = MakePalette({{10, 20, 30, 0}, {10, 20, 30, 0}, {255, 255, 255, 0}, {40, 50, 60, 0}});
  SelectPalette(dc, pal, FALSE);
  // The version is read before realizing so that the change can be seen afterwards.
  PxScreenInfo before;
  PxGetScreenInfo(&before);
  // Only (10, 20, 30) and (40, 50, 60) need new entries; the duplicate shares one and white is
  // already entry 255.
  EXPECT_EQ(RealizePalette(dc), 2u);
  EXPECT_EQ(s_nHookCalls, 1);
  EXPECT_EQ(s_hdcHook, dc);
  PxScreenInfo after;
  PxGetScreenInfo(&after);
  EXPECT_NE(after.paletteVersion, before.paletteVersion);
  // The colors are already in place, so a second call changes nothing and leaves the hook alone.
  EXPECT_EQ(RealizePalette(dc), 0u);
  EXPECT_EQ(s_nHookCalls, 1);
  // The palette's colors now draw exactly: PALETTEINDEX goes to the realized entry.
  EXPECT_EQ(GetNearestColor(dc, PALETTEINDEX(3)), RGB(40, 50, 60));
  EXPECT_EQ(GetNearestColor(dc, RGB(10, 20, 30)), RGB(10, 20, 30));
  // Index 1 is the duplicate, which must draw with the entry that index 0 received.
  SetPixel(dc, 0, 0, PALETTEINDEX(1));
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(10, 20, 30));
  PALETTEENTRY sys[256];
  GetSystemPaletteEntries(dc, 0, 256, sys);
  int found = 0;
  // Looks only at the free entries, leaving out the static blocks.
  for (int i = 10; i < 246; ++i) found += (sys[i].peRed == 10 && sys[i].peGreen == 20) ? 1 : 0;
  EXPECT_EQ(found, 1);  // the duplicate collapsed onto one entry
  SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  EXPECT_EQ(RealizePalette(dc), 0u);  // static colors only
  DeleteObject(pal);
  DeleteDC(dc);
}

TEST_F(EightBitScreen, BackgroundRealizationOnlyMapsToExistingEntries) {
  HDC dc = PxCreateScreenDC();
  HPALETTE pal = MakePalette({{250, 5, 5, 0}, {1, 2, 3, 0}});
  SelectPalette(dc, pal, TRUE);
  EXPECT_EQ(RealizePalette(dc), 0u);
  EXPECT_EQ(s_nHookCalls, 0);
  // Without claiming entries, (250, 5, 5) falls to static red at squared distance 75 and (1, 2, 3)
  // to black at 14.
  EXPECT_EQ(GetNearestColor(dc, PALETTEINDEX(0)), RGB(255, 0, 0));
  EXPECT_EQ(GetNearestColor(dc, PALETTEINDEX(1)), RGB(0, 0, 0));
  // A foreground palette with many colors takes free entries; then realizing this one in the
  // background keeps them.
  std::vector<PALETTEENTRY> many;
  // Red wraps after 255, but green keeps counting, so i = 256 gives (0, 128, 77) and differs from
  // i = 0. All 300 colors are distinct, more than the 236 free entries.
  for (int i = 0; i < 300; ++i) many.push_back(PALETTEENTRY{BYTE(i), BYTE(i / 2), 77, 0});
  HPALETTE big = MakePalette(many);
  HDC other = PxCreateScreenDC();
  SelectPalette(other, big, FALSE);
  EXPECT_EQ(RealizePalette(other), 236u);  // every free entry, the rest maps to nearest
  // This DC's palette was selected for the background, so it takes nothing from the other one.
  EXPECT_EQ(RealizePalette(dc), 0u);
  SelectPalette(other, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  DeleteObject(big);
  DeleteObject(pal);
  DeleteDC(other);
  DeleteDC(dc);
}

TEST_F(EightBitScreen, DibColorsGoToTheNearestSystemEntry) {
  HDC screen = PxCreateScreenDC();
  graphics_test::TestDib dib(3, 1, 8, {graphics_test::Quad(250, 0, 0), graphics_test::Quad(10, 20, 30),
                                       graphics_test::Quad(255, 255, 255)});
  dib.Set(0, 0, 0);
  dib.Set(1, 0, 1);
  dib.Set(2, 0, 2);
  ASSERT_TRUE(BitBlt(screen, 0, 0, 3, 1, dib.dc(), 0, 0, SRCCOPY));
  PxScreenInfo info;
  PxGetScreenInfo(&info);
  // The screen memory holds one index per pixel. (250, 0, 0) is 25 from red in squared distance,
  // while (10, 20, 30) is 1400 from black.
  EXPECT_EQ(info.bits[0], 249);  // red static entry
  EXPECT_EQ(info.bits[1], 0);    // black: nothing nearer yet
  EXPECT_EQ(info.bits[2], 255);
  // Once a palette holding the DIB's color is realized, the same blit lands on it exactly.
  HPALETTE pal = MakePalette({{10, 20, 30, 0}});
  SelectPalette(screen, pal, FALSE);
  ASSERT_EQ(RealizePalette(screen), 1u);
  BitBlt(screen, 0, 0, 3, 1, dib.dc(), 0, 0, SRCCOPY);
  PxGetScreenInfo(&info);
  // The entry is looked up through the system palette, because the test does not assume which free
  // index was assigned.
  EXPECT_EQ(info.systemPalette[info.bits[1]].rgbRed, 10);
  EXPECT_EQ(info.systemPalette[info.bits[1]].rgbBlue, 30);
  // Device bitmaps of the 8-bit screen are 8-bit.
  HBITMAP device = CreateCompatibleBitmap(screen, 2, 2);
  BITMAP bm{};
  GetObject(device, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 8);
  DeleteObject(device);
  SelectPalette(screen, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  DeleteObject(pal);
  DeleteDC(screen);
}

}  // namespace
