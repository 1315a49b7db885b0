// The scroll-bar state calls: range, page and position rules, and bars that appear, disappear
// or turn disabled as their range needs.
#include <gtest/gtest.h>

#include "nonclient_fixture.h"
#include "platform/graphics/system_metrics.h"

namespace {

class ScrollInfoTest : public NonClientTest {
 protected:
  SCROLLINFO Get(HWND hwnd, int nBar) {
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    EXPECT_TRUE(GetScrollInfo(hwnd, nBar, &si));
    return si;
  }
  int ClientWidth(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return rc.right;
  }
};

TEST_F(ScrollInfoTest, PageAndPositionAreKeptInsideTheRange) {
  HWND hwnd = Create(WS_POPUP | WS_VSCROLL, 0, 10, 10, 100, 100);
  struct Case {
    int nMin, nMax;
    UINT nPage;
    int nPos;
    UINT expectedPage;
    int expectedPos;
    int expectedMax;
  };
  const Case cases[] = {
      {0, 99, 10, 50, 10, 50, 99},
      {0, 99, 10, 95, 10, 90, 99},        // the last page ends at nMax
      {0, 99, 10, -5, 10, 0, 99},
      {0, 99, 0, 99, 0, 99, 99},          // without a page the thumb reaches nMax
      {0, 99, 500, 30, 100, 0, 99},       // the page is at most the range
      {-50, 50, 20, 40, 20, 31, 50},
      {10, 5, 0, 7, 0, 10, 10},           // a reversed range collapses to nMin
      {INT32_MIN, INT32_MAX, 0x7FFFFFFF, 0, 0x7FFFFFFF, 0, INT32_MAX},
  };
  for (const Case& c : cases) {
    SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, c.nMin, c.nMax, c.nPage, c.nPos, 0};
    int returned = SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
    SCROLLINFO got = Get(hwnd, SB_VERT);
    EXPECT_EQ(got.nPage, c.expectedPage) << c.nMin << ".." << c.nMax << " page " << c.nPage;
    EXPECT_EQ(got.nPos, c.expectedPos) << c.nMin << ".." << c.nMax << " pos " << c.nPos;
    EXPECT_EQ(got.nMax, c.expectedMax) << c.nMin << ".." << c.nMax;
    EXPECT_EQ(returned, got.nPos);
    EXPECT_EQ(got.nTrackPos, got.nPos);  // nothing is being dragged
  }
}

TEST_F(ScrollInfoTest, PositionAndRangeCalls) {
  HWND hwnd = Create(WS_POPUP | WS_HSCROLL, 0, 10, 10, 100, 100);
  EXPECT_TRUE(SetScrollRange(hwnd, SB_HORZ, 5, 25, TRUE));
  int nMin = 0, nMax = 0;
  EXPECT_TRUE(GetScrollRange(hwnd, SB_HORZ, &nMin, &nMax));
  EXPECT_EQ(nMin, 5);
  EXPECT_EQ(nMax, 25);
  EXPECT_EQ(SetScrollPos(hwnd, SB_HORZ, 12, TRUE), 5);
  EXPECT_EQ(SetScrollPos(hwnd, SB_HORZ, 40, TRUE), 12);
  EXPECT_EQ(GetScrollPos(hwnd, SB_HORZ), 25);
}

TEST_F(ScrollInfoTest, BadArgumentsFail) {
  HWND hwnd = Create(WS_POPUP | WS_VSCROLL, 0, 10, 10, 100, 100);
  SCROLLINFO si = {sizeof si, SIF_ALL, 0, 10, 0, 0, 0};
  EXPECT_EQ(SetScrollInfo(nullptr, SB_VERT, &si, TRUE), 0);
  EXPECT_EQ(SetScrollInfo(hwnd, SB_VERT, nullptr, TRUE), 0);
  EXPECT_EQ(SetScrollInfo(hwnd, 7, &si, TRUE), 0);
  EXPECT_FALSE(GetScrollInfo(hwnd, SB_VERT, nullptr));
  SCROLLINFO none = {sizeof none, 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(GetScrollInfo(hwnd, SB_VERT, &none));
  EXPECT_FALSE(GetScrollRange(hwnd, SB_VERT, nullptr, nullptr));
  EXPECT_FALSE(ShowScrollBar(hwnd, 9, TRUE));
  EXPECT_FALSE(EnableScrollBar(hwnd, 9, ESB_DISABLE_BOTH));
  DestroyWindow(hwnd);
  EXPECT_FALSE(GetScrollInfo(hwnd, SB_VERT, &si));  // a stale handle
  EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 0);
}

TEST_F(ScrollInfoTest, BarsAppearAndDisappearWithTheirRange) {
  HWND hwnd = Create(WS_POPUP, 0, 10, 10, 100, 100);
  int cxBar = GetSystemMetrics(SM_CXVSCROLL);
  ASSERT_EQ(ClientWidth(hwnd), 100);

  SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE, 0, 99, 20, 0, 0};
  SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
  EXPECT_TRUE(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(ClientWidth(hwnd), 100 - cxBar);

  si.nPage = 100;  // everything fits: the bar goes
  SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
  EXPECT_FALSE(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(ClientWidth(hwnd), 100);

  si.fMask |= SIF_DISABLENOSCROLL;  // or stays, disabled
  SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
  EXPECT_TRUE(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(ClientWidth(hwnd), 100 - cxBar);
  EXPECT_FALSE(EnableScrollBar(hwnd, SB_VERT, ESB_DISABLE_BOTH));  // it already is

  si.nPage = 10;  // needed again: enabled again
  SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
  EXPECT_TRUE(EnableScrollBar(hwnd, SB_VERT, ESB_DISABLE_BOTH));

  // A position change alone never shows or hides a bar.
  EXPECT_TRUE(ShowScrollBar(hwnd, SB_VERT, FALSE));
  SetScrollPos(hwnd, SB_VERT, 30, TRUE);
  EXPECT_FALSE(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 30);

  EXPECT_TRUE(ShowScrollBar(hwnd, SB_BOTH, TRUE));
  EXPECT_EQ(GetWindowLong(hwnd, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), static_cast<LONG>(WS_VSCROLL | WS_HSCROLL));
  EXPECT_EQ(SetScrollRange(hwnd, SB_HORZ, 0, 0, TRUE), TRUE);  // an empty range hides the bar
  EXPECT_FALSE(GetWindowLong(hwnd, GWL_STYLE) & WS_HSCROLL);
}

TEST_F(ScrollInfoTest, BarsThatUndoThemselvesOnResizeStillSettle) {
  HWND hwnd = Create(WS_POPUP, 0, 10, 10, 100, 100);
  s_hwndFlipsBar = hwnd;
  // Showing the bar resizes the client, which hides it, which resizes the client, ...
  EXPECT_TRUE(SetScrollRange(hwnd, SB_VERT, 0, 100, TRUE));
  EXPECT_TRUE(IsWindow(hwnd));
  s_hwndFlipsBar = nullptr;
  // Once the window stops fighting, the bar follows its range again.
  SetScrollRange(hwnd, SB_VERT, 0, 100, TRUE);
  EXPECT_TRUE(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL);
  SetScrollRange(hwnd, SB_VERT, 0, 0, TRUE);
  EXPECT_FALSE(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL);
}

}  // namespace
