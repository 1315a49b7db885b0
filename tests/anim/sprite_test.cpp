// Sprites on the headless screen: show and hide, moves that write each screen pixel once,
// the animated glide and its waits on the virtual clock, drags local and screen-wide, copies,
// and sprites that lack a frame or a palette.
#include <gtest/gtest.h>

#include <vector>

#include "anim/sprite.h"
#include "platform/framework/afxwin.h"
#include "platform/windows/test_api.h"
#include "tests/anim/anim_fixture.h"

namespace {

using anim_test::T;
using anim_test::TestPalette;

constexpr int kScreenWidth = 160;
constexpr int kScreenHeight = 120;
constexpr unsigned char kSpriteIndex = 200;
const CRect kWindowScreen(50, 40, 130, 100);

COLORREF PaletteColor(int index) {
  PALETTEENTRY e;
  TestPalette().GetPaletteEntries(UINT(index), 1, &e);
  return RGB(e.peRed, e.peGreen, e.peBlue);
}

// Background index of screen pixel (x, y): a pattern no sprite pixel uses.
int PatternIndex(int x, int y) { return (x * 3 + y * 7) % 150 + 1; }

class SpriteTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(PxTestBeginSession(kScreenWidth, kScreenHeight, GetParam()));
    ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, kWindowScreen.left,
                               kWindowScreen.top, kWindowScreen.Width(), kWindowScreen.Height(), nullptr, 0));
    PxRunUntilIdle();
    CDib pattern;
    ASSERT_TRUE(pattern.Create(&TestPalette(), kScreenWidth, kScreenHeight));
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) pattern.SetBit(x, y, (unsigned char)PatternIndex(x, y));
    CWindowDC screen(nullptr);
    pattern.Draw(&screen, CPoint(0, 0));
  }
  void TearDown() override {
    m_wnd.DestroyWindow();
    AfxDeleteTempObjects();
    PxTestEndSession();
  }

  // A w x h frame of kSpriteIndex whose top-left pixel is transparent.
  void MakeFrame(CFrame& frame, int w, int h) {
    CDib dib;
    anim_test::MakeFilled(dib, w, h, kSpriteIndex);
    dib.SetBit(0, 0, T);
    frame.CreateUnmapped(&dib);
    ASSERT_EQ(frame.Width(), w);
  }

  // The sprite on m_frame, made w x h.
  void InitSprite(CSprite& sprite, int w, int h) {
    MakeFrame(m_frame, w, h);
    sprite.Init(&m_frame, &TestPalette());
  }

  // What the screen should show with a w x h sprite at each of the given screen positions.
  static void ExpectScreen(const std::vector<CPoint>& sprites, int w, int h) {
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        bool bSprite = false;
        for (const CPoint& pt : sprites)
          bSprite |= x >= pt.x && x < pt.x + w && y >= pt.y && y < pt.y + h && !(x == pt.x && y == pt.y);
        const COLORREF expected = PaletteColor(bSprite ? kSpriteIndex : PatternIndex(x, y));
        ASSERT_EQ(PxTestScreenPixel(x, y), expected) << "at " << x << ", " << y;
      }
  }
  // Screen writes per pixel: one for every listed rectangle that holds it.
  static void ExpectWrites(const std::vector<CRect>& rects) {
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        int n = 0;
        for (const CRect& rc : rects) n += rc.PtInRect(CPoint(x, y)) ? 1 : 0;
        ASSERT_EQ(PxTestScreenWrites(x, y), n) << "at " << x << ", " << y;
      }
  }

  CWnd m_wnd;
  CFrame m_frame;
};

TEST_P(SpriteTest, ShowDrawsOverTheBackgroundAndHideRestoresIt) {
  CSprite sprite;
  InitSprite(sprite, 10, 6);
  EXPECT_EQ(sprite.m_nWidth, 10);
  EXPECT_EQ(sprite.m_nHeight, 6);
  CWindowDC screen(nullptr);
  PxTestCountScreenWrites(TRUE);
  sprite.Show(&screen, CPoint(20, 30));
  ExpectWrites({CRect(20, 30, 30, 36)});
  ExpectScreen({CPoint(20, 30)}, 10, 6);
  sprite.Hide(&screen);
  ExpectScreen({}, 10, 6);
}

TEST_P(SpriteTest, OverlappingMoveWritesTheUnionOnceAndDisjointMoveHidesThenShows) {
  CSprite sprite;
  InitSprite(sprite, 10, 6);
  CWindowDC screen(nullptr);
  sprite.Show(&screen, CPoint(20, 30));
  PxTestCountScreenWrites(TRUE);
  sprite.Move(&screen, CPoint(25, 33));
  ExpectWrites({CRect(20, 30, 35, 39)});
  ExpectScreen({CPoint(25, 33)}, 10, 6);

  PxTestCountScreenWrites(TRUE);
  sprite.Move(&screen, CPoint(60, 10));
  ExpectWrites({CRect(25, 33, 35, 39), CRect(60, 10, 70, 16)});
  ExpectScreen({CPoint(60, 10)}, 10, 6);
  sprite.Hide(&screen);
  ExpectScreen({}, 10, 6);
}

// Over colors the palette lacks, a move shows in the union what a capture of the whole union
// into the palette would give: the saved background at the old place, the nearest palette
// colors of the screen elsewhere; pixels outside the union keep their exact colors.
TEST_P(SpriteTest, MovesOverForeignColorsMatchACaptureOfTheWholeUnion) {
  const CPoint moves[] = {{24, 30}, {16, 30}, {20, 27}, {20, 34}, {23, 33}, {17, 26}, {27, 25}, {20, 30}};
  for (const CPoint& ptTo : moves) {
    CWindowDC screen(nullptr);
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) screen.SetPixel(x, y, RGB(x * 37 % 256, y * 53 % 256, (x + y) * 11 % 256));
    CSprite sprite;
    InitSprite(sprite, 10, 6);
    const CRect rcOld(20, 30, 30, 36), rcNew(ptTo, CSize(10, 6));
    sprite.Show(&screen, rcOld.TopLeft());
    // Taken after the show, which realizes the palette on an 8-bit screen.
    std::vector<COLORREF> before(size_t(kScreenWidth) * kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) before[size_t(y) * kScreenWidth + x] = PxTestScreenPixel(x, y);
    CDib nearest;
    ASSERT_TRUE(CDib::SaveBackground(&screen, &nearest, &TestPalette(), 0, 0, kScreenWidth, kScreenHeight));
    sprite.m_dibBackground.CopyBits(&nearest, 0, 0, 0, 0, rcOld.left, rcOld.top, 0);
    sprite.Move(&screen, ptTo);
    std::vector<COLORREF> after(before.size());
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) after[size_t(y) * kScreenWidth + x] = PxTestScreenPixel(x, y);
    // The expected union, drawn the same way (an 8-bit screen shows indices through the
    // system palette).
    CRect rcUnion;
    rcUnion.UnionRect(&rcOld, &rcNew);
    CDib expected;
    expected.Copy(nearest, rcUnion);
    for (int y = rcNew.top; y < rcNew.bottom; ++y)
      for (int x = rcNew.left; x < rcNew.right; ++x)
        if (CPoint(x, y) != ptTo) expected.SetBit(x - rcUnion.left, y - rcUnion.top, kSpriteIndex);
    expected.Draw(&screen, rcUnion.TopLeft());
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        const size_t i = size_t(y) * kScreenWidth + x;
        const COLORREF want = rcUnion.PtInRect(CPoint(x, y)) ? PxTestScreenPixel(x, y) : before[i];
        ASSERT_EQ(after[i], want) << "move to " << ptTo.x << ", " << ptTo.y << " at " << x << ", " << y;
      }
  }
}

TEST_P(SpriteTest, AnimateMoveStepsSmallerThanTheSpriteAndWaitsAfterEachStep) {
  CSprite sprite;
  InitSprite(sprite, 10, 6);
  CWindowDC screen(nullptr);
  sprite.Show(&screen, CPoint(0, 0));
  PxTestCountScreenWrites(TRUE);
  const ULONGLONG start = GetTickCount64();
  sprite.AnimateMove(&screen, CPoint(40, 3));
  EXPECT_EQ(GetTickCount64() - start, 5u * 30u);
  EXPECT_EQ(sprite.m_ptPos, CPoint(40, 3));
  // Each step writes the union of its old and new rectangle once.
  const std::vector<CPoint> steps = {{0, 0}, {9, 3}, {18, 3}, {27, 3}, {36, 3}, {40, 3}};
  std::vector<CRect> unions;
  for (size_t i = 1; i < steps.size(); ++i) {
    CRect rcFrom(steps[i - 1], CSize(10, 6)), rcTo(steps[i], CSize(10, 6)), rc;
    rc.UnionRect(&rcFrom, &rcTo);
    unions.push_back(rc);
  }
  ExpectWrites(unions);
  ExpectScreen({CPoint(40, 3)}, 10, 6);

  // Back to the left and up: the directions follow the target.
  sprite.AnimateMove(&screen, CPoint(31, 0));
  EXPECT_EQ(sprite.m_ptPos, CPoint(31, 0));
  ExpectScreen({CPoint(31, 0)}, 10, 6);

  PxTestCountScreenWrites(TRUE);
  const ULONGLONG before = GetTickCount64();
  sprite.AnimateMove(&screen, CPoint(31, 0));  // already there: nothing drawn, no wait
  EXPECT_EQ(GetTickCount64(), before);
  ExpectWrites({});
}

TEST_P(SpriteTest, NarrowSpritesStepOnePixel) {
  CSprite sprite;
  InitSprite(sprite, 2, 1);
  CWindowDC screen(nullptr);
  sprite.Show(&screen, CPoint(5, 5));
  const ULONGLONG start = GetTickCount64();
  sprite.AnimateMove(&screen, CPoint(8, 7));
  EXPECT_EQ(GetTickCount64() - start, 3u * 30u);  // max(3 / 1, 2 / 1) steps
  ExpectScreen({CPoint(8, 7)}, 2, 1);
}

TEST_P(SpriteTest, LocalDragCentersOnTheMouseAndEndsWhereItFlies) {
  CSprite sprite;
  InitSprite(sprite, 5, 4);
  sprite.BeginDragLocal(&m_wnd, CPoint(10, 10));
  EXPECT_TRUE(sprite.IsDragging());
  EXPECT_EQ(::GetCapture(), m_wnd.GetSafeHwnd());
  EXPECT_EQ(sprite.m_ptPos, CPoint(8, 8));  // client coordinates, centered
  sprite.DragMoveLocal(&m_wnd, CPoint(13, 12));
  EXPECT_EQ(sprite.m_ptPos, CPoint(11, 10));
  ExpectScreen({kWindowScreen.TopLeft() + CPoint(11, 10)}, 5, 4);

  // Ending where it already is leaves it hidden.
  sprite.EndDragLocal(&m_wnd, CPoint(11, 10));
  EXPECT_FALSE(sprite.IsDragging());
  EXPECT_EQ(::GetCapture(), nullptr);
  ExpectScreen({}, 5, 4);

  // Ending elsewhere flies it there and leaves it shown.
  sprite.BeginDragLocal(&m_wnd, CPoint(10, 10));
  sprite.EndDragLocal(&m_wnd, CPoint(30, 20));
  EXPECT_EQ(sprite.m_ptPos, CPoint(30, 20));
  ExpectScreen({kWindowScreen.TopLeft() + CPoint(30, 20)}, 5, 4);
}

TEST_P(SpriteTest, ScreenDragWorksInScreenCoordinatesAcrossWindows) {
  CSprite sprite;
  InitSprite(sprite, 6, 6);
  sprite.BeginDrag(&m_wnd, CPoint(0, 0));
  EXPECT_EQ(sprite.m_ptPos, CPoint(kWindowScreen.left - 3, kWindowScreen.top - 3));  // half outside the window
  ExpectScreen({sprite.m_ptPos}, 6, 6);
  sprite.DragMove(&m_wnd, CPoint(-20, -10));
  EXPECT_EQ(sprite.m_ptPos, CPoint(27, 27));
  ExpectScreen({CPoint(27, 27)}, 6, 6);
  sprite.EndDrag(&m_wnd, CPoint(-10, -10));  // top-left corner, client coordinates: no centering
  EXPECT_EQ(sprite.m_ptPos, CPoint(40, 30));
  EXPECT_FALSE(sprite.IsDragging());
  ExpectScreen({CPoint(40, 30)}, 6, 6);
}

TEST_P(SpriteTest, CopiesHoldTheirOwnBackground) {
  CSprite sprite;
  InitSprite(sprite, 10, 6);
  CWindowDC screen(nullptr);
  sprite.Show(&screen, CPoint(20, 30));
  CSprite copy(sprite);
  EXPECT_NE(copy.m_dibBackground.GetBits(), sprite.m_dibBackground.GetBits());
  copy = copy;  // harmless
  sprite.Init(&m_frame, &TestPalette());  // drops the source's background
  copy.Hide(&screen);
  ExpectScreen({}, 10, 6);

  CSprite assigned;
  assigned = copy;
  EXPECT_EQ(assigned.m_ptPos, CPoint(20, 30));
  EXPECT_EQ(assigned.m_nWidth, 10);
  CSprite empty;
  assigned = empty;  // the empty background comes along too
  EXPECT_EQ(assigned.m_dibBackground.GetBits(), nullptr);
}

TEST_P(SpriteTest, WithoutFrameOrPaletteNothingIsDrawn) {
  CFrame frame;
  MakeFrame(frame, 10, 6);
  CPalette noPalette;
  CFrame noFrame;
  CSprite withoutPalette, withoutFrame, uninitialized;
  withoutPalette.Init(&frame, nullptr);
  withoutFrame.Init(&noFrame, &TestPalette());
  CSprite withEmptyPalette;
  withEmptyPalette.Init(&frame, &noPalette);
  CWindowDC screen(nullptr);
  PxTestCountScreenWrites(TRUE);
  for (CSprite* p : {&withoutPalette, &withoutFrame, &uninitialized, &withEmptyPalette}) {
    p->Show(&screen, CPoint(10, 10));
    p->Move(&screen, CPoint(12, 12));
    p->AnimateMove(&screen, CPoint(40, 40));
    p->Hide(&screen);
  }
  ExpectWrites({});
}

INSTANTIATE_TEST_SUITE_P(ScreenModes, SpriteTest, ::testing::Values(32, 8),
                         [](const ::testing::TestParamInfo<int>& param) { return std::to_string(param.param) + "Bit"; });

}  // namespace
