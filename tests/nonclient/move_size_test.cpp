// Moving windows by their captions and sizing them by their thick frames with the mouse.
#include <gtest/gtest.h>

#include "nonclient_fixture.h"
#include "platform/graphics/system_metrics.h"

namespace {

// Supplies a caption point to grab and boils the message log down to the phases of a move or size
// loop, so tests can check their order without depending on how many steps a drag takes.
class MoveSizeTest : public NonClientTest {
 protected:
  // The height counts in the sizing frame, so the point suits windows with WS_THICKFRAME and a
  // caption. The 40 pixels from the left keep it clear of the system menu box.
  POINT CaptionPoint(HWND hwnd) const {
    RECT rc = WindowRect(hwnd);
    return {rc.left + 40, rc.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
  }
  std::vector<UINT> MoveSizeMessages() const {
    std::vector<UINT> kinds;
    for (const LoggedMessage& m : Messages()) {
      if (m.message == WM_ENTERSIZEMOVE || m.message == WM_EXITSIZEMOVE || m.message == WM_MOVING ||
          m.message == WM_SIZING) {
        // Drops only adjacent repeats: enter, moving, moving, moving, exit becomes enter, moving,
        // exit. A second loop would still show up as a second run of messages.
        if (kinds.empty() || kinds.back() != m.message) kinds.push_back(m.message);
      }
    }
    return kinds;
  }
};

TEST_F(MoveSizeTest, CaptionDragMovesByTheMouseDelta) {
  HWND hwnd = Create(WS_OVERLAPPEDWINDOW, 0, 100, 80, 220, 160);
  RECT before = WindowRect(hwnd);
  POINT grab = CaptionPoint(hwnd);
  // With the default three steps the mouse passes offsets (19, 11) and (38, 22) before reaching
  // (57, 33).
  Drag(grab, {grab.x + 57, grab.y + 33});
  RECT after = WindowRect(hwnd);
  RECT expected = before;
  OffsetRect(&expected, 57, 33);
  EXPECT_TRUE(EqualRect(&after, &expected)) << after.left << "," << after.top;
  EXPECT_EQ(MoveSizeMessages(), (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_MOVING, WM_EXITSIZEMOVE}));
  std::vector<LoggedMessage> moving = Messages(WM_MOVING);
  ASSERT_FALSE(moving.empty());
  // The rectangle proposed by the last WM_MOVING must be where the window ends up.
  EXPECT_TRUE(EqualRect(&moving.back().rcProposed, &expected));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MoveSizeTest, ChildWithCaptionMovesInsideItsParent) {
  HWND parent = Create(WS_POPUP | WS_BORDER, 0, 60, 50, 400, 300);
  // Create makes only top-level windows, so the child is made directly, and the queue run and log
  // clearing that Create would do follow by hand.
  HWND child = CreateWindowEx(0, "NonClientTestWindow", "Child", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, 20, 30,
                              200, 150, parent, nullptr, nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  PxRunUntilIdle();
  Clear();
  RECT before = WindowRect(child);
  POINT grab = CaptionPoint(child);
  // Makes sure the grab point really is caption; otherwise a failed drag would say nothing about
  // moving children.
  ASSERT_EQ(SendMessage(child, WM_NCHITTEST, 0, MAKELPARAM(grab.x, grab.y)), HTCAPTION);
  Drag(grab, {grab.x + 25, grab.y + 15});
  RECT after = WindowRect(child);
  EXPECT_EQ(after.left, before.left + 25);
  EXPECT_EQ(after.top, before.top + 15);
  // In the parent's client coordinates it went from (20, 30) to (45, 45).
  POINT topLeft = {after.left, after.top};
  ScreenToClient(parent, &topLeft);
  EXPECT_EQ(topLeft.x, 45);
  EXPECT_EQ(topLeft.y, 45);
}

TEST_F(MoveSizeTest, EscapePutsTheWindowBack) {
  HWND hwnd = Create(WS_OVERLAPPEDWINDOW, 0, 100, 80, 220, 160);
  RECT before = WindowRect(hwnd);
  POINT grab = CaptionPoint(hwnd);
  // The input is spelled out instead of using Drag because Escape has to come after the window has
  // been dragged and before the button is released.
  PxTestMouseMove(grab.x, grab.y);
  PxTestMouseDown(PX_BUTTON_LEFT);
  PxTestMouseMove(grab.x + 80, grab.y + 60);
  PxTestKeyDown(VK_ESCAPE);
  PxTestKeyUp(VK_ESCAPE);
  PxTestMouseUp(PX_BUTTON_LEFT);
  PxRunUntilIdle();
  RECT after = WindowRect(hwnd);
  EXPECT_TRUE(EqualRect(&after, &before));
  // Cancelling must still close the loop with its exit message, just as a normal release does.
  EXPECT_EQ(MoveSizeMessages().back(), static_cast<UINT>(WM_EXITSIZEMOVE));
}

TEST_F(MoveSizeTest, ApplicationSentCaptionPressMovesToo) {
  HWND hwnd = Create(WS_POPUP | WS_BORDER, 0, 200, 150, 120, 40);
  // Behave compares handles, so this can be set only once the window exists. A press in the client
  // area then sends a caption press with lParam 0. The move has to start from the real mouse
  // position, since measuring from (0, 0) would give a different offset than (-45, 25).
  s_hwndDragsByBody = hwnd;
  RECT before = WindowRect(hwnd);
  Drag({before.left + 30, before.top + 20}, {before.left + 30 - 45, before.top + 20 + 25});
  RECT after = WindowRect(hwnd);
  EXPECT_EQ(after.left, before.left - 45);
  EXPECT_EQ(after.top, before.top + 25);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
}

// Each drag moves along both axes, but only the grabbed edges may follow. The "left" case also
// moves 7 down, and top and bottom must stay put.
TEST_F(MoveSizeTest, ThickFrameDragSizesTheGrabbedEdges) {
  struct Case {
    const char* name;
    // A function instead of a point, because the grab position depends on the rectangle of a
    // window that is created later, inside the loop.
    POINT (*grab)(const RECT&);
    int dx, dy;
    RECT delta;  // added to left, top, right, bottom
  };
  const Case cases[] = {
      {"left", [](const RECT& r) { return POINT{r.left + 1, (r.top + r.bottom) / 2}; }, -20, 7, {-20, 0, 0, 0}},
      {"right", [](const RECT& r) { return POINT{r.right - 1, (r.top + r.bottom) / 2}; }, 25, 7, {0, 0, 25, 0}},
      {"top", [](const RECT& r) { return POINT{(r.left + r.right) / 2, r.top + 1}; }, 9, -15, {0, -15, 0, 0}},
      {"bottom", [](const RECT& r) { return POINT{(r.left + r.right) / 2, r.bottom - 1}; }, 9, 30, {0, 0, 0, 30}},
      {"top-left", [](const RECT& r) { return POINT{r.left, r.top}; }, -10, -12, {-10, -12, 0, 0}},
      {"top-right", [](const RECT& r) { return POINT{r.right - 1, r.top}; }, 14, -6, {0, -6, 14, 0}},
      {"bottom-left", [](const RECT& r) { return POINT{r.left, r.bottom - 1}; }, 11, 16, {11, 0, 0, 16}},
      {"bottom-right", [](const RECT& r) { return POINT{r.right - 1, r.bottom - 1}; }, -30, -20, {0, 0, -30, -20}},
  };
  for (const Case& c : cases) {
    HWND hwnd = Create(WS_OVERLAPPEDWINDOW, 0, 150, 120, 240, 180);
    RECT before = WindowRect(hwnd);
    POINT grab = c.grab(before);
    Drag(grab, {grab.x + c.dx, grab.y + c.dy});
    RECT after = WindowRect(hwnd);
    // For "bottom-left", a window at 150, 120, 390, 300 dragged by (11, 16) becomes 161, 120, 390,
    // 316.
    RECT expected = {before.left + c.delta.left, before.top + c.delta.top, before.right + c.delta.right,
                     before.bottom + c.delta.bottom};
    EXPECT_TRUE(EqualRect(&after, &expected))
        << c.name << ": " << after.left << "," << after.top << "," << after.right << "," << after.bottom;
    EXPECT_EQ(MoveSizeMessages(), (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_SIZING, WM_EXITSIZEMOVE})) << c.name;
    // The client area follows the frame.
    RECT client = ClientRectOnScreen(hwnd);
    EXPECT_EQ(after.right - client.right, GetSystemMetrics(SM_CXFRAME)) << c.name;
    DestroyWindow(hwnd);
    Clear();
  }
}

TEST_F(MoveSizeTest, SizingStopsAtTheMinimumTrackSize) {
  // Behave hands this to WM_GETMINMAXINFO as the minimum track size; a positive x switches it on,
  // and SetUp clears it for the next test.
  s_minTrack = {150, 120};
  HWND hwnd = Create(WS_OVERLAPPEDWINDOW, 0, 150, 120, 240, 180);
  RECT before = WindowRect(hwnd);
  // Dragging the left edge far right stops where the window is 150 wide, keeping the right edge.
  Drag({before.left + 1, (before.top + before.bottom) / 2}, {before.left + 200, (before.top + before.bottom) / 2});
  // The edge was pulled 199 to the right, which would leave 240 - 199 = 41 pixels. The limit holds
  // the width at 150, so left stops at 240 while right stays at 390.
  RECT after = WindowRect(hwnd);
  EXPECT_EQ(after.right, before.right);
  EXPECT_EQ(after.right - after.left, 150);
  // And the top edge far down stops at 120 high.
  before = after;
  // This pull of 229 is more than the height of 180, so without the limit the top would pass the
  // bottom edge.
  Drag({(before.left + before.right) / 2, before.top + 1}, {(before.left + before.right) / 2, before.bottom + 50});
  after = WindowRect(hwnd);
  EXPECT_EQ(after.bottom, before.bottom);
  EXPECT_EQ(after.bottom - after.top, 120);
}

// The window dies inside a message sent by the tracking loop itself, so the loop has to notice on
// return, give up the capture and end.
TEST_F(MoveSizeTest, WindowDestroyedDuringTrackingEndsTheLoop) {
  struct Case {
    const char* name;
    UINT destroyingMessage;
    // Takes the client rectangle as well, because the scroll bar points are measured from its
    // right edge.
    POINT (*grab)(const RECT& window, const RECT& client);
  };
  const Case cases[] = {
      {"moving", WM_MOVING,
       [](const RECT& w, const RECT&) { return POINT{w.left + 40, w.top + GetSystemMetrics(SM_CYFRAME) + 5}; }},
      {"sizing", WM_SIZING, [](const RECT& w, const RECT&) { return POINT{w.right - 1, w.bottom - 1}; }},
      {"entering the loop", WM_ENTERSIZEMOVE,
       [](const RECT& w, const RECT&) { return POINT{w.left + 40, w.top + GetSystemMetrics(SM_CYFRAME) + 5}; }},
      {"scrolling by line", WM_VSCROLL,
       [](const RECT&, const RECT& c) { return POINT{c.right + 4, c.bottom - 4}; }},
      {"dragging the thumb", WM_VSCROLL, [](const RECT&, const RECT& c) {
         // Just below the up arrow, where the thumb sits while the position is 0.
         return POINT{c.right + 4, c.top + GetSystemMetrics(SM_CYVSCROLL) + 2};
       }},
  };
  for (const Case& c : cases) {
    HWND hwnd = Create(WS_OVERLAPPEDWINDOW | WS_VSCROLL, 0, 150, 120, 240, 180);
    // Range 0 to 99, page 10, position 0: the thumb starts at the top, so both a line down and a
    // thumb drag have room to scroll.
    SCROLLINFO si = {sizeof si, SIF_ALL, 0, 99, 10, 0, 0};
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
    // Armed after the setup above, so only messages from here on can destroy the window.
    s_hwndDestroyedBy = hwnd;
    s_destroyingMessage = c.destroyingMessage;
    POINT grab = c.grab(WindowRect(hwnd), ClientRectOnScreen(hwnd));
    // The 30 pixels downward pull the thumb away from its start, which the thumb case needs to get
    // a scroll message.
    Drag(grab, {grab.x + 5, grab.y + 30});
    EXPECT_FALSE(IsWindow(hwnd)) << c.name;
    EXPECT_EQ(GetCapture(), nullptr) << c.name;
  }
}

TEST_F(MoveSizeTest, CloseButtonClosesOnlyWhenReleasedOnIt) {
  HWND hwnd = Create(WS_OVERLAPPEDWINDOW, 0, 150, 120, 240, 180);
  RECT rc = WindowRect(hwnd);
  POINT close = {rc.right - GetSystemMetrics(SM_CXFRAME) - 10,
                 rc.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
  ASSERT_EQ(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(close.x, close.y)), HTCLOSE);
  // Pressed, then released off the button: nothing happens.
  Drag(close, {close.x - 60, close.y + 40});
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_TRUE(Messages(WM_SYSCOMMAND).empty());
  // Lets the double-click time run out, so the second press at the same spot counts as a new
  // single click and not as a double click.
  PxAdvanceClock(GetDoubleClickTime() + 1);
  // Released on it: SC_CLOSE, which the default procedure turns into WM_CLOSE.
  Drag(close, close);
  // The log belongs to the recorder and not to the window, so it can still be read after the
  // window is gone.
  std::vector<LoggedMessage> commands = Messages(WM_SYSCOMMAND);
  ASSERT_EQ(commands.size(), 1u);
  // The system uses the low four bits of a WM_SYSCOMMAND wParam itself, so they are masked off
  // before comparing.
  EXPECT_EQ(commands[0].wParam & 0xFFF0, static_cast<WPARAM>(SC_CLOSE));
  EXPECT_EQ(Messages(WM_CLOSE).size(), 1u);
  EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace
