// SetWindowPos and what is built on it: message sequences for moving, sizing, showing and
// hiding, rectangles, coordinate mapping, maximizing and restoring.
#include <climits>

#include "platform/base/coord_limits.h"
#include "window_test_support.h"

namespace {

// Checks how windows are placed, sized, shown, stacked and framed, and which messages tell them
// so. The tests change a window through SetWindowPos, MoveWindow, ShowWindow or creation, then
// read the result back from the log, from window and client rectangles or from z-order queries.
// Sequence checks call ClearLog just before the measured call. Expected coordinates add up along
// the parent chain, so a child's screen place is its own offset plus its parent's client origin.
class GeometryTest : public WindowTest {};

// WM_NCCALCSIZE appears when the rectangle changes, even for a pure move, and WM_MOVE and WM_SIZE
// follow WM_WINDOWPOSCHANGED for the part that changed. Zeros in the "move" and "size" rows are
// ignored because SWP_NOSIZE or SWP_NOMOVE is set.
TEST_F(GeometryTest, SetWindowPosSequences) {
  struct Case {
    const char* name;
    int x, y, cx, cy;
    UINT flags;
    Sequence expected;
  };
  const Case cases[] = {
      {"move", 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE,
       {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE}},
      {"size", 0, 0, 70, 80, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE,
       {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE}},
      {"move and size", 5, 6, 70, 80, SWP_NOZORDER | SWP_NOACTIVATE,
       {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}},
      {"same place", 10, 10, 50, 50, SWP_NOZORDER | SWP_NOACTIVATE, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}},
      {"no changing message", 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING,
       {WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new window for each row gives them the same starting rectangle; the "same place" row
    // repeats exactly these numbers and so gets just the position pair.
    HWND hwnd = MakePopup(10, 10, 50, 50, WS_POPUP);
    ClearLog();
    ASSERT_TRUE(SetWindowPos(hwnd, nullptr, c.x, c.y, c.cx, c.cy, c.flags));
    EXPECT_EQ(MessagesOf(hwnd), c.expected);
    DestroyWindow(hwnd);
  }
}

TEST_F(GeometryTest, ChildrenHearChildActivateInsteadOfBeingActivated) {
  HWND hwndTop = MakePopup(0, 0, 100, 100);
  HWND hwndChild = MakeChild(hwndTop, 0, 0, 10, 10, 1);
  HWND hwndOther = MakePopup(150, 0, 50, 50);
  ClearLog();
  // SWP_NOACTIVATE is left out on purpose: for a top-level window this would activate, but a child
  // gets WM_CHILDACTIVATE and the active window stays hwndOther. The MoveWindow below doesn't
  // cause that message.
  SetWindowPos(hwndChild, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(MessagesOf(hwndChild), (Sequence{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_CHILDACTIVATE}));
  EXPECT_EQ(GetActiveWindow(), hwndOther);
  ClearLog();
  MoveWindow(hwndChild, 1, 1, 10, 10, TRUE);
  EXPECT_EQ(CountOf(hwndChild, WM_CHILDACTIVATE), 0);
}

TEST_F(GeometryTest, WindowPosChangingCanChangeTheResult) {
  HWND hwnd = MakePopup(10, 10, 50, 50, WS_POPUP);
  SetHandler([](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    // lParam points at the pending WINDOWPOS, so writing to it changes what is applied: the width
    // becomes 33 while the requested height of 100 stands. The empty optional lets normal
    // processing carry on with the changed structure.
    if (message == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(lParam)->cx = 33;
    return std::nullopt;
  });
  MoveWindow(hwnd, 0, 0, 100, 100, TRUE);
  RECT rc;
  GetWindowRect(hwnd, &rc);
  EXPECT_EQ(rc.right - rc.left, 33);
  EXPECT_EQ(rc.bottom - rc.top, 100);
}

TEST_F(GeometryTest, ExtremePlacesAndSizesStayInsideTheCoordinateRange) {
  constexpr int kMax = kPxCoordMax;
  constexpr int kMin = kPxCoordMin;
  struct Case {
    int x, y, cx, cy;
    RECT expectedScreen;
  };
  // The expected edges are the sums taken without overflow and then clamped. INT_MIN + INT_MAX =
  // -1 is in range and stays, while -5 + INT_MAX is cut to kMax. Negative sizes count as 0, so
  // height -20 at 10 gives top and bottom both 10. Clamping the size before adding would wrongly
  // give kMax - 5 in the third row.
  const Case cases[] = {
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX, {kMax, kMax, kMax, kMax}},
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX, {kMin, kMin, -1, -1}},
      {-5, -5, INT_MAX, INT_MAX, {-5, -5, kMax, kMax}},
      {INT_MIN, 10, INT_MIN, -20, {kMin, 10, kMin, 10}},
      {10, 20, 30, 40, {10, 20, 40, 60}},
  };
  HWND hwnd = MakePopup(0, 0, 10, 10);
  HWND hwndChild = MakeChild(hwnd, 2, 3, 4, 5, 1);
  for (const Case& c : cases) {
    // Both calls must agree on the same input. MoveWindow goes first, so SetWindowPos then meets a
    // window that already has the target rectangle.
    for (bool bMove : {true, false}) {
      if (bMove) {
        ASSERT_TRUE(MoveWindow(hwnd, c.x, c.y, c.cx, c.cy, TRUE));
      } else {
        ASSERT_TRUE(SetWindowPos(hwnd, nullptr, c.x, c.y, c.cx, c.cy, SWP_NOZORDER | SWP_NOACTIVATE));
      }
      RECT rcScreen;
      GetWindowRect(hwnd, &rcScreen);
      EXPECT_TRUE(EqualRect(&rcScreen, &c.expectedScreen)) << c.x << " " << c.y << " " << c.cx << " " << c.cy;
      // The child moved along without leaving the range either.
      GetWindowRect(hwndChild, &rcScreen);
      EXPECT_GE(rcScreen.left, kMin);
      EXPECT_LE(rcScreen.right, kMax);
      EXPECT_LE(rcScreen.left, rcScreen.right);
      // Handles what the move left pending while the window still has its extreme rectangle.
      PxRunUntilIdle();
    }
  }
  // Creation takes the same limits.
  HWND hwndFar = MakePopup(INT_MAX - 1, INT_MIN + 1, INT_MAX, INT_MAX);
  RECT rcScreen;
  ASSERT_TRUE(GetWindowRect(hwndFar, &rcScreen));
  // The left edge INT_MAX - 1 is clamped to kMax, as is the right one, which leaves no width. The
  // bottom is (INT_MIN + 1) + INT_MAX = 0, in range, although the top is clamped to kMin.
  RECT rcExpected = {kMax, kMin, kMax, 0};
  EXPECT_TRUE(EqualRect(&rcScreen, &rcExpected));
}

TEST_F(GeometryTest, ShowAndHideSequences) {
  HWND hwndParent = MakePopup(0, 0, 200, 200);
  HWND hwndChild = MakeChild(hwndParent, 0, 0, 20, 20, 1, WS_CHILD);
  ClearLog();
  // ShowWindow returns whether the window was visible before the call and not whether it
  // succeeded, hence FALSE here and TRUE for the next two calls.
  EXPECT_FALSE(ShowWindow(hwndChild, SW_SHOW));
  EXPECT_EQ(MessagesOf(hwndChild), (Sequence{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
  EXPECT_TRUE(IsWindowVisible(hwndChild));
  ClearLog();
  EXPECT_TRUE(ShowWindow(hwndChild, SW_SHOW));  // already shown: nothing happens
  EXPECT_TRUE(MessagesOf(hwndChild).empty());
  EXPECT_TRUE(ShowWindow(hwndChild, SW_HIDE));
  EXPECT_EQ(MessagesOf(hwndChild), (Sequence{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
  EXPECT_EQ(FirstOf(hwndChild, WM_SHOWWINDOW).wParam, static_cast<WPARAM>(FALSE));
  EXPECT_FALSE(IsWindowVisible(hwndChild));

  // A child of a hidden parent is not visible even with WS_VISIBLE.
  ShowWindow(hwndChild, SW_SHOW);
  ShowWindow(hwndParent, SW_HIDE);
  // The style bit belongs to the child and survives hiding the parent, while IsWindowVisible takes
  // the ancestors into account. Code that needs to know what is on screen can't rely on the bit
  // alone.
  EXPECT_TRUE(GetWindowLong(hwndChild, GWL_STYLE) & WS_VISIBLE);
  EXPECT_FALSE(IsWindowVisible(hwndChild));
}

TEST_F(GeometryTest, RectanglesAndMapping) {
  HWND hwndTop = MakePopup(20, 30, 100, 80);
  HWND hwndChild = MakeChild(hwndTop, 5, 7, 40, 30, 1);
  RECT rc;
  GetWindowRect(hwndChild, &rc);
  EXPECT_EQ(rc.left, 25);
  EXPECT_EQ(rc.top, 37);
  // Client rectangles start at 0, 0, so right and bottom are the width and height.
  GetClientRect(hwndChild, &rc);
  EXPECT_EQ(rc.right, 40);
  EXPECT_EQ(rc.bottom, 30);

  POINT pt = {1, 2};
  // The child's client origin is at 25, 37 on the screen, so 1, 2 becomes 26, 39. Taking off the
  // top window's origin 20, 30 then gives 6, 9.
  ClientToScreen(hwndChild, &pt);
  EXPECT_EQ(pt.x, 26);
  EXPECT_EQ(pt.y, 39);
  ScreenToClient(hwndTop, &pt);
  EXPECT_EQ(pt.x, 6);
  EXPECT_EQ(pt.y, 9);
  POINT pts[2] = {{0, 0}, {10, 10}};
  // A null target stands for the screen: 10 + 25 = 35 and 10 + 37 = 47.
  MapWindowPoints(hwndChild, nullptr, pts, 2);
  EXPECT_EQ(pts[1].x, 35);
  EXPECT_EQ(pts[1].y, 47);

  // Moving the parent moves the child with it.
  MoveWindow(hwndTop, 0, 0, 100, 80, TRUE);
  GetWindowRect(hwndChild, &rc);
  EXPECT_EQ(rc.left, 5);
  EXPECT_EQ(rc.top, 7);
}

TEST_F(GeometryTest, MaximizeAndRestore) {
  HWND hwnd = MakePopup(20, 30, 100, 80);
  ClearLog();
  ShowWindow(hwnd, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(hwnd));
  RECT rc;
  GetWindowRect(hwnd, &rc);
  EXPECT_EQ(rc.right - rc.left, kScreenWidth);
  EXPECT_EQ(FirstOf(hwnd, WM_SIZE).wParam, static_cast<WPARAM>(SIZE_MAXIMIZED));
  // The rectangle from before maximizing has to be remembered, since the test gives no coordinates
  // here and still expects left 20 and width 100.
  ShowWindow(hwnd, SW_RESTORE);
  EXPECT_FALSE(IsZoomed(hwnd));
  GetWindowRect(hwnd, &rc);
  EXPECT_EQ(rc.left, 20);
  EXPECT_EQ(rc.right - rc.left, 100);
}

TEST_F(GeometryTest, TopLevelWindowsKeepTheirZOrderRules) {
  HWND a = MakePopup(0, 0, 50, 50);
  HWND b = MakePopup(0, 0, 50, 50);
  EXPECT_EQ(GetTopWindow(nullptr), b);  // the newest shown window is activated and on top
  HWND hwndTopmost = MakePopup(0, 0, 10, 10, WS_POPUP);
  // The window was made hidden; this one call makes it topmost and shows it without activating it.
  // Activating a then raises it over b but not over this window, giving hwndTopmost, a, b from the
  // top.
  SetWindowPos(hwndTopmost, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
  SetActiveWindow(a);
  EXPECT_EQ(GetTopWindow(nullptr), hwndTopmost);  // activation does not rise above topmost windows
  EXPECT_EQ(GetWindow(hwndTopmost, GW_HWNDNEXT), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
}

}  // namespace

namespace {

// Ties two calculations together: the outer size computed for a 120 by 60 client area must give
// just that client area when a window is created with the same styles. If one side changes its
// frame widths alone, a framed row fails.
TEST_F(GeometryTest, AdjustWindowRectMatchesTheFrameItDescribes) {
  struct Case {
    const char* name;
    DWORD dwStyle;
    DWORD dwExStyle;
  };
  const Case cases[] = {
      {"no frame", WS_POPUP, 0},
      {"border", WS_POPUP | WS_BORDER, 0},
      {"dialog frame", WS_POPUP | WS_DLGFRAME, 0},
      {"caption", WS_POPUP | WS_CAPTION, 0},
      {"sizing frame and caption", WS_OVERLAPPEDWINDOW, 0},
      {"client edge", WS_POPUP | WS_BORDER, WS_EX_CLIENTEDGE},
      {"modal frame", WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RECT rc = {0, 0, 120, 60};
    ASSERT_TRUE(AdjustWindowRectEx(&rc, c.dwStyle, FALSE, c.dwExStyle));
    HWND hwnd = CreateWindowEx(c.dwExStyle, kClass, "", c.dwStyle, 10, 10, rc.right - rc.left, rc.bottom - rc.top,
                               nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    RECT rcClient;
    GetClientRect(hwnd, &rcClient);
    EXPECT_EQ(rcClient.right, 120);
    EXPECT_EQ(rcClient.bottom, 60);
    POINT pt = {0, 0};
    ClientToScreen(hwnd, &pt);
    // AdjustWindowRectEx grows the rectangle outward from 0, so rc.left is minus the left frame
    // width. With a frame n wide, the client origin lands at 10 + n; without one, at 10.
    EXPECT_EQ(pt.x, 10 - rc.left);
    EXPECT_EQ(pt.y, 10 - rc.top);
    DestroyWindow(hwnd);
  }
}

// Points are in the parent's client coordinates. At 5, 5 both children match and the first made is
// on top; 70, 70 is inside the parent but outside both children; 170 lies beyond the parent's
// width of 100 and gives null.
TEST_F(GeometryTest, ChildWindowFromPointFindsDirectChildren) {
  HWND hwndParent = MakePopup(10, 10, 100, 100);
  HWND hwndHidden = MakeChild(hwndParent, 0, 0, 30, 30, 1, WS_CHILD);
  HWND hwndShown = MakeChild(hwndParent, 0, 0, 50, 50, 2);
  EXPECT_EQ(ChildWindowFromPoint(hwndParent, POINT{5, 5}), hwndHidden);  // hidden ones count here
  EXPECT_EQ(ChildWindowFromPointEx(hwndParent, POINT{5, 5}, CWP_SKIPINVISIBLE), hwndShown);
  EXPECT_EQ(ChildWindowFromPoint(hwndParent, POINT{70, 70}), hwndParent);
  EXPECT_EQ(ChildWindowFromPoint(hwndParent, POINT{170, 70}), nullptr);
}

}  // namespace
