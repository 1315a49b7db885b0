// Mouse interaction with standard scroll bars: each press sends its SB_ codes and ends with
// SB_ENDSCROLL; held presses repeat on the clock.
#include <gtest/gtest.h>

#include <functional>

#include "nonclient_fixture.h"
#include "platform/graphics/system_metrics.h"
#include "platform/windows/internal/key_state_table.h"
#include "platform/windows/nonclient/internal/scroll_bar_tracker.h"

namespace {

// The shared window carries both standard bars, and the helpers turn its client rectangle into
// screen points on them. The bars lie outside the client area, the vertical one right of
// m_client.right and the horizontal one below m_client.bottom.
class ScrollBarTest : public NonClientTest {
 protected:
  void SetUp() override {
    NonClientTest::SetUp();
    m_hwnd = Create(WS_POPUP | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 0, 100, 80, 200, 150);
    // With page 10 the position runs from 0 to 99 - 10 + 1 = 90. The thumb tests build their pixel
    // arithmetic on these numbers, so changing the range means changing them too.
    SetRange(SB_VERT, 0, 99, 10, 0);
    SetRange(SB_HORZ, 0, 199, 50, 0);
    m_client = ClientRectOnScreen(m_hwnd);
    // The height of a vertical arrow also serves as the size of the horizontal bar's arrows in the
    // click cases.
    m_arrow = GetSystemMetrics(SM_CYVSCROLL);
    // Drops what creation and the range calls logged, so that each test sees only the messages of
    // its own input.
    Clear();
  }
  void TearDown() override {
    // The hook's context is a Script local to the test body and already gone by now, so the hook
    // has to be removed before anything pumps messages again.
    PxSetIdleHook(nullptr, nullptr);
    NonClientTest::TearDown();
  }

  void SetRange(int nBar, int nMin, int nMax, UINT nPage, int nPos) {
    SCROLLINFO si = {sizeof si, SIF_ALL, nMin, nMax, nPage, nPos, 0};
    SetScrollInfo(m_hwnd, nBar, &si, TRUE);
  }

  // Points on the bars (public for the case table's lambdas).
 public:
  int BarX() const { return m_client.right + GetSystemMetrics(SM_CXVSCROLL) / 2; }
  POINT UpArrow() const { return {BarX(), m_client.top + m_arrow / 2}; }
  POINT DownArrow() const { return {BarX(), m_client.bottom - m_arrow / 2}; }
  // The track is what lies between the two arrows. At position 0 the thumb begins exactly here.
  int TrackTop() const { return m_client.top + m_arrow; }
  int TrackBottom() const { return m_client.bottom - m_arrow; }

  HWND m_hwnd = nullptr;
  RECT m_client = {};
  int m_arrow = 0;
};

TEST_F(ScrollBarTest, ClicksSendTheirCodeThenEndScroll) {
  struct Case {
    const char* name;
    // The page-up case needs 50: at position 0 the thumb touches the top of the track and leaves
    // nothing above it to click.
    int startPos;
    UINT message;
    std::function<POINT(const ScrollBarTest&)> where;
    int code;
  };
  const Case cases[] = {
      {"up arrow", 0, WM_VSCROLL, [](const ScrollBarTest& t) { return t.UpArrow(); }, SB_LINEUP},
      {"down arrow", 0, WM_VSCROLL, [](const ScrollBarTest& t) { return t.DownArrow(); }, SB_LINEDOWN},
      {"track below the thumb", 0, WM_VSCROLL,
       [](const ScrollBarTest& t) { return POINT{t.BarX(), t.TrackBottom() - 2}; }, SB_PAGEDOWN},
      {"track above the thumb", 50, WM_VSCROLL,
       [](const ScrollBarTest& t) { return POINT{t.BarX(), t.TrackTop() + 2}; }, SB_PAGEUP},
      {"right arrow", 0, WM_HSCROLL,
       [](const ScrollBarTest& t) {
         return POINT{t.m_client.right - t.m_arrow / 2, t.m_client.bottom + t.m_arrow / 2};
       },
       SB_LINERIGHT},
      {"left arrow", 0, WM_HSCROLL,
       [](const ScrollBarTest& t) { return POINT{t.m_client.left + 3, t.m_client.bottom + t.m_arrow / 2}; },
       SB_LINELEFT},
  };
  for (const Case& c : cases) {
    // Moving the vertical bar for the horizontal cases as well keeps one case's position from
    // leaking into the next.
    SetScrollPos(m_hwnd, SB_VERT, c.startPos, TRUE);
    Clear();
    POINT pt = c.where(*this);
    PxTestClick(pt.x, pt.y, PX_BUTTON_LEFT);
    EXPECT_EQ(ScrollCodes(c.message), (std::vector<int>{c.code, SB_ENDSCROLL})) << c.name;
    // The other bar must stay silent, which catches a click near the corner being credited to the
    // wrong one.
    EXPECT_TRUE(ScrollCodes(c.message == WM_VSCROLL ? WM_HSCROLL : WM_VSCROLL).empty()) << c.name;
    // lParam names a scroll bar control; a window's own standard bars have none, so it is zero.
    for (const LoggedMessage& m : Messages(c.message)) EXPECT_EQ(m.lParam, 0) << c.name;
    EXPECT_EQ(GetCapture(), nullptr) << c.name;
  }
}

TEST_F(ScrollBarTest, DoubleClickOnAnArrowScrollsTwice) {
  POINT arrow = DownArrow();
  PxTestDoubleClick(arrow.x, arrow.y, PX_BUTTON_LEFT);
  // The second press counts as a complete press of its own, with its own end code.
  EXPECT_EQ(ScrollCodes(WM_VSCROLL), (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL, SB_LINEDOWN, SB_ENDSCROLL}));
}

TEST_F(ScrollBarTest, ThumbDragTracksThenSetsThePosition) {
  POINT grab = {BarX(), TrackTop() + 2};
  int trackLength = TrackBottom() - TrackTop();
  // The thumb takes page / range of the track, 10 of 100 units. For a track of 100 pixels that is
  // a thumb of 10 and a room of 90, so dragging by 45 pixels gives position 45.
  int thumbLength = trackLength * 10 / 100;
  int room = trackLength - thumbLength;
  Drag(grab, {grab.x, grab.y + room / 2}, 4);
  std::vector<LoggedMessage> scrolls = Messages(WM_VSCROLL);
  // One track message, the final position and the end are the least a drag can send; the indexing
  // below relies on it.
  ASSERT_GE(scrolls.size(), 3u);
  // SB_THUMBTRACK with rising positions, then SB_THUMBPOSITION with the last one, then the end.
  int lastTrack = -1;
  size_t i = 0;
  // Counts the leading track messages. Strictly rising positions also mean that no position is
  // reported twice in a row.
  for (; i < scrolls.size() && LOWORD(scrolls[i].wParam) == SB_THUMBTRACK; ++i) {
    int pos = HIWORD(scrolls[i].wParam);
    EXPECT_GT(pos, lastTrack);
    lastTrack = pos;
  }
  ASSERT_EQ(i + 2, scrolls.size());
  EXPECT_EQ(LOWORD(scrolls[i].wParam), SB_THUMBPOSITION);
  EXPECT_EQ(HIWORD(scrolls[i].wParam), lastTrack);
  EXPECT_EQ(LOWORD(scrolls[i + 1].wParam), SB_ENDSCROLL);
  // Half the room is half of the positions 0..90 the thumb can take.
  EXPECT_NEAR(lastTrack, 45, 1);
  // The bar's position is the application's to set.
  EXPECT_EQ(GetScrollPos(m_hwnd, SB_VERT), 0);
}

TEST_F(ScrollBarTest, EscapeDuringThumbDragGoesBackToTheStart) {
  SetScrollPos(m_hwnd, SB_VERT, 20, TRUE);
  Clear();
  RECT client = m_client;
  int trackLength = TrackBottom() - TrackTop();
  // Position 20 of 90 puts the thumb 20/90 of the room below the track's top: 20 pixels for a
  // track of 100. The press goes one pixel further in, to land on the thumb despite rounding.
  int thumbStart = TrackTop() + (trackLength - trackLength * 10 / 100) * 20 / 90;
  PxTestMouseMove(BarX(), thumbStart + 1);
  PxTestMouseDown(PX_BUTTON_LEFT);
  // Goes almost to the end of the track, far from 20, so that a return to the start can be told
  // from an ordinary drop.
  PxTestMouseMove(BarX(), client.bottom - m_arrow - 2);
  PxTestKeyDown(VK_ESCAPE);
  PxTestMouseUp(PX_BUTTON_LEFT);
  PxTestKeyUp(VK_ESCAPE);
  PxRunUntilIdle();
  std::vector<LoggedMessage> scrolls = Messages(WM_VSCROLL);
  ASSERT_GE(scrolls.size(), 3u);
  // Counted from the back because the number of track messages before it is open. The release
  // after Escape must add nothing behind the end code.
  EXPECT_EQ(LOWORD(scrolls[scrolls.size() - 2].wParam), SB_THUMBPOSITION);
  EXPECT_EQ(HIWORD(scrolls[scrolls.size() - 2].wParam), 20);
  EXPECT_EQ(LOWORD(scrolls.back().wParam), SB_ENDSCROLL);
}

// The idle script: each step runs when the tracking loop finds nothing left to take.
struct Script {
  std::vector<std::function<void()>> steps;
  size_t next = 0;
  // Returning FALSE once the steps are used up reports that no further input will come. The index
  // advances before the step runs, so a step that reenters the hook would not repeat itself.
  static BOOL Run(void* context) {
    auto* script = static_cast<Script*>(context);
    if (script->next >= script->steps.size()) return FALSE;
    script->steps[script->next++]();
    return TRUE;
  }
};

TEST_F(ScrollBarTest, HeldArrowRepeatsOnTheClock) {
  POINT arrow = DownArrow();
  Script script;
  script.steps = {
      [] { PxAdvanceClock(px::kScrollFirstRepeatMs - 1); },  // not yet
      [] { PxAdvanceClock(1); },                             // the first repeat
      [] { PxAdvanceClock(px::kScrollRepeatMs); },           // then faster
      [] { PxAdvanceClock(px::kScrollRepeatMs); },
      [] { PxTestMouseUp(PX_BUTTON_LEFT); },
  };
  PxSetIdleHook(Script::Run, &script);
  PxTestMouseMove(arrow.x, arrow.y);
  PxTestMouseDown(PX_BUTTON_LEFT);
  PxRunUntilIdle();
  // One code for the press itself and three for the repeats; the step that stops one millisecond
  // short adds none.
  EXPECT_EQ(ScrollCodes(WM_VSCROLL),
            (std::vector<int>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL}));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollBarTest, RepeatStopsWhileThePointerIsOffThePart) {
  POINT arrow = DownArrow();
  Script script;
  script.steps = {
      [] { PxAdvanceClock(px::kScrollFirstRepeatMs); },  // repeats: on the arrow
      [this] { PxTestMouseMove(m_client.left + 10, m_client.top + 10); },
      [] { PxAdvanceClock(px::kScrollRepeatMs); },  // off it: nothing
      [] { PxAdvanceClock(px::kScrollRepeatMs); },
      [arrow] { PxTestMouseMove(arrow.x, arrow.y); },
      [] { PxAdvanceClock(px::kScrollRepeatMs); },  // back on: repeats again
      [] { PxTestMouseUp(PX_BUTTON_LEFT); },
  };
  PxSetIdleHook(Script::Run, &script);
  PxTestMouseMove(arrow.x, arrow.y);
  PxTestMouseDown(PX_BUTTON_LEFT);
  PxRunUntilIdle();
  // The press, the first repeat and the one after the return make three. Repeating off the arrow
  // as well would make five.
  EXPECT_EQ(ScrollCodes(WM_VSCROLL), (std::vector<int>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL}));
}

TEST_F(ScrollBarTest, PressEndsWhenNothingMoreCanArrive) {
  // No release and no idle script: the loop cannot wait forever on the virtual clock.
  POINT arrow = UpArrow();
  PxTestMouseMove(arrow.x, arrow.y);
  PxTestMouseDown(PX_BUTTON_LEFT);
  PxRunUntilIdle();
  EXPECT_EQ(ScrollCodes(WM_VSCROLL), (std::vector<int>{SB_LINEUP, SB_ENDSCROLL}));
  EXPECT_EQ(GetCapture(), nullptr);
  // The press is still unmatched; this late release puts the button up again after tracking has
  // ended.
  PxTestMouseUp(PX_BUTTON_LEFT);
  PxRunUntilIdle();
}

TEST_F(ScrollBarTest, ButtonReleasedUnseenEndsThePress) {
  // The button goes up without a release reaching the queue (it happened elsewhere).
  Script script;
  // The first step changes only the key state table and queues no mouse message. The second would
  // trigger a repeat if the loop still ran.
  script.steps = {[] { PxKeyStateRawEvent(VK_LBUTTON, FALSE); }, [] { PxAdvanceClock(px::kScrollFirstRepeatMs); }};
  PxSetIdleHook(Script::Run, &script);
  POINT arrow = DownArrow();
  PxTestMouseMove(arrow.x, arrow.y);
  PxTestMouseDown(PX_BUTTON_LEFT);
  PxRunUntilIdle();
  EXPECT_EQ(ScrollCodes(WM_VSCROLL), (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL}));
  // The loop must notice the raised button before it asks for another step, so the clock step
  // stays unused.
  EXPECT_EQ(script.next, 1u);
}

TEST_F(ScrollBarTest, DisabledArrowsDoNothing) {
  EXPECT_TRUE(EnableScrollBar(m_hwnd, SB_VERT, ESB_DISABLE_DOWN));
  // The result tells whether anything changed, so repeating the same flags gives FALSE.
  EXPECT_FALSE(EnableScrollBar(m_hwnd, SB_VERT, ESB_DISABLE_DOWN));  // already so
  POINT down = DownArrow();
  PxTestClick(down.x, down.y, PX_BUTTON_LEFT);
  EXPECT_TRUE(ScrollCodes(WM_VSCROLL).empty());
  POINT up = UpArrow();
  PxTestClick(up.x, up.y, PX_BUTTON_LEFT);
  EXPECT_EQ(ScrollCodes(WM_VSCROLL), (std::vector<int>{SB_LINEUP, SB_ENDSCROLL}));

  Clear();
  EXPECT_TRUE(EnableScrollBar(m_hwnd, SB_BOTH, ESB_DISABLE_BOTH));
  // With both arrows disabled the track is dead too; this point otherwise sends SB_PAGEDOWN.
  PxTestClick(BarX(), TrackBottom() - 2, PX_BUTTON_LEFT);
  PxTestClick(m_client.left + 3, m_client.bottom + m_arrow / 2, PX_BUTTON_LEFT);
  EXPECT_TRUE(Messages(WM_VSCROLL).empty());
  EXPECT_TRUE(Messages(WM_HSCROLL).empty());
}

}  // namespace
