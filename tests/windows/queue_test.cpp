// The queue: posting and peeking with filters, WM_QUIT, GetMessage on the virtual clock with
// the idle hook, re-entrant sends, timers, Sleep and the caret on the clock.
#include "window_test_support.h"

#include "tests/common/test_palette.h"

namespace {

class QueueTest : public WindowTest {};

TEST_F(QueueTest, PeekMessageFilters) {
  HWND hwndA = MakePopup(0, 0, 10, 10, WS_POPUP);
  HWND hwndB = MakePopup(0, 0, 10, 10, WS_POPUP);
  PostMessage(hwndA, WM_USER + 1, 1, 0);
  PostMessage(hwndB, WM_USER + 2, 2, 0);
  PostMessage(nullptr, WM_USER + 3, 3, 0);
  PostMessage(hwndA, WM_USER + 4, 4, 0);
  MSG msg;
  // The filter skips the earlier message for the other window, and PM_NOREMOVE leaves the found
  // one in place; it turns up again in the final order.
  ASSERT_TRUE(PeekMessage(&msg, hwndB, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 2));
  // The null window takes messages for windows and for the thread alike, so the range alone
  // decides: of 3 and 4, 3 was posted first.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_USER + 3, WM_USER + 4, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 3));
  EXPECT_EQ(msg.hwnd, nullptr);
  // A handle of -1 matches only messages posted without a window. The single one was removed just
  // above, although two messages for windows still wait.
  EXPECT_FALSE(PeekMessage(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));  // no thread message left
  Sequence order;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) order.push_back(msg.message);
  EXPECT_EQ(order, (Sequence{WM_USER + 1, WM_USER + 2, WM_USER + 4}));
  EXPECT_FALSE(PeekMessage(&msg, reinterpret_cast<HWND>(0x1234), 0, 0, PM_REMOVE));  // not a window
}

TEST_F(QueueTest, QuitComesAfterPostedMessages) {
  // PostQuitMessage sets a mark on the queue instead of adding a message, so WM_USER overtakes it
  // although it is posted later.
  PostQuitMessage(3);
  PostMessage(nullptr, WM_USER, 0, 0);
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
  // GetMessage returns 0 for WM_QUIT but still fills in msg, so the exit code can be read from
  // wParam. Fetching it also clears the mark, which is why the PeekMessage below finds nothing.
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(QueueTest, RunUntilIdleLeavesQuitInTheQueue) {
  PostQuitMessage(0);
  // Running until idle must not swallow the quit, or a message loop that runs afterwards would
  // never end.
  EXPECT_EQ(PxRunUntilIdle(), 0);
  MSG msg;
  EXPECT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(QueueTest, SendMessageIsReentrant) {
  HWND hwnd = MakePopup(0, 0, 10, 10, WS_POPUP);
  SetHandler([](HWND h, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (message != WM_USER) return std::nullopt;
    if (wParam == 0) return 1;
    // Each level adds 1 to the result of the send nested in it and wParam 0 ends the chain with 1,
    // so a start of 20 gives 21 only if every nested call returned its own result.
    return 1 + SendMessage(h, WM_USER, wParam - 1, 0);
  });
  EXPECT_EQ(SendMessage(hwnd, WM_USER, 20, 0), 21);
  EXPECT_FALSE(InSendMessage());
}

// A modal loop under test: the idle hook plays the user, who clicks and then closes.
struct Script {
  HWND hwnd;
  // Counts the calls of the hook and so picks the next action.
  int step = 0;
};

// One action is played per call, so the loop handles its messages before the next one comes. TRUE
// tells the caller that there is something new to look at, FALSE that the script has run out.
BOOL PlayScript(void* pContext) {
  auto* pScript = static_cast<Script*>(pContext);
  switch (pScript->step++) {
    case 0: PxInputMouseMove(5, 5); return TRUE;
    case 1: PxInputMouseButton(PX_BUTTON_LEFT, TRUE); return TRUE;
    // The default handling of WM_CLOSE destroys the window, whose WM_DESTROY then posts the quit
    // that ends the loop under test.
    case 2: PostMessage(pScript->hwnd, WM_CLOSE, 0, 0); return TRUE;
    default: return FALSE;
  }
}

TEST_F(QueueTest, GetMessageLoopDrivenByTheIdleHook) {
  HWND hwnd = MakePopup(0, 0, 50, 50);
  SetHandler([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_DESTROY) PostQuitMessage(9);
    return std::nullopt;
  });
  Script script{hwnd};
  PxSetIdleHook(PlayScript, &script);
  MSG msg;
  int nLoops = 0;
  // The limit keeps a broken loop from hanging the test. GetMessage stands first in the condition,
  // so on a normal end msg holds the WM_QUIT that is checked below.
  while (GetMessage(&msg, nullptr, 0, 0) && nLoops++ < 1000) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 9u);
  EXPECT_EQ(CountOf(hwnd, WM_LBUTTONDOWN), 1);
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(QueueTest, GetMessageWaitsForTheNextTimerOnTheVirtualClock) {
  HWND hwnd = MakePopup(0, 0, 50, 50);
  PxRunUntilIdle();
  SetTimer(hwnd, 5, 250, nullptr);
  DWORD start = GetTickCount();
  MSG msg;
  // No input or posted message waits, so GetMessage itself moves the virtual clock on to the
  // timer's due time, exactly 250 ms later.
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
  EXPECT_EQ(msg.wParam, 5u);
  EXPECT_EQ(GetTickCount() - start, 250u);
  // With the timer gone and no idle hook set, nothing is left that could ever produce a message.
  KillTimer(hwnd, 5);
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));  // nothing can come: the loop goes round
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_NULL));
}

TEST_F(QueueTest, SleepAdvancesTheVirtualClock) {
  DWORD start = GetTickCount();
  for (int i = 0; i < 5; ++i) Sleep(30);
  EXPECT_EQ(GetTickCount() - start, 150u);
}

// These are globals because a timer procedure gets no context pointer. Each test resets the count
// before relying on it.
int g_nTimerProcCalls = 0;
UINT_PTR g_lastTimerId = 0;

void CALLBACK CountingTimerProc(HWND, UINT message, UINT_PTR id, DWORD) {
  if (message == WM_TIMER) ++g_nTimerProcCalls;
  g_lastTimerId = id;
}

TEST_F(QueueTest, TimersFollowTheVirtualClock) {
  HWND hwnd = MakePopup(0, 0, 50, 50);
  PxRunUntilIdle();
  ClearLog();
  ASSERT_EQ(SetTimer(hwnd, 7, 100, nullptr), 7u);
  // Stops 1 ms short of the interval, so the next step shows that the timer fires at 100 and not
  // before.
  PxTestAdvanceClock(99);
  EXPECT_EQ(CountOf(hwnd, WM_TIMER), 0);
  PxTestAdvanceClock(1);
  EXPECT_EQ(CountOf(hwnd, WM_TIMER), 1);
  // The clock goes from 100 to 1100 and passes ten due times, each delivered on the way: 1 + 10 =
  // 11. PxAdvanceClock below only moves the time, so its 1000 ms end in one message.
  PxTestAdvanceClock(1000);
  EXPECT_EQ(CountOf(hwnd, WM_TIMER), 11);
  // Time that passes while nobody looks gives one message, not a backlog.
  PxAdvanceClock(1000);
  PxRunUntilIdle();
  EXPECT_EQ(CountOf(hwnd, WM_TIMER), 12);
  ASSERT_TRUE(KillTimer(hwnd, 7));
  EXPECT_FALSE(KillTimer(hwnd, 7));
  PxTestAdvanceClock(500);
  EXPECT_EQ(CountOf(hwnd, WM_TIMER), 12);

  g_nTimerProcCalls = 0;
  // Without a window the requested id is ignored and a new one is returned; that value is needed
  // to recognize the timer and to kill it.
  UINT_PTR idThread = SetTimer(nullptr, 0, 50, CountingTimerProc);
  ASSERT_NE(idThread, 0u);
  // 120 ms contain two due times of a 50 ms timer, at 50 and at 100.
  PxTestAdvanceClock(120);
  EXPECT_EQ(g_nTimerProcCalls, 2);
  EXPECT_EQ(g_lastTimerId, idThread);
  KillTimer(nullptr, idThread);
}

TEST_F(QueueTest, PostedTimerMessageCannotCallAnyAddress) {
  HWND hwnd = MakePopup(0, 0, 50, 50);
  g_nTimerProcCalls = 0;
  // No timer exists yet, so even the address of a real procedure in lParam must not be called. The
  // second message carries a number that is no procedure, and calling it would crash.
  PostMessage(hwnd, WM_TIMER, 1, reinterpret_cast<LPARAM>(CountingTimerProc));
  PostMessage(hwnd, WM_TIMER, 1, 0x1234);
  PxRunUntilIdle();
  EXPECT_EQ(g_nTimerProcCalls, 0);
  SetTimer(hwnd, 1, 10, CountingTimerProc);
  // Now the id and the procedure match a live timer, so the posted message is honored. The test
  // does not advance the clock by the timer's 10 ms, so one call is expected.
  PostMessage(hwnd, WM_TIMER, 1, reinterpret_cast<LPARAM>(CountingTimerProc));
  PxRunUntilIdle();
  EXPECT_EQ(g_nTimerProcCalls, 1);  // the live timer's own procedure
}

TEST_F(QueueTest, CaretBlinksOnTheClock) {
  HWND hwnd = MakePopup(0, 0, 50, 50);
  PxRunUntilIdle();
  const COLORREF white = GetSysColor(COLOR_WINDOW);
  // The caret is drawn by inverting the screen, so each color channel turns into 255 minus its
  // value.
  const COLORREF inverted = RGB(255 - GetRValue(white), 255 - GetGValue(white), 255 - GetBValue(white));
  ASSERT_TRUE(CreateCaret(hwnd, nullptr, 2, 10));
  // A width of 2 at x = 5 covers columns 5 and 6, so (6, 6) is inside the caret and (7, 6) just
  // beside it.
  SetCaretPos(5, 5);
  EXPECT_EQ(PxTestScreenPixel(6, 6), white);  // created hidden
  ShowCaret(hwnd);
  EXPECT_EQ(PxTestScreenPixel(6, 6), inverted);
  EXPECT_EQ(PxTestScreenPixel(7, 6), white);  // two pixels wide
  PxTestAdvanceClock(GetCaretBlinkTime());
  EXPECT_EQ(PxTestScreenPixel(6, 6), white);
  PxTestAdvanceClock(GetCaretBlinkTime());
  EXPECT_EQ(PxTestScreenPixel(6, 6), inverted);
  POINT pt;
  ASSERT_TRUE(GetCaretPos(&pt));
  EXPECT_EQ(pt.x, 5);
  // Painting under the caret never leaves a trace of it.
  InvalidateRect(hwnd, nullptr, TRUE);
  // The caret has to be taken off before painting and put back after. Inverting a freshly painted
  // background without that would leave the caret and the screen out of step.
  PxRunUntilIdle();
  EXPECT_EQ(PxTestScreenPixel(6, 6), inverted);
  HideCaret(hwnd);
  EXPECT_EQ(PxTestScreenPixel(6, 6), white);
  PxTestAdvanceClock(2000);
  EXPECT_EQ(PxTestScreenPixel(6, 6), white);
  // Shown again on purpose, so that DestroyCaret has a visible caret to wipe off the screen.
  ShowCaret(hwnd);
  EXPECT_TRUE(DestroyCaret());
  EXPECT_EQ(PxTestScreenPixel(6, 6), white);
  EXPECT_FALSE(GetCaretPos(&pt));
}

class PaletteTest : public WindowTest {
 protected:
  // Palette messages and realization depend on a screen that works with a palette, so this fixture
  // passes 8 where the other tests keep the base class's default.
  PaletteTest() : WindowTest(kScreenWidth, kScreenHeight, 8) {}
};

TEST_F(PaletteTest, ForegroundRealizationBroadcastsPaletteChanged) {
  HWND hwndA = MakePopup(0, 0, 50, 50);
  HWND hwndB = MakePopup(100, 0, 50, 50);
  EXPECT_EQ(CountOf(hwndB, WM_QUERYNEWPALETTE), 1);  // sent when it was activated
  PxRunUntilIdle();
  ClearLog();

  // Sixteen distinct entries, for example RGB(10, 199, 77) for i = 1, so that realizing them has
  // to change something.
  HPALETTE hpal = test_support::TestPalette(16, [](int i) { return RGB(i * 7 + 3, 200 - i, 77); }).Create();
  ASSERT_NE(hpal, nullptr);
  HDC hdc = GetDC(hwndB);
  // FALSE asks for the palette as a foreground one, which the active window's DC may realize at
  // the cost of the others.
  SelectPalette(hdc, hpal, FALSE);
  UINT nChanged = RealizePalette(hdc);
  EXPECT_GT(nChanged, 0u);
  // Both windows are told, the one that caused the change included. wParam names that window, so
  // that a receiver can tell its own change from another's.
  for (HWND hwnd : {hwndA, hwndB}) {
    LoggedMessage changed = FirstOf(hwnd, WM_PALETTECHANGED);
    EXPECT_EQ(changed.wParam, reinterpret_cast<WPARAM>(hwndB));
  }
  // The same palette again changes nothing and tells nobody.
  ClearLog();
  EXPECT_EQ(RealizePalette(hdc), 0u);
  EXPECT_EQ(CountOf(hwndA, WM_PALETTECHANGED), 0);
  // The stock palette goes back in first, because a palette must not be deleted while a DC still
  // has it selected.
  SelectPalette(hdc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  ReleaseDC(hwndB, hdc);
  DeleteObject(hpal);
}

}  // namespace
