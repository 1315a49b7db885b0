/*
 * Checks a standard scroll bar control from outside: the notifications it sends its parent under
 * mouse input, the positions and ranges it answers with, and how a size box places itself and
 * resizes its frame. The bar does not move itself for a click; it reports a code, the parent's
 * handler works out the new position and sets it, and the tests compare both the logged codes and
 * the final position. The fixture's message log and handler are shared state, so the bar is made
 * and the log cleared before input is sent.
 */
#include "control_test_support.h"

namespace {

class ScrollBarControlTest : public ControlTest {
 protected:
  // A vertical bar 16 x 120 with range 0..100, page 10; the parent moves the thumb as asked.
  HWND MakeBar() {
    HWND hwnd = Make(WC_SCROLLBAR, "", SBS_VERT, 20, 20, 16, 120, 4);
    SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 50, 0};
    SendMessage(hwnd, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&si));
    // Without this handler the position would stay at 50 whatever the input. Thumb tracking and
    // the end code fall to the default and move nothing; other messages are passed over with
    // nullopt.
    SetHandler([hwnd](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
      if (message != WM_VSCROLL || reinterpret_cast<HWND>(lParam) != hwnd) return std::nullopt;
      LRESULT pos = SendMessage(hwnd, SBM_GETPOS, 0, 0);
      switch (LOWORD(wParam)) {
        case SB_LINEUP: pos -= 1; break;
        case SB_LINEDOWN: pos += 1; break;
        case SB_PAGEUP: pos -= 10; break;
        case SB_PAGEDOWN: pos += 10; break;
        case SB_THUMBPOSITION: pos = static_cast<short>(HIWORD(wParam)); break;
        default: return 0;
      }
      SendMessage(hwnd, SBM_SETPOS, static_cast<WPARAM>(pos), TRUE);
      return 0;
    });
    PxRunUntilIdle();
    ClearLog();
    return hwnd;
  }
  std::vector<UINT> Codes() const {
    std::vector<UINT> codes;
    for (const LoggedMessage& m : Log())
      if (m.hwnd == m_hwndParent && m.message == WM_VSCROLL) codes.push_back(LOWORD(m.wParam));
    return codes;
  }
};

TEST_F(ScrollBarControlTest, ArrowsTrackAndThumbScriptTheParent) {
  struct {
    const char* name;
    int yPress;
    int yDrag;  // -1: no drag
    DWORD holdMs;
    std::vector<UINT> codes;
    LRESULT posAfter;
  } cases[] = {
      {"down arrow", 112, -1, 0, {SB_LINEDOWN, SB_ENDSCROLL}, 51},
      {"up arrow", 4, -1, 0, {SB_LINEUP, SB_ENDSCROLL}, 49},
      {"up arrow held repeats", 4, -1, 400, {SB_LINEUP, SB_LINEUP, SB_LINEUP, SB_LINEUP, SB_ENDSCROLL}, 46},
      {"track below the thumb", 95, -1, 0, {SB_PAGEDOWN, SB_ENDSCROLL}, 60},
      {"thumb dragged to the top", 60, 0, 0, {SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}, 0},
  };
  for (const auto& c : cases) {
    HWND hwnd = MakeBar();
    MouseDownAt(hwnd, 8, c.yPress);
    // The press itself gives one line step and 400 ms of holding gives three more, so the position
    // goes from 50 to 46.
    if (c.holdMs) PxTestAdvanceClock(c.holdMs);
    // Zero is a real target here, the top edge, so the test is for >= 0 and not for nonzero.
    if (c.yDrag >= 0) MouseMoveTo(hwnd, 8, c.yDrag);
    MouseUp();
    EXPECT_EQ(Codes(), c.codes) << c.name;
    EXPECT_EQ(SendMessage(hwnd, SBM_GETPOS, 0, 0), c.posAfter) << c.name;
    EXPECT_EQ(GetCapture(), nullptr) << c.name;
    DestroyWindow(hwnd);
    SetHandler(nullptr);
  }
}

TEST_F(ScrollBarControlTest, RangeMessagesAndDisabledArrows) {
  HWND hwnd = MakeBar();
  EXPECT_EQ(SendMessage(hwnd, SBM_SETPOS, 500, FALSE), 50);
  EXPECT_EQ(SendMessage(hwnd, SBM_GETPOS, 0, 0), 91);  // max - page + 1
  // The reply is the previous position. The smaller range also pulls the position down to 20 - 10
  // + 1 = 11, which the SetScrollPos reply below shows.
  EXPECT_EQ(SendMessage(hwnd, SBM_SETRANGE, 0, 20), 91);
  int nMin = -1, nMax = -1;
  SendMessage(hwnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(&nMin), reinterpret_cast<LPARAM>(&nMax));
  EXPECT_EQ(nMin, 0);
  EXPECT_EQ(nMax, 20);
  EXPECT_EQ(SendMessage(hwnd, SBM_GETSCROLLINFO, 0, 0), FALSE);

  // The scroll-bar calls with SB_CTL work on the control.
  SCROLLINFO si = {sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  SetScrollRange(hwnd, SB_CTL, 0, 200, TRUE);
  EXPECT_EQ(SetScrollPos(hwnd, SB_CTL, 150, TRUE), 11);  // range 0..20, page 10
  EXPECT_EQ(GetScrollPos(hwnd, SB_CTL), 150);
  ASSERT_TRUE(GetScrollInfo(hwnd, SB_CTL, &si));
  EXPECT_EQ(si.nMax, 200);
  // Of the structure filled above, just the page counts now. With range 0..200 and page 100 the
  // last position is 200 - 100 + 1 = 101, so 150 is cut to 101.
  si.fMask = SIF_PAGE;
  si.nPage = 100;
  EXPECT_EQ(SetScrollInfo(hwnd, SB_CTL, &si, TRUE), 101);
  EXPECT_EQ(GetScrollInfo(hwnd, SB_CTL, nullptr), FALSE);
  SendMessage(hwnd, SBM_ENABLE_ARROWS, ESB_DISABLE_DOWN, 0);
  ClickAt(hwnd, 8, 112);
  EXPECT_TRUE(Codes().empty());
  EXPECT_FALSE(CtlColorsFor(hwnd).empty());
  EXPECT_EQ(CtlColorsFor(hwnd).back(), static_cast<UINT>(WM_CTLCOLORSCROLLBAR));
  SetHandler(nullptr);
}

}  // namespace

namespace {

TEST_F(ScrollBarControlTest, SizeBoxSitsInItsCornerShowsTheGripAndSizesItsWindow) {
  HWND hwndFrame = CreateWindowEx(0, kClass, "frame", WS_POPUP | WS_THICKFRAME | WS_VISIBLE, 20, 20, 200, 150, nullptr,
                                  nullptr, nullptr, nullptr);
  RECT rcClient;
  GetClientRect(hwndFrame, &rcClient);
  // Gets the whole client area as its rectangle; the align style makes the box shrink to the
  // system scroll bar size in the bottom right corner of it.
  HWND hwndBox = CreateWindowEx(0, WC_SCROLLBAR, "", WS_CHILD | WS_VISIBLE | SBS_SIZEBOX | SBS_SIZEBOXBOTTOMRIGHTALIGN, 0, 0,
                                rcClient.right, rcClient.bottom, hwndFrame, nullptr, nullptr, nullptr);
  ASSERT_NE(hwndBox, nullptr);
  PxRunUntilIdle();
  RECT rcBox;
  GetWindowRect(hwndBox, &rcBox);
  POINT ptCorner = {rcClient.right, rcClient.bottom};
  ClientToScreen(hwndFrame, &ptCorner);
  EXPECT_EQ(rcBox.right, ptCorner.x);
  EXPECT_EQ(rcBox.bottom, ptCorner.y);
  EXPECT_EQ(rcBox.right - rcBox.left, GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(rcBox.bottom - rcBox.top, GetSystemMetrics(SM_CYHSCROLL));
  // The grip: shadow-colored pixels on the diagonals, face elsewhere.
  int nShadow = 0;
  for (int x = rcBox.left; x < rcBox.right; ++x)
    for (int y = rcBox.top; y < rcBox.bottom; ++y) nShadow += PxTestScreenPixel(x, y) == GetSysColor(COLOR_3DSHADOW);
  EXPECT_GT(nShadow, 10);
  EXPECT_EQ(PxTestScreenPixel(rcBox.left, rcBox.top), GetSysColor(COLOR_3DFACE));

  RECT rcBefore;
  GetWindowRect(hwndFrame, &rcBefore);
  POINT ptGrab = {rcBox.left + 8, rcBox.top + 8};
  PxTestMouseMove(ptGrab.x, ptGrab.y);
  PxTestMouseDown(PX_BUTTON_LEFT);
  PxTestMouseMove(ptGrab.x + 20, ptGrab.y + 10);
  // Offsets are from the grab point and do not add up: the frame grows by 30 and 15, not by 50 and
  // 25.
  PxTestMouseMove(ptGrab.x + 30, ptGrab.y + 15);
  PxTestMouseUp(PX_BUTTON_LEFT);
  PxRunUntilIdle();
  RECT rcAfter;
  GetWindowRect(hwndFrame, &rcAfter);
  EXPECT_EQ(rcAfter.left, rcBefore.left);
  EXPECT_EQ(rcAfter.right - rcBefore.right, 30);
  EXPECT_EQ(rcAfter.bottom - rcBefore.bottom, 15);
}

}  // namespace
