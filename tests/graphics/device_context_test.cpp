// Device contexts: default state, SaveDC/RestoreDC, origins, and clipping (system region ∩
// application clip ∩ surface).
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/gdi.h"
#include "platform/graphics/screen.h"
#include "tests/graphics/dib_fixture.h"

using graphics_test::Picture;
using graphics_test::TestDib;

namespace {

// Reaches 100 units past the area on each side, so a moved origin cannot leave a gap and only the
// clip and the surface limit the fill. White then marks the pixels that drawing could reach.
void FillAll(HDC dc, int w, int h) {
  RECT rc{-100, -100, w + 100, h + 100};
  FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

TEST(DeviceContext, MemoryDCDefaults) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetObjectType(dc), DWORD(OBJ_MEMDC));
  // A new memory DC already holds a bitmap, one monochrome pixel. Drawing stays confined to it
  // until a larger bitmap is selected.
  HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
  BITMAP bm{};
  ASSERT_EQ(GetObject(bitmap, sizeof bm, &bm), int(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 1);
  EXPECT_EQ(bm.bmHeight, 1);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PAL), GetStockObject(DEFAULT_PALETTE));
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
  DeleteDC(dc);
}

// SaveDC returns the new depth of the stack, counted from 1. Text colors 1, 2 and 3 are saved at
// levels 1, 2 and 3, and color 4 is never saved, so each restore can be told by its color.
TEST(DeviceContext, SaveAndRestoreLevels) {
  TestDib dib(4, 4, 32);
  HDC dc = dib.dc();
  SetTextColor(dc, RGB(1, 0, 0));
  int first = SaveDC(dc);
  SetTextColor(dc, RGB(2, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  int second = SaveDC(dc);
  SetTextColor(dc, RGB(3, 0, 0));
  SaveDC(dc);
  SetTextColor(dc, RGB(4, 0, 0));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  // A negative level counts back from the top, so -1 pops level 3; a positive one names the level
  // itself and discards those above it.
  EXPECT_TRUE(RestoreDC(dc, -1));
  EXPECT_EQ(GetTextColor(dc), RGB(3, 0, 0));
  EXPECT_TRUE(RestoreDC(dc, first));  // drops level 2 too
  EXPECT_EQ(GetTextColor(dc), RGB(1, 0, 0));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  // Restoring level 1 emptied the stack, so neither an absolute nor a relative level is left to
  // restore. Zero names no level at all.
  EXPECT_FALSE(RestoreDC(dc, second));
  EXPECT_FALSE(RestoreDC(dc, -1));
  EXPECT_FALSE(RestoreDC(dc, 0));
}

// Device = logical - window origin + viewport origin. Logical (0, 0) gives x = 0 - 1 + 2 = 1 and y
// = 0 - 0 + 1 = 1.
TEST(DeviceContext, OriginsMapLogicalToDevice) {
  TestDib dib(4, 4, 32);
  SetViewportOrgEx(dib.dc(), 2, 1, nullptr);
  SetWindowOrgEx(dib.dc(), 1, 0, nullptr);
  POINT pt{0, 0};
  LPtoDP(dib.dc(), &pt, 1);
  EXPECT_EQ(pt.x, 1);
  EXPECT_EQ(pt.y, 1);
  SetPixel(dib.dc(), 0, 0, RGB(255, 255, 255));
  EXPECT_EQ(dib.Get(1, 1), 0xFFFFFFu);
  // The point still holds device (1, 1), so x goes back to 1 - 2 + 1 = 0.
  DPtoLP(dib.dc(), &pt, 1);
  EXPECT_EQ(pt.x, 0);
  RECT box;
  // The box comes back in logical units: device 0 to 4 across becomes 0 - 2 + 1 = -1 to 4 - 2 + 1
  // = 3.
  GetClipBox(dib.dc(), &box);
  EXPECT_EQ(box.left, -1);
  EXPECT_EQ(box.top, -1);
  EXPECT_EQ(box.right, 3);
}

TEST(DeviceContext, ClipRectanglesAndRegions) {
  struct Case {
    const char* name;
    void (*clip)(HDC);
    // One text row per pixel row from the top, with # where the fill arrived. Right and bottom
    // edges are exclusive, so excluding (1, 0, 4, 3) leaves the left column and the bottom row.
    const char* expected;
  } cases[] = {
      {"intersect", [](HDC dc) { IntersectClipRect(dc, 1, 1, 3, 3); }, "....\n.##.\n.##.\n....\n"},
      {"exclude", [](HDC dc) { ExcludeClipRect(dc, 1, 0, 4, 3); }, "#...\n#...\n#...\n####\n"},
      {"region",
       [](HDC dc) {
         HRGN rgn = CreateRectRgn(0, 0, 2, 2);
         SelectClipRgn(dc, rgn);
         // The DC keeps its own copy of the region, so the caller still owns this one and may
         // delete it before drawing.
         DeleteObject(rgn);
       },
       "##..\n##..\n....\n....\n"},
      {"region or",
       [](HDC dc) {
         IntersectClipRect(dc, 0, 0, 1, 1);
         HRGN rgn = CreateRectRgn(3, 3, 4, 4);
         ExtSelectClipRgn(dc, rgn, RGN_OR);
         DeleteObject(rgn);
       },
       "#...\n....\n....\n...#\n"},
      {"offset",
       [](HDC dc) {
         // The clip covers x 0 to 2 and y 0 to 1; moved by (2, 3) it covers x 2 to 4 and y 3 to 4,
         // the last two pixels of the bottom row.
         IntersectClipRect(dc, 0, 0, 2, 1);
         OffsetClipRgn(dc, 2, 3);
       },
       "....\n....\n....\n..##\n"},
      {"removed",
       [](HDC dc) {
         IntersectClipRect(dc, 0, 0, 1, 1);
         SelectClipRgn(dc, nullptr);
       },
       "####\n####\n####\n####\n"},
  };
  for (const Case& c : cases) {
    TestDib dib(4, 4, 32);
    dib.Fill(0);
    c.clip(dib.dc());
    FillAll(dib.dc(), 4, 4);
    EXPECT_EQ(Picture(dib, 4, 4), c.expected) << c.name;
  }
}

TEST(DeviceContext, SelectObjectWithARegionReturnsItsKind) {
  TestDib dib(4, 4, 32);
  HRGN rgn = CreateRectRgn(0, 0, 2, 2);
  // For a region SelectObject returns the kind of region, not the previous object, hence the cast
  // to an integer.
  EXPECT_EQ(reinterpret_cast<intptr_t>(SelectObject(dib.dc(), rgn)), SIMPLEREGION);
  HRGN empty = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(reinterpret_cast<intptr_t>(SelectObject(dib.dc(), empty)), NULLREGION);
  // GetClipRgn writes into an existing region. It returns 1 even for an empty clip and 0 only once
  // there is no clip.
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(dib.dc(), copy), 1);
  SelectClipRgn(dib.dc(), nullptr);
  EXPECT_EQ(GetClipRgn(dib.dc(), copy), 0);
  DeleteObject(rgn);
  DeleteObject(empty);
  DeleteObject(copy);
}

TEST(DeviceContext, SaveDCKeepsTheClip) {
  TestDib dib(4, 4, 32);
  dib.Fill(0);
  int level = SaveDC(dib.dc());
  IntersectClipRect(dib.dc(), 0, 0, 1, 1);
  EXPECT_FALSE(PtVisible(dib.dc(), 2, 2));
  RestoreDC(dib.dc(), level);
  EXPECT_TRUE(PtVisible(dib.dc(), 2, 2));
  IntersectClipRect(dib.dc(), 1, 1, 2, 2);
  // The first round restores the absence of a clip; this one restores a clip that was removed
  // after the save.
  SaveDC(dib.dc());
  SelectClipRgn(dib.dc(), nullptr);
  RestoreDC(dib.dc(), -1);
  FillAll(dib.dc(), 4, 4);
  EXPECT_EQ(Picture(dib, 4, 4), "....\n.#..\n....\n....\n");
  // Partial overlap is enough to be visible: the first rectangle contains the one open pixel (1,
  // 1), the second starts beyond it.
  RECT inside{0, 0, 2, 2}, outside{2, 2, 4, 4};
  EXPECT_TRUE(RectVisible(dib.dc(), &inside));
  EXPECT_FALSE(RectVisible(dib.dc(), &outside));
  RECT box;
  EXPECT_EQ(GetClipBox(dib.dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 1);
  EXPECT_EQ(box.bottom, 2);
}

// The screen is shared state without a handle. Each test gets a small one, and TearDown sets up a
// 1024 by 768 screen again for whatever runs next.
class ScreenDC : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(PxInitScreen(16, 8, 32)); }
  void TearDown() override { PxInitScreen(1024, 768, 32); }
  // Reads the screen memory directly, so drawing is not checked through GetPixel. The offset
  // assumes the four bytes per pixel chosen in SetUp.
  static uint32_t ScreenPixel(int x, int y) {
    PxScreenInfo info;
    PxGetScreenInfo(&info);
    uint32_t v;
    std::memcpy(&v, info.bits + y * info.stride + x * 4, 4);
    return v & 0xFFFFFF;
  }
};

TEST_F(ScreenDC, SystemRegionMeetsTheApplicationClip) {
  HDC dc = PxCreateScreenDC();
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetObjectType(dc), DWORD(OBJ_DC));
  // A window at (4, 2) whose visible part is two screen rectangles.
  HRGN visible = CreateRectRgn(4, 2, 8, 6);
  HRGN more = CreateRectRgn(10, 2, 12, 3);
  CombineRgn(visible, visible, more, RGN_OR);
  // The region is in screen coordinates, while (4, 2) becomes the client origin. The client clip 2
  // to 7 by 0 to 2 is therefore 6 to 11 by 2 to 4 on screen, which leaves 6 to 8 by 2 to 4 and the
  // single pixel (10, 2).
  ASSERT_TRUE(PxSetDCSystemRegion(dc, 4, 2, visible));
  IntersectClipRect(dc, 2, 0, 7, 2);  // client coordinates
  RECT dirty;
  // Discards what was dirty before, so the next take reports the fill alone.
  PxTakeScreenDirtyRect(&dirty);
  FillAll(dc, 16, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) {
      bool expected = ((x >= 6 && x < 8) && (y >= 2 && y < 4)) || (x == 10 && y == 2);
      EXPECT_EQ(ScreenPixel(x, y), expected ? 0xFFFFFFu : 0u) << x << "," << y;
    }
  }
  // The dirty rectangle bounds both pieces, gap included. Taking it also resets it, so a second
  // take finds nothing.
  ASSERT_TRUE(PxTakeScreenDirtyRect(&dirty));
  EXPECT_EQ(dirty.left, 6);
  EXPECT_EQ(dirty.top, 2);
  EXPECT_EQ(dirty.right, 11);
  EXPECT_EQ(dirty.bottom, 4);
  EXPECT_FALSE(PxTakeScreenDirtyRect(&dirty));
  RECT box;
  GetClipBox(dc, &box);
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.right, 7);
  DeleteObject(visible);
  DeleteObject(more);
  DeleteDC(dc);
}

TEST_F(ScreenDC, ScreenPixelsKeepTheirFourthByteClear) {
  HDC dc = PxCreateScreenDC();
  TestDib dib(16, 8, 32);
  dib.Fill(0xFF123456);  // a DIB may carry alpha
  ASSERT_TRUE(BitBlt(dc, 0, 0, 16, 8, dib.dc(), 0, 0, SRCCOPY));
  PxScreenInfo info;
  PxGetScreenInfo(&info);
  uint32_t raw;
  // Reads pixel (5, 3) without ScreenPixel, whose mask would hide the fourth byte under test.
  std::memcpy(&raw, info.bits + 3 * info.stride + 5 * 4, 4);
  EXPECT_EQ(raw, 0x00123456u);
  DeleteDC(dc);
}

TEST_F(ScreenDC, WholeScreenDCAndDeviceCaps) {
  HDC dc = PxCreateScreenDC();
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 16);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 8);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, 0);
  EXPECT_EQ(SetPixel(dc, 15, 7, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(ScreenPixel(15, 7), 0x010203u);
  EXPECT_EQ(GetPixel(dc, 16, 7), CLR_INVALID);
  // A handle of another kind must be refused as a region, and below a memory DC must be refused
  // because it does not draw on the screen.
  EXPECT_FALSE(PxSetDCSystemRegion(dc, 0, 0, reinterpret_cast<HRGN>(dc)));
  HDC memory = CreateCompatibleDC(dc);
  EXPECT_FALSE(PxSetDCSystemRegion(memory, 0, 0, nullptr));
  DeleteDC(memory);
  DeleteDC(dc);
}

}  // namespace
