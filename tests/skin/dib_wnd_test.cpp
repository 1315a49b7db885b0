// The skinning mixin on skinned controls and labels: loading and sizing, the composition of
// tiled, untiled, transparent and unskinned windows in one write per pixel, text placement
// and etching, caption stamps, hit tests, copies, and a mixin with no window.
#include <cstring>

#include "skin/dib_static.h"
#include "tests/skin/skin_fixture.h"

namespace {

using namespace skin_test;

class DibWndTest : public SkinTest {
 protected:
  // A skinned control child of the parent at (x, y), w x h, made visible.
  template <typename Ctrl>
  void Make(Ctrl& ctrl, int x, int y, int w, int h, DWORD dwStyle = WS_VISIBLE) {
    CRect rect(x, y, x + w, y + h);
    ASSERT_TRUE(ctrl.Create(dwStyle, rect, &m_parent, 100));
  }
  // The client area shows the skin's 16 x 16 tile repeated from the top-left corner.
  static void ExpectTiled(CDibCtrl& ctrl, int w, int h) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        unsigned char nIndex = 0;
        ASSERT_TRUE(ctrl.m_dib.GetPixel(x % 16, y % 16, nIndex));
        ASSERT_EQ(ClientPixel(ctrl, x, y), Color(nIndex)) << x << ", " << y;
      }
  }
};

// A mixin no window class wraps: GetWnd gives null.
class CLooseSkin : public CDibWnd {};

TEST_P(DibWndTest, UntiledInitSizesTheWindowToTheSkinAndLeavesTheRestUnpainted) {
  CDibCtrl ctrl;
  Make(ctrl, 5, 5, 30, 30);
  ASSERT_TRUE(ctrl.Init(nullptr, IDB_BUTTON_NORMAL, 0, 0));
  CRect rcWindow;
  ctrl.GetWindowRect(&rcWindow);
  EXPECT_EQ(rcWindow.Size(), CSize(64, 20));
  EXPECT_FALSE(ctrl.IsSet(DIBWND_TILED | DIBWND_TRANSPARENT));

  // A window larger than its skin: the part outside the bitmap is not painted.
  ctrl.SetWindowPos(nullptr, 0, 0, 80, 30, SWP_NOMOVE | SWP_NOZORDER);
  RepaintCounting(ctrl);
  EXPECT_EQ(ClientPixel(ctrl, 10, 10), Color(kButtonNormal));
  EXPECT_EQ(ClientPixel(ctrl, 0, 0), Color(kTransparent));  // opaque copy: corners show magenta
  EXPECT_EQ(ClientPixel(ctrl, 70, 10), kDesktop);
  EXPECT_EQ(ClientPixel(ctrl, 10, 25), kDesktop);
  CPoint ptScreen(0, 0);
  ctrl.ClientToScreen(&ptScreen);
  EXPECT_EQ(PxTestScreenWrites(ptScreen.x + 10, ptScreen.y + 10), 1);
  EXPECT_EQ(PxTestScreenWrites(ptScreen.x + 70, ptScreen.y + 10), 0);
}

TEST_P(DibWndTest, TiledSkinFillsTheClientWithPartialLastTilesInOneWrite) {
  CDibCtrl ctrl;
  Make(ctrl, 5, 5, 37, 21);
  ASSERT_TRUE(ctrl.Init(nullptr, IDB_TILE, 0, 1));
  CRect rcClient;
  ctrl.GetClientRect(&rcClient);
  EXPECT_EQ(rcClient.Size(), CSize(37, 21));  // tiled: the size stays
  RepaintCounting(ctrl);
  int nMax = 0;
  bool bAllWritten = false;
  WriteCounts(ctrl, nMax, bAllWritten);
  EXPECT_EQ(nMax, 1);
  EXPECT_TRUE(bAllWritten);
  ExpectTiled(ctrl, 37, 21);
}

// The off-screen picture a window keeps between paints follows its size and its palette's
// colors: a grown window is tiled all over, and after a palette change it paints as a new
// window on the same skin does.
TEST_P(DibWndTest, RepaintsFollowResizesAndPaletteChanges) {
  CDibCtrl ctrl, fresh;
  Make(ctrl, 5, 5, 20, 10);
  ASSERT_TRUE(ctrl.Init(nullptr, IDB_TILE, 0, 1));
  RepaintCounting(ctrl);
  ctrl.SetWindowPos(nullptr, 0, 0, 37, 70, SWP_NOMOVE | SWP_NOZORDER);
  RepaintCounting(ctrl);
  ExpectTiled(ctrl, 37, 70);

  unsigned char nIndex = 0;
  ASSERT_TRUE(ctrl.m_dib.GetPixel(0, 0, nIndex));
  PALETTEENTRY old, changed{BYTE(255 - GetRValue(Color(nIndex))), 77, 11, 0};
  ASSERT_EQ(CDibWnd::cm_palette.GetPaletteEntries(nIndex, 1, &old), 1u);
  ASSERT_EQ(CDibWnd::cm_palette.SetPaletteEntries(nIndex, 1, &changed), 1u);
  RepaintCounting(ctrl);
  Make(fresh, 60, 5, 37, 70);
  ASSERT_TRUE(fresh.Init(nullptr, IDB_TILE, 0, 1));
  RepaintCounting(fresh);
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 37; ++x) EXPECT_EQ(ClientPixel(ctrl, x, y), ClientPixel(fresh, x, y)) << x << ", " << y;
  CDibWnd::cm_palette.SetPaletteEntries(nIndex, 1, &old);
}

TEST_P(DibWndTest, TransparentSkinLeavesTheScreenWhereItsPixelsAreTheTransparentIndex) {
  CDibCtrl ctrl;
  Make(ctrl, 5, 5, 10, 10);
  ASSERT_TRUE(ctrl.Init(nullptr, IDB_BUTTON_NORMAL, 1, 0));
  RepaintCounting(ctrl);
  EXPECT_EQ(ClientPixel(ctrl, 0, 0), kDesktop);
  EXPECT_EQ(ClientPixel(ctrl, 1, 1), kDesktop);
  EXPECT_EQ(ClientPixel(ctrl, 3, 0), Color(kButtonBorder));
  EXPECT_EQ(ClientPixel(ctrl, 20, 10), Color(kButtonNormal));
  int nMax = 0;
  bool bAllWritten = false;
  WriteCounts(ctrl, nMax, bAllWritten);
  EXPECT_EQ(nMax, 1);
}

TEST_P(DibWndTest, WithoutSkinTheWindowColorFillsAndTransparencyPlaysNoPart) {
  CDibCtrl ctrl;
  Make(ctrl, 5, 5, 20, 12);
  EXPECT_TRUE(ctrl.IsSet(DIBWND_TRANSPARENT));
  ctrl.SetWindowColor(Color(kCaption));
  RepaintCounting(ctrl);
  EXPECT_EQ(ClientPixel(ctrl, 0, 0), Color(kCaption));
  EXPECT_EQ(ClientPixel(ctrl, 19, 11), Color(kCaption));
  int nMax = 0;
  bool bAllWritten = false;
  WriteCounts(ctrl, nMax, bAllWritten);
  EXPECT_EQ(nMax, 1);
  EXPECT_TRUE(bAllWritten);
}

TEST_P(DibWndTest, InitSizingCountsScrollBarsCaptionAndFrameAndFailureChangesNothing) {
  CDibCtrl ctrl;
  Make(ctrl, 5, 5, 30, 30, WS_VISIBLE | WS_CAPTION | WS_VSCROLL | WS_HSCROLL);
  EXPECT_FALSE(ctrl.Init(nullptr, 9999, 0, 0));
  CRect rcWindow;
  ctrl.GetWindowRect(&rcWindow);
  EXPECT_EQ(rcWindow.Size(), CSize(30, 30));
  EXPECT_EQ(ctrl.CDibWnd::m_nFlags, DIBWND_TRANSPARENT);

  ASSERT_TRUE(ctrl.Init(nullptr, IDB_BUTTON_NORMAL, 0, 0));
  ctrl.GetWindowRect(&rcWindow);
  EXPECT_EQ(rcWindow.Width(), 64 + GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(rcWindow.Height(),
            20 + GetSystemMetrics(SM_CYHSCROLL) + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME));
}

TEST_P(DibWndTest, InitFromAnotherBitmapCopiesItOrARectangleOfIt) {
  CDib source;
  ASSERT_TRUE(source.Load(nullptr, IDB_SHAPE));
  source.SetPalette(CDibWnd::GetPalette());  // a copy needs the source's palette
  CDibCtrl whole, part;
  Make(whole, 0, 0, 5, 5);
  Make(part, 0, 0, 5, 5);
  ASSERT_TRUE(whole.Init(source, 0, 1));
  EXPECT_TRUE(whole.IsSet(DIBWND_TILED));
  EXPECT_NE(whole.m_dib.GetBits(), source.GetBits());
  CRect rcPart(50, 40, 70, 50);
  ASSERT_TRUE(part.Init(source, rcPart, 1));
  EXPECT_EQ(part.m_dib.Width(), 20);
  CRect rcWindow;
  part.GetWindowRect(&rcWindow);
  EXPECT_EQ(rcWindow.Size(), CSize(20, 10));
  EXPECT_EQ(part.CDibWnd::m_nFlags, DIBWND_TRANSPARENT);

  CDib empty;
  EXPECT_FALSE(whole.Init(empty, 0, 0));
}

TEST_P(DibWndTest, TextPlacementByAlignmentBits) {
  CDibStatic label;
  Make(label, 0, 0, 100, 40);
  char szText[] = "Label";
  CSize sizeText;
  {
    CClientDC dc(&label);  // measured with a fresh DC's font, as the mixin does
    ASSERT_TRUE(::GetTextExtentPoint32(dc.GetSafeHdc(), szText, 5, &sizeText));
  }
  const int cx = sizeText.cx, cy = sizeText.cy;
  const struct {
    unsigned long nFormat;
    CPoint pt;
  } cases[] = {
      {0, {cx, cy}},
      {DIBTEXT_LEFT | DIBTEXT_TOP, {0, 0}},
      {DIBTEXT_RIGHT | DIBTEXT_BOTTOM, {100 - cx, 40 - cy}},
      {DIBTEXT_LEFT | DIBTEXT_RIGHT | DIBTEXT_CENTER, {(100 - cx) / 2 - 2, cy}},
      {DIBTEXT_TOP | DIBTEXT_BOTTOM | DIBTEXT_VCENTER, {cx, (40 - cy) / 2 - 2}},
  };
  for (const auto& c : cases) {
    label.SetText(szText, c.nFormat);
    EXPECT_EQ(label.m_ptText, c.pt) << c.nFormat;
  }
  EXPECT_STREQ(label.m_strText, "Label");

  // Centered in a client narrower than the text: a negative position, truncated toward zero.
  label.SetWindowPos(nullptr, 0, 0, cx - 21, 40, SWP_NOMOVE | SWP_NOZORDER);
  label.SetText(szText, DIBTEXT_CENTER);
  EXPECT_EQ(label.m_ptText.x, -21 / 2 - 2);
}

TEST_P(DibWndTest, EtchIsWhiteBeforeInitPaletteAndOffAfterUntilAColorIsSet) {
  auto countInk = [&](CDibStatic& label, COLORREF clr) {
    int n = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 80; ++x) n += ClientPixel(label, x, y) == clr;
    return n;
  };
  char szText[] = "Etched";
  CDib tile;
  ASSERT_TRUE(tile.Load(nullptr, IDB_TILE));
  CPalette tilePalette;
  ASSERT_TRUE(tile.CreatePalette(tilePalette, 1));
  CRect rcSolid(0, 0, 4, 4);

  // An 80 x 20 label tiled with one solid block of the tile, showing the text.
  auto makeLabel = [&](CDibStatic& label) {
    Make(label, 0, 0, 80, 20);
    ASSERT_TRUE(label.Init(tile, rcSolid, 0));
    label.SetFlag(DIBWND_TILED, 1);
    label.SetWindowPos(nullptr, 0, 0, 80, 20, SWP_NOMOVE | SWP_NOZORDER);
    label.SetText(szText, CPoint(4, 2));
    RepaintCounting(label);
  };

  ResetSharedState();  // a process that never called InitPalette
  {
    CDibStatic label;
    makeLabel(label);
    EXPECT_GT(countInk(label, RGB(255, 255, 255)), 0);
    EXPECT_GT(countInk(label, RGB(0, 0, 0)), 0);
    EXPECT_EQ(ClientPixel(label, 79, 19), RGB(60, 90, 180));  // the tile's light blue
    int nMax = 0;
    bool bAllWritten = false;
    WriteCounts(label, nMax, bAllWritten);
    EXPECT_EQ(nMax, 1);  // skin and text in one transfer
    EXPECT_TRUE(bAllWritten);
    label.DestroyWindow();
  }

  ASSERT_TRUE(CDibWnd::InitPalette(nullptr, IDB_TILE, kMagenta));
  CDibStatic label;
  makeLabel(label);
  EXPECT_EQ(countInk(label, RGB(255, 255, 255)), 0);
  const int nText = countInk(label, RGB(0, 0, 0));
  EXPECT_GT(nText, 0);
  label.SetEtchedColor(RGB(255, 255, 255));
  RepaintCounting(label);
  EXPECT_GT(countInk(label, RGB(255, 255, 255)), 0);
  label.SetEtchedColor(kMagenta);
  RepaintCounting(label);
  EXPECT_EQ(countInk(label, RGB(255, 255, 255)), 0);

  // Empty text: only the skin.
  label.SetText(const_cast<char*>(""), CPoint(4, 2));
  RepaintCounting(label);
  EXPECT_EQ(countInk(label, RGB(0, 0, 0)), 0);
}

TEST_P(DibWndTest, HitTestsFollowTheSkinsOpaquePixels) {
  CDibCtrl ctrl;
  Make(ctrl, 0, 0, 10, 10);
  for (const CPoint& pt : {CPoint(0, 0), CPoint(-5, 3), CPoint(500, 500)}) EXPECT_TRUE(ctrl.IsValidPoint(pt));
  ASSERT_TRUE(ctrl.Init(nullptr, IDB_BUTTON_NORMAL, 1, 0));
  EXPECT_FALSE(ctrl.IsValidPoint(CPoint(0, 0)));   // transparent corner
  EXPECT_TRUE(ctrl.IsValidPoint(CPoint(10, 10)));  // body
  EXPECT_FALSE(ctrl.IsValidPoint(CPoint(64, 10)));  // outside the bitmap
  EXPECT_FALSE(ctrl.IsValidPoint(CPoint(-1, 10)));
}

TEST_P(DibWndTest, CaptionIsStampedSkippingItsTransparentPixels) {
  CDibCtrl ctrl;
  Make(ctrl, 0, 0, 10, 10);
  EXPECT_FALSE(ctrl.SetCaption(CPoint(0, 0), nullptr, IDB_CAPTION));  // no background yet
  EXPECT_EQ(ctrl.m_dibCaption.GetSafeHandle(), nullptr);
  ASSERT_TRUE(ctrl.Init(nullptr, IDB_TILE, 0, 0));
  EXPECT_FALSE(ctrl.SetCaption(CPoint(0, 0), nullptr, 9999));
  ASSERT_TRUE(ctrl.SetCaption(CPoint(-4, 4), nullptr, IDB_CAPTION));
  EXPECT_EQ(ctrl.m_ptCaption, CPoint(-4, 4));
  unsigned char nIndex = 0;
  ctrl.m_dib.GetPixel(8, 4, nIndex);  // caption (12, 0): opaque
  EXPECT_EQ(nIndex, kCaption);
  ctrl.m_dib.GetPixel(0, 4, nIndex);  // caption (4, 0): transparent, the tile stays
  EXPECT_EQ(nIndex, kTileDark);

  // With the transparent index 0 the caption is stamped opaque.
  CDibWnd::cm_nTransIndex = 0;
  ASSERT_TRUE(ctrl.Init(nullptr, IDB_TILE, 0, 0));
  ASSERT_TRUE(ctrl.SetCaption(CPoint(0, 0), nullptr, IDB_CAPTION));
  ctrl.m_dib.GetPixel(0, 0, nIndex);
  EXPECT_EQ(nIndex, kTransparent);
}

TEST_P(DibWndTest, CopiesOwnTheirRegionAndSelfAssignmentIsHarmless) {
  CLooseSkin skin;
  ASSERT_TRUE(skin.Init(nullptr, IDB_SHAPE, 1, 0));
  auto* pRgn = new CRgn;
  ASSERT_TRUE(skin.m_dib.CreateRegion(*pRgn, CDibWnd::GetTransIndex()));
  skin.SetRegion(pRgn);
  EXPECT_FALSE(skin.IsSet(DIBWND_TRANSPARENT));
  skin.SetText(const_cast<char*>("copy me"), CPoint(1, 2));

  CLooseSkin copy(skin);
  ASSERT_NE(copy.m_pRgn, nullptr);
  EXPECT_NE(copy.m_pRgn, skin.m_pRgn);
  EXPECT_NE(copy.m_pRgn->GetSafeHandle(), skin.m_pRgn->GetSafeHandle());
  EXPECT_TRUE(copy.m_pRgn->EqualRgn(skin.m_pRgn));
  EXPECT_NE(copy.m_dib.GetBits(), skin.m_dib.GetBits());
  EXPECT_STREQ(copy.m_strText, "copy me");

  copy = copy;
  EXPECT_TRUE(copy.m_pRgn->EqualRgn(skin.m_pRgn));
  CLooseSkin plain;
  copy = plain;  // no region in the source: none in the copy
  EXPECT_EQ(copy.m_pRgn, nullptr);
  EXPECT_EQ(copy.m_dib.GetSafeHandle(), nullptr);
}

TEST_P(DibWndTest, AMixinWithoutWindowKeepsItsOwnMembersAndTouchesNoWindow) {
  CLooseSkin skin;
  EXPECT_EQ(skin.GetTextFont(), nullptr);
  ASSERT_TRUE(skin.Init(nullptr, IDB_BUTTON_NORMAL, 0, 1));
  EXPECT_EQ(skin.m_nFlags, DIBWND_TILED);
  skin.SetSize(10, 10);
  skin.SetPos(10, 10);
  skin.SetWindowColor(RGB(1, 1, 1));
  skin.SetText(const_cast<char*>("x"), DIBTEXT_CENTER);
  EXPECT_EQ(skin.m_ptText, CPoint(-2, 0));
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(90, "Arial"));
  skin.SetTextFont(&font);
  EXPECT_EQ(skin.GetTextFont(), &font);
  EXPECT_EQ(skin.GetChildPosition(&m_parent), m_rcParentScreen.TopLeft());
  CWindowDC screen(nullptr);
  PxTestCountScreenWrites(TRUE);
  skin.Draw(&screen, CPoint(0, 0));
  skin.EraseBackgrnd(&screen);
  EXPECT_EQ(PxTestScreenWrites(5, 5), 0);
}

TEST_P(DibWndTest, TextFontIsTheOwnFontElseTheGlobalFontElseTheWindowsFont) {
  CDibStatic label;
  Make(label, 0, 0, 20, 20);
  EXPECT_EQ(label.GetTextFont(), nullptr);  // the default class reports no font
  CFont own;
  ASSERT_TRUE(own.CreatePointFont(90, "Arial"));
  CDibWnd::SetGlobalFont(100, const_cast<char*>("Arial"), 400, 0, 0);
  EXPECT_EQ(label.GetTextFont(), &CDibWnd::cm_font);
  label.SetTextFont(&own);
  EXPECT_EQ(label.GetTextFont(), &own);
}

TEST_P(DibWndTest, ChildPositionIsTheDifferenceOfOuterCorners) {
  CDibCtrl outer, inner;
  Make(outer, 7, 9, 40, 40);
  CRect rcInner(3, 4, 13, 14);
  ASSERT_TRUE(inner.Create(WS_VISIBLE, rcInner, &outer, 101));
  EXPECT_EQ(outer.GetChildPosition(&inner), CPoint(3, 4));
}

INSTANTIATE_TEST_SUITE_P(ScreenModes, DibWndTest, ::testing::Values(32, 8), ModeName);

}  // namespace
