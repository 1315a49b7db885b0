// Painting: update regions, WM_PAINT with erase, what is repainted and what not, clipping of
// overlapping windows, LockWindowUpdate and WM_SETREDRAW, window shapes.
#include <limits>

#include "tests/common/temp_folder.h"
#include "window_test_support.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// Draws straight through the window's DC, outside any WM_PAINT.
void FillThroughDC(HWND hwnd, RECT rc, COLORREF color) {
  // A DC from GetDC neither reads nor clears the update region, so a fill made here leaves pending
  // repaints as they were. FillRect leaves out the right and bottom edges: {0, 0, 100, 50} covers
  // rows 0 to 49.
  HDC hdc = GetDC(hwnd);
  HBRUSH hbr = CreateSolidBrush(color);
  FillRect(hdc, &rc, hbr);
  DeleteObject(hbr);
  ReleaseDC(hwnd, hdc);
}

// The color a window should have is kept apart from what is on screen. A test changes
// GWLP_USERDATA after the first paint, and a pixel shows the new color only where a WM_PAINT has
// run since; the old color marks what was left alone.
class PaintingTest : public WindowTest {
 protected:
  // Every window paints its client area in the color its GWLP_USERDATA holds.
  void PaintUserColors() {
    // One handler serves every window, so the color has to come from the window itself. A window
    // whose user data was never set paints 0, which is black. Returning nullopt leaves the message
    // to the default handling.
    SetHandler([](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
      if (message == WM_PAINT && !wParam) return PaintSolid(hwnd, static_cast<COLORREF>(GetWindowLongPtr(hwnd, GWLP_USERDATA)));
      return std::nullopt;
    });
  }
  // The color is stored before the window is shown, so the first paint already finds it. Painting
  // waits for the queue: a test may call PaintUserColors after this, as long as it does so before
  // PxRunUntilIdle.
  HWND ColoredPopup(int x, int y, int cx, int cy, COLORREF color) {
    HWND hwnd = MakePopup(x, y, cx, cy, WS_POPUP);
    SetWindowLongPtr(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(color));
    ShowWindow(hwnd, SW_SHOW);
    return hwnd;
  }
};

TEST_F(PaintingTest, PaintWithEraseSendsNcPaintEraseThenPaint) {
  HWND hwnd = MakePopup(10, 10, 50, 50, WS_POPUP | WS_BORDER | WS_VISIBLE);
  PxRunUntilIdle();
  // Creating and showing the window has logged messages of its own; without this they would stand
  // in front of the compared sequence.
  ClearLog();
  InvalidateRect(hwnd, nullptr, TRUE);
  // RDW_FRAME adds the border to the update, which is what brings WM_NCPAINT. The erase comes from
  // the TRUE in the InvalidateRect before it, since RDW_ERASE is not given here.
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
  PxRunUntilIdle();
  // WM_PAINT is logged first because the other two are sent from inside it, when the default
  // handling begins the paint.
  EXPECT_EQ(MessagesOf(hwnd), (Sequence{WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}));
  ClearLog();
  InvalidateRect(hwnd, nullptr, FALSE);
  PxRunUntilIdle();
  EXPECT_EQ(MessagesOf(hwnd), Sequence{WM_PAINT});  // no erase asked for
  ClearLog();
  PxRunUntilIdle();
  EXPECT_TRUE(MessagesOf(hwnd).empty());  // validated by the default WM_PAINT
  // The default erase fills with the class brush (COLOR_WINDOW).
  EXPECT_EQ(PxTestScreenPixel(30, 30), GetSysColor(COLOR_WINDOW));
}

TEST_F(PaintingTest, OnlyTheInvalidatedAreaIsRepainted) {
  HWND hwnd = ColoredPopup(0, 0, 100, 100, kRed);
  PaintUserColors();
  PxRunUntilIdle();
  EXPECT_EQ(PxTestScreenPixel(50, 50), kRed);
  // From here on blue means repainted and red means untouched since the first paint.
  SetWindowLongPtr(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(kBlue));
  RECT rc = {10, 20, 30, 40};
  InvalidateRect(hwnd, &rc, FALSE);
  RECT rcUpdate;
  ASSERT_TRUE(GetUpdateRect(hwnd, &rcUpdate, FALSE));
  EXPECT_TRUE(EqualRect(&rcUpdate, &rc));
  PxRunUntilIdle();
  // The paint has validated the area, so no update region is left to report.
  EXPECT_FALSE(GetUpdateRect(hwnd, &rcUpdate, FALSE));
  struct Probe {
    int x, y;
    COLORREF expected;
  };
  // The rectangle {10, 20, 30, 40} is half open. (10, 20) and (29, 39) are its first and last
  // pixels; (30, 39), (29, 40) and (9, 20) lie one pixel past the right, bottom and left edges and
  // must stay red.
  const Probe probes[] = {{10, 20, kBlue}, {29, 39, kBlue}, {30, 39, kRed}, {29, 40, kRed}, {9, 20, kRed}, {60, 60, kRed}};
  for (const Probe& p : probes) EXPECT_EQ(PxTestScreenPixel(p.x, p.y), p.expected) << p.x << "," << p.y;
}

TEST_F(PaintingTest, ValidateRemovesWhatNeedsNoPainting) {
  HWND hwnd = MakePopup(0, 0, 100, 100);
  PxRunUntilIdle();
  InvalidateRect(hwnd, nullptr, TRUE);
  RECT rcLeft = {0, 0, 50, 100};
  // Taking {0, 0, 50, 100} out of the full client area leaves {50, 0, 100, 100}, hence the left
  // edge of 50 below.
  ValidateRect(hwnd, &rcLeft);
  RECT rc;
  ASSERT_TRUE(GetUpdateRect(hwnd, &rc, FALSE));
  EXPECT_EQ(rc.left, 50);
  // A null rectangle validates the whole client area. WM_PAINT is generated from the update region
  // rather than stored in the queue, so with the region empty none arrives.
  ValidateRect(hwnd, nullptr);
  EXPECT_FALSE(GetUpdateRect(hwnd, &rc, FALSE));
  ClearLog();
  PxRunUntilIdle();
  EXPECT_EQ(CountOf(hwnd, WM_PAINT), 0);
}

TEST_F(PaintingTest, OverlappingWindowsClipEachOther) {
  ColoredPopup(0, 0, 100, 100, kRed);
  // Shown last, so it lies above the red one. They share the square from 50 to 100 on both axes,
  // which is why (75, 75) tells who is on top.
  HWND hwndTop = ColoredPopup(50, 50, 100, 100, kBlue);
  PaintUserColors();
  PxRunUntilIdle();
  EXPECT_EQ(PxTestScreenPixel(25, 25), kRed);
  EXPECT_EQ(PxTestScreenPixel(75, 75), kBlue);
  EXPECT_EQ(PxTestScreenPixel(125, 125), kBlue);
  // The lower window draws everywhere it likes; only its visible part reaches the screen.
  HWND hwndBottom = GetWindow(hwndTop, GW_HWNDNEXT);
  // The rectangle takes in the shared square as well, so only clipping against the window above
  // can keep (75, 75) blue.
  FillThroughDC(hwndBottom, {0, 0, 100, 100}, kGreen);
  EXPECT_EQ(PxTestScreenPixel(25, 25), kGreen);
  EXPECT_EQ(PxTestScreenPixel(75, 75), kBlue);
  // Moving the top window away uncovers the lower one, which repaints that part.
  MoveWindow(hwndTop, 200, 0, 100, 100, TRUE);
  // The uncovered square is painted in the lower window's own color, red, not in the green drawn
  // through its DC: the screen does not remember content that was hidden or drawn outside
  // WM_PAINT.
  PxRunUntilIdle();
  EXPECT_EQ(PxTestScreenPixel(75, 75), kRed);
  EXPECT_EQ(PxTestScreenPixel(25, 25), kGreen);  // never invalidated, never repainted
  EXPECT_EQ(PxTestScreenPixel(150, 120), GetSysColor(COLOR_BACKGROUND));  // the desktop shows again
}

TEST_F(PaintingTest, ChildrenClipTheirParentOnlyWithClipChildren) {
  // Both passes run the same steps and differ only in the style bit, so a different pixel at (15,
  // 15) can come from nothing else.
  for (DWORD dwClip : {DWORD{0}, DWORD{WS_CLIPCHILDREN}}) {
    SCOPED_TRACE(dwClip);
    HWND hwndParent = MakePopup(0, 0, 100, 100, WS_POPUP | dwClip);
    SetWindowLongPtr(hwndParent, GWLP_USERDATA, static_cast<LONG_PTR>(kRed));
    HWND hwndChild = MakeChild(hwndParent, 10, 10, 20, 20, 1);
    SetWindowLongPtr(hwndChild, GWLP_USERDATA, static_cast<LONG_PTR>(kBlue));
    ShowWindow(hwndParent, SW_SHOW);
    // Needed in each pass, because the end of the loop removes the handler.
    PaintUserColors();
    PxRunUntilIdle();
    EXPECT_EQ(PxTestScreenPixel(15, 15), kBlue);  // the child paints after its parent
    FillThroughDC(hwndParent, {0, 0, 100, 100}, kGreen);
    // (15, 15) lies inside the child, which covers 10 to 29 on both axes. Without WS_CLIPCHILDREN
    // the parent's fill runs over it and leaves green; with the style the child's area is cut out
    // of the parent's DC and stays blue.
    EXPECT_EQ(PxTestScreenPixel(15, 15), dwClip ? kBlue : kGreen);
    EXPECT_EQ(PxTestScreenPixel(50, 50), kGreen);
    DestroyWindow(hwndParent);
    SetHandler(nullptr);
  }
}

TEST_F(PaintingTest, LockWindowUpdateDefersDrawingToOneRepaint) {
  HWND hwnd = ColoredPopup(0, 0, 100, 100, kRed);
  PaintUserColors();
  PxRunUntilIdle();
  // While the window is locked its DCs have nothing to draw on and no WM_PAINT is delivered; what
  // would have been drawn is made up for after unlocking.
  ASSERT_TRUE(LockWindowUpdate(hwnd));
  EXPECT_FALSE(LockWindowUpdate(hwnd));  // one locked window at a time
  SetWindowLongPtr(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(kBlue));
  FillThroughDC(hwnd, {0, 0, 100, 100}, kGreen);
  // Repeated invalidations merge into one update region, so three calls still end in a single
  // WM_PAINT.
  for (int i = 0; i < 3; ++i) InvalidateRect(hwnd, nullptr, TRUE);
  ClearLog();
  PxRunUntilIdle();
  EXPECT_EQ(CountOf(hwnd, WM_PAINT), 0);
  EXPECT_EQ(PxTestScreenPixel(50, 50), kRed);  // the screen under it is untouched
  // Null unlocks. The repaint then reads the user data as it is now, so the window goes from red
  // to blue and the green fill never shows.
  ASSERT_TRUE(LockWindowUpdate(nullptr));
  PxRunUntilIdle();
  EXPECT_EQ(CountOf(hwnd, WM_PAINT), 1);
  EXPECT_EQ(PxTestScreenPixel(50, 50), kBlue);
}

TEST_F(PaintingTest, SetRedrawOffSuppressesPainting) {
  HWND hwnd = ColoredPopup(0, 0, 100, 100, kRed);
  PaintUserColors();
  PxRunUntilIdle();
  // Turned off only after the first paint, so that the screen holds a known red to compare with.
  SendMessage(hwnd, WM_SETREDRAW, FALSE, 0);
  SetWindowLongPtr(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(kBlue));
  // This invalidation is not lost: it stays in the update region and decides the last check of the
  // test.
  InvalidateRect(hwnd, nullptr, TRUE);
  HDC hdc = GetDC(hwnd);
  PatBlt(hdc, 0, 0, 100, 100, BLACKNESS);
  ReleaseDC(hwnd, hdc);
  EXPECT_EQ(PxTestScreenPixel(50, 50), kRed);  // its DCs draw nowhere while painting is off
  ClearLog();
  PxRunUntilIdle();
  EXPECT_EQ(CountOf(hwnd, WM_PAINT), 0);
  EXPECT_EQ(PxTestScreenPixel(50, 50), kRed);
  SendMessage(hwnd, WM_SETREDRAW, TRUE, 0);
  PxRunUntilIdle();
  EXPECT_EQ(CountOf(hwnd, WM_PAINT), 0);  // nothing repaints until invalidated again
  EXPECT_EQ(PxTestScreenPixel(50, 50), kRed);
  // One pixel is invalidated, yet (50, 50) turns blue afterwards. It can only have been repainted
  // because the full-window invalidation made while painting was off is still part of the update
  // region.
  RECT rc = {0, 0, 1, 1};
  InvalidateRect(hwnd, &rc, FALSE);
  PxRunUntilIdle();
  EXPECT_EQ(CountOf(hwnd, WM_PAINT), 1);  // with what piled up meanwhile
  EXPECT_EQ(PxTestScreenPixel(50, 50), kBlue);
}

TEST_F(PaintingTest, PaintComesOnlyWhenNothingElseWaits) {
  HWND hwnd = MakePopup(0, 0, 50, 50);
  PxRunUntilIdle();
  InvalidateRect(hwnd, nullptr, TRUE);
  PostMessage(hwnd, WM_USER, 0, 0);
  SetTimer(hwnd, 1, 10, nullptr);
  // The timer is due after 10 ms and the clock moves by 20, so WM_TIMER is already waiting when
  // the loop starts. Otherwise its place behind WM_PAINT would prove nothing.
  PxAdvanceClock(20);
  PxTestMouseMove(10, 10);
  MSG msg;
  std::vector<UINT> order;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    order.push_back(msg.message);
    // Dispatching is what ends the loop: PM_REMOVE does not take away a WM_PAINT, which keeps
    // coming until the window's update region has been validated.
    DispatchMessage(&msg);
  }
  // Posted messages come first, then input, then painting, then timers, although the message was
  // posted after the window was invalidated and the mouse moved last.
  EXPECT_EQ(order, (Sequence{WM_USER, WM_MOUSEMOVE, WM_PAINT, WM_TIMER}));
}

TEST_F(PaintingTest, WindowRegionShapesPainting) {
  HWND hwnd = ColoredPopup(0, 0, 100, 100, kRed);
  PaintUserColors();
  PxRunUntilIdle();
  HWND hwndTop = MakePopup(0, 0, 100, 100, WS_POPUP);
  SetWindowLongPtr(hwndTop, GWLP_USERDATA, static_cast<LONG_PTR>(kBlue));
  // After a successful call the system owns the region, so it must not be deleted or used here
  // again. It is set before the window is shown, so the window never appears unshaped.
  ASSERT_TRUE(SetWindowRgn(hwndTop, CreateRectRgn(0, 0, 50, 100), TRUE));
  ShowWindow(hwndTop, SW_SHOW);
  PxRunUntilIdle();
  EXPECT_EQ(PxTestScreenPixel(25, 50), kBlue);
  EXPECT_EQ(PxTestScreenPixel(75, 50), kRed);  // outside the shape the window below shows
  // GetWindowRgn copies into a region that must already exist, so an empty one is made first. This
  // copy belongs to the test and is deleted at the end.
  HRGN hrgn = CreateRectRgn(0, 0, 0, 0);
  EXPECT_NE(GetWindowRgn(hwndTop, hrgn), ERROR);
  RECT rc;
  GetRgnBox(hrgn, &rc);
  EXPECT_EQ(rc.right, 50);
  EXPECT_EQ(GetWindowRgn(hwnd, hrgn), ERROR);  // no shape
  DeleteObject(hrgn);
}

}  // namespace

namespace {

TEST_F(PaintingTest, ScreenDCDrawsAcrossWindowsAndShotsAreSaved) {
  HWND hwnd = ColoredPopup(0, 0, 100, 100, kRed);
  PaintUserColors();
  PxRunUntilIdle();
  // A null window stands for the whole screen, so this DC is not clipped to any window and
  // WindowFromDC has none to name.
  HDC hdcScreen = GetDC(nullptr);
  ASSERT_NE(hdcScreen, nullptr);
  EXPECT_EQ(WindowFromDC(hdcScreen), nullptr);
  HBRUSH hbr = CreateSolidBrush(kGreen);
  // The square straddles the window's corner at (100, 100): (95, 95) lies on the window and (105,
  // 105) on the desktop beside it.
  RECT rc = {90, 90, 110, 110};
  FillRect(hdcScreen, &rc, hbr);
  DeleteObject(hbr);
  EXPECT_EQ(ReleaseDC(nullptr, hdcScreen), 1);
  EXPECT_EQ(PxTestScreenPixel(95, 95), kGreen);
  EXPECT_EQ(PxTestScreenPixel(105, 105), kGreen);

  HDC hdc = GetDC(hwnd);
  EXPECT_EQ(WindowFromDC(hdc), hwnd);
  ReleaseDC(hwnd, hdc);
  EXPECT_EQ(ReleaseDC(hwnd, hdc), 0);  // given back once

  test_support::TempFolder folder("window-shot");
  const std::string path = folder.File("window.png");
  ASSERT_TRUE(PxTestSaveWindowPng(hwnd, path.c_str()));
  FILE* file = fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  unsigned char signature[8] = {};
  EXPECT_EQ(fread(signature, 1, 8, file), 8u);
  fclose(file);
  // A PNG file starts with a fixed eight-byte signature whose second to fourth bytes spell PNG;
  // the first is not a letter, so the check looks at index 1.
  EXPECT_EQ(signature[1], 'P');
  remove(path.c_str());
  // The handle names no window, so the call has to report failure.
  EXPECT_FALSE(PxTestSaveWindowPng(reinterpret_cast<HWND>(0x5678), path.c_str()));
}

TEST_F(PaintingTest, RedrawWindowUpdateNowPaintsAtOnce) {
  HWND hwndParent = MakePopup(0, 0, 100, 100);
  HWND hwndChild = MakeChild(hwndParent, 10, 10, 20, 20, 1);
  PxRunUntilIdle();
  ClearLog();
  // No queue run follows: RDW_UPDATENOW sends WM_PAINT before the call returns, and
  // RDW_ALLCHILDREN carries the same to the child.
  RedrawWindow(hwndParent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_EQ(MessagesOf(hwndParent), (Sequence{WM_PAINT, WM_ERASEBKGND}));
  EXPECT_EQ(MessagesOf(hwndChild), (Sequence{WM_PAINT, WM_ERASEBKGND}));
  ClearLog();
  // RDW_ERASENOW does the erasing at once but leaves WM_PAINT to the queue, and RDW_NOCHILDREN
  // keeps the child out of it.
  RedrawWindow(hwndParent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN | RDW_ERASENOW);
  EXPECT_EQ(MessagesOf(hwndParent), Sequence{WM_ERASEBKGND});
  EXPECT_TRUE(MessagesOf(hwndChild).empty());
  RECT rc;
  EXPECT_TRUE(GetUpdateRect(hwndParent, &rc, FALSE));  // erased, still to be painted
  PxRunUntilIdle();
  // The later WM_PAINT brings no second WM_ERASEBKGND, because the background has been erased
  // already.
  EXPECT_EQ(MessagesOf(hwndParent), (Sequence{WM_ERASEBKGND, WM_PAINT}));
}

}  // namespace

namespace {

TEST_F(PaintingTest, ScrollWindowMovesPixelsAndInvalidatesTheUncoveredStrip) {
  HWND hwnd = MakePopup(0, 0, 100, 100);
  PxRunUntilIdle();
  // Stripes: row y gets red for y < 50, blue below.
  FillThroughDC(hwnd, {0, 0, 100, 50}, kRed);
  FillThroughDC(hwnd, {0, 50, 100, 100}, kBlue);

  RECT rcUpdate;
  HRGN hrgn = CreateRectRgn(0, 0, 0, 0);
  // Moving up by 20 takes the color change from row 50 to row 30 and uncovers rows 80 to 99. That
  // is a single rectangle, hence SIMPLEREGION. With flags of 0 the strip is reported but not
  // invalidated.
  EXPECT_EQ(ScrollWindowEx(hwnd, 0, -20, nullptr, nullptr, hrgn, &rcUpdate, 0), SIMPLEREGION);
  DeleteObject(hrgn);
  EXPECT_EQ(rcUpdate.top, 80);
  EXPECT_EQ(rcUpdate.bottom, 100);
  EXPECT_EQ(PxTestScreenPixel(50, 29), kRed);
  EXPECT_EQ(PxTestScreenPixel(50, 30), kBlue);  // moved up by 20
  EXPECT_EQ(PxTestScreenPixel(50, 79), kBlue);
  RECT rc;
  EXPECT_FALSE(GetUpdateRect(hwnd, &rc, FALSE));  // nothing invalidated without SW_INVALIDATE

  // Unlike ScrollWindowEx, ScrollWindow takes no flags and invalidates what it uncovers by itself.
  // Moving down by 10 uncovers rows 0 to 9 and brings the first blue row from 30 to 40.
  ScrollWindow(hwnd, 0, 10, nullptr, nullptr);
  ASSERT_TRUE(GetUpdateRect(hwnd, &rc, FALSE));
  EXPECT_EQ(rc.top, 0);
  EXPECT_EQ(rc.bottom, 10);
  EXPECT_EQ(PxTestScreenPixel(50, 40), kBlue);
}

// Scrolling by any amount moves everything out of the window: the whole area becomes the
// update area, children follow to the edge of the coordinate range, nothing overflows.
TEST_F(PaintingTest, ScrollWindowByExtremeAmountsUncoversTheWholeArea) {
  HWND hwnd = MakePopup(0, 0, 100, 100, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
  HWND hwndChild = MakeChild(hwnd, 10, 10, 20, 20, 1);
  PxRunUntilIdle();
  const int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  // Both ends of the range matter: kMin has no positive counterpart in an int, and adding kMax to
  // a child's position of 10 does not fit either.
  const POINT amounts[] = {{kMax, 0}, {0, kMin}, {kMin, kMax}, {kMax, kMax}};
  for (const POINT& d : amounts) {
    RECT rcUpdate = {};
    EXPECT_EQ(ScrollWindowEx(hwnd, d.x, d.y, nullptr, nullptr, nullptr, &rcUpdate, SW_SCROLLCHILDREN | SW_INVALIDATE),
              SIMPLEREGION)
        << d.x << "," << d.y;
    const RECT rcWhole = {0, 0, 100, 100};
    EXPECT_TRUE(EqualRect(&rcUpdate, &rcWhole)) << d.x << "," << d.y;
    RECT rcChild = {};
    GetWindowRect(hwndChild, &rcChild);
    // IntersectRect returns FALSE when nothing overlaps. The popup has no border and sits at the
    // screen's origin, so the child's screen rectangle can be compared with the client area
    // directly.
    EXPECT_FALSE(IntersectRect(&rcChild, &rcChild, &rcUpdate)) << d.x << "," << d.y;
    // Puts the child back inside, or the next amount would start from a child that is already out
    // of view. The queue run then clears the update region for the next pass.
    SetWindowPos(hwndChild, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    PxRunUntilIdle();
  }
}

}  // namespace

TEST_F(PaintingTest, PaintDCOfAWindowDestroyedWhilePaintingDrawsNowhere) {
  // Under the window lies another one; a paint DC that kept its clip would draw over it.
  HWND hwndBelow = ColoredPopup(0, 0, 100, 100, kBlue);
  PaintUserColors();
  PxRunUntilIdle();
  HWND hwnd = MakePopup(20, 20, 40, 40);
  // Validated while the earlier handler is still in place, so the window's first WM_PAINT is the
  // one requested below, after the new handler is set.
  ValidateRect(hwnd, nullptr);
  PxRunUntilIdle();
  bool bDrewAfter = false;
  SetHandler([&](HWND hwndMsg, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (message != WM_PAINT || wParam) return std::nullopt;
    // Other windows go on painting their own color. The window below needs this, as destroying the
    // upper one uncovers part of it.
    if (hwndMsg != hwnd) return PaintSolid(hwndMsg, static_cast<COLORREF>(GetWindowLongPtr(hwndMsg, GWLP_USERDATA)));
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwndMsg, &ps);
    int nSaved = SaveDC(hdc);  // a state saved while the window lived must not bring its clip back
    // From here on the DC has lost its window but is still held, and each kind of drawing below
    // gets its own try at reaching the screen.
    DestroyWindow(hwndMsg);
    RestoreDC(hdc, nSaved);
    HBRUSH hbr = CreateSolidBrush(kRed);
    RECT rcAll = {-50, -50, 200, 200};
    // Not asserted: the result only adds a hint to the message if a pixel check fails.
    bDrewAfter = FillRect(hdc, &rcAll, hbr) && PatBlt(hdc, 0, 0, 200, 200, BLACKNESS);
    // Clipping of its own cannot widen what the DC may draw on.
    HRGN hrgnAll = CreateRectRgn(-50, -50, 200, 200);
    SelectClipRgn(hdc, hrgnAll);
    FillRect(hdc, &rcAll, hbr);
    SelectClipRgn(hdc, nullptr);
    FillRect(hdc, &rcAll, hbr);
    // Shifting the origin by -20 moves where the drawing would land, so a clip that did not hold
    // in device coordinates would show.
    SetViewportOrgEx(hdc, -20, -20, nullptr);
    FillRect(hdc, &rcAll, hbr);
    SaveDC(hdc);
    RestoreDC(hdc, -1);
    FillRect(hdc, &rcAll, hbr);
    SetTextColor(hdc, kRed);
    TextOut(hdc, 40, 40, "WWWWWWWW", 8);
    SetPixel(hdc, 40, 40, kRed);
    HDC hdcMem = CreateCompatibleDC(hdc);
    HBITMAP hbm = CreateCompatibleBitmap(hdc, 200, 200);
    // The memory bitmap is filled white as a source for both blits. The old object is selected
    // back before the bitmap is deleted, since a selected bitmap cannot be.
    HGDIOBJ hOld = SelectObject(hdcMem, hbm);
    PatBlt(hdcMem, 0, 0, 200, 200, WHITENESS);
    BitBlt(hdc, 0, 0, 200, 200, hdcMem, 0, 0, SRCCOPY);
    StretchBlt(hdc, 0, 0, 200, 200, hdcMem, 0, 0, 20, 20, SRCCOPY);
    SelectObject(hdcMem, hOld);
    DeleteObject(hbm);
    DeleteDC(hdcMem);
    DeleteObject(hrgnAll);
    DeleteObject(hbr);
    EXPECT_EQ(WindowFromDC(hdc), nullptr);
    EndPaint(hwndMsg, &ps);
    return 0;
  });
  InvalidateRect(hwnd, nullptr, FALSE);
  PxRunUntilIdle();
  EXPECT_FALSE(IsWindow(hwnd));
  // (30, 30) was inside the destroyed window, (5, 5) and (90, 90) belong to the one below, and
  // (150, 150) is desktop. Red, black or white at one of them would be drawing that got through.
  for (POINT pt : {POINT{30, 30}, POINT{5, 5}, POINT{90, 90}, POINT{150, 150}}) {
    COLORREF expected = pt.x < 100 ? kBlue : GetSysColor(COLOR_BACKGROUND);
    EXPECT_EQ(PxTestScreenPixel(pt.x, pt.y), expected) << pt.x << "," << pt.y << (bDrewAfter ? " (drawing reported success)" : "");
  }
  EXPECT_TRUE(IsWindow(hwndBelow));
}
