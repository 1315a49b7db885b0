// Input: mouse routing (z-order, shapes, WM_NCHITTEST, disabled windows, capture), double
// clicks, the keyboard with its key state, TranslateMessage and the keyboard hook, focus and
// activation sequences.
#include "window_test_support.h"

namespace {

// Feeds mouse and keyboard input to the window layer and checks which window hears of it, in which
// order and with which coordinates, key codes and states. Input is queued by the test calls and
// takes effect as messages are handled, so tests that queue single events call PxRunUntilIdle
// before they look at the log. Routing depends on state that outlives a single click, namely
// z-order, capture, focus, the active window and the clock, so the order of rows and calls matters
// in several tests.
class InputTest : public WindowTest {
 protected:
  // The mouse messages (client and non-client) a window got, in order.
  Sequence MouseMessagesOf(HWND hwnd) const {
    Sequence result;
    for (UINT message : MessagesOf(hwnd)) {
      // The second range starts at WM_NCLBUTTONDOWN, so non-client moves are left out while client
      // moves are kept. WM_SETCURSOR and WM_MOUSEACTIVATE lie outside both ranges and don't show
      // up either.
      if ((message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
          (message >= WM_NCLBUTTONDOWN && message <= WM_NCMBUTTONDBLCLK))
        result.push_back(message);
    }
    return result;
  }
};

TEST_F(InputTest, MouseGoesToTheTopmostWindowUnderThePoint) {
  HWND hwndBottom = MakePopup(0, 0, 100, 100);
  HWND hwndTop = MakePopup(50, 50, 100, 100);
  HWND hwndChild = MakeChild(hwndTop, 10, 10, 20, 20, 1);
  PxRunUntilIdle();
  struct Case {
    int x, y;
    HWND expected;
    LPARAM lParam;  // client coordinates
  };
  // The child starts at 50 + 10 = 60 on the screen, so 65, 65 is 5, 5 inside it. At 60, 55 the
  // point is above the child and falls to hwndTop, as 60 - 50 = 10 and 55 - 50 = 5.
  const Case cases[] = {
      {65, 65, hwndChild, MAKELPARAM(5, 5)},
      {60, 55, hwndTop, MAKELPARAM(10, 5)},
      {300, 200, nullptr, 0},
      {10, 10, hwndBottom, MAKELPARAM(10, 10)},  // last: the click brings it to the top
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    ClearLog();
    PxAdvanceClock(1000);
    // Read after the clock is advanced and before the click, so it is the time the click's
    // messages should carry.
    DWORD now = GetTickCount();
    PxTestClick(c.x, c.y, PX_BUTTON_LEFT);
    // In the row that hits no window, no message is taken, so the position and time would still be
    // those of an earlier one.
    if (c.expected) {
      EXPECT_EQ(GetMessagePos(), static_cast<DWORD>(MAKELONG(c.x, c.y)));
      EXPECT_EQ(static_cast<DWORD>(GetMessageTime()), now);
    }
    for (HWND hwnd : {hwndBottom, hwndTop, hwndChild}) {
      if (hwnd == c.expected) {
        EXPECT_EQ(MouseMessagesOf(hwnd), (Sequence{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));
        EXPECT_EQ(FirstOf(hwnd, WM_LBUTTONDOWN).lParam, c.lParam);
        EXPECT_EQ(FirstOf(hwnd, WM_LBUTTONDOWN).wParam, static_cast<WPARAM>(MK_LBUTTON));
        // The button mask describes the state after the event: MK_LBUTTON is set on the press and
        // already clear on the release.
        EXPECT_EQ(FirstOf(hwnd, WM_LBUTTONUP).wParam, 0u);
      } else {
        EXPECT_TRUE(MouseMessagesOf(hwnd).empty());
      }
    }
  }
}

TEST_F(InputTest, TransparentDisabledAndShapedWindowsPassThePointOn) {
  HWND hwndBelow = MakePopup(0, 0, 100, 100);
  HWND hwndParent = MakePopup(0, 0, 100, 100);
  HWND hwndTransparent = MakeChild(hwndParent, 0, 0, 20, 20, 1);
  HWND hwndDisabled = MakeChild(hwndParent, 30, 0, 20, 20, 2, WS_CHILD | WS_VISIBLE | WS_DISABLED);
  SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // HTTRANSPARENT sends the search on to the windows beneath in the same thread, which here is
    // the child's parent.
    if (hwnd == hwndTransparent && message == WM_NCHITTEST) return HTTRANSPARENT;
    return std::nullopt;
  });
  // The right half of the parent is cut away by its shape.
  SetWindowRgn(hwndParent, CreateRectRgn(0, 0, 60, 100), TRUE);
  PxRunUntilIdle();
  struct Case {
    const char* name;
    int x, y;
    HWND expected;
  };
  const Case cases[] = {
      {"transparent child: its parent", 5, 5, hwndParent},
      {"disabled child: its parent", 35, 5, hwndParent},
      {"inside the shape", 50, 50, hwndParent},
      {"outside the shape: the window below", 80, 50, hwndBelow},  // last: it activates the window below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearLog();
    PxTestClick(c.x, c.y, PX_BUTTON_LEFT);
    for (HWND hwnd : {hwndBelow, hwndParent, hwndTransparent, hwndDisabled}) {
      EXPECT_EQ(CountOf(hwnd, WM_LBUTTONDOWN), hwnd == c.expected ? 1 : 0);
    }
    // WindowFromPoint must name the window that got the click, so the query and the input routing
    // can't drift apart.
    EXPECT_EQ(WindowFromPoint(POINT{c.x, c.y}), c.expected);
  }
}

TEST_F(InputTest, DisabledTopLevelWindowGetsNoClicks) {
  HWND hwnd = MakePopup(0, 0, 100, 100, WS_POPUP | WS_VISIBLE | WS_DISABLED);
  ClearLog();
  PxTestClick(10, 10, PX_BUTTON_LEFT);
  EXPECT_TRUE(MouseMessagesOf(hwnd).empty());
  // EnableWindow returns whether the window was disabled before the call, so the repeated call
  // answers FALSE.
  EXPECT_TRUE(EnableWindow(hwnd, TRUE));  // it was disabled
  EXPECT_FALSE(EnableWindow(hwnd, TRUE));
  EXPECT_EQ(FirstOf(hwnd, WM_ENABLE).wParam, static_cast<WPARAM>(TRUE));
  PxTestClick(10, 10, PX_BUTTON_LEFT);
  EXPECT_EQ(CountOf(hwnd, WM_LBUTTONDOWN), 1);
}

TEST_F(InputTest, CaptureRoutesAllMouseInputToTheCapturingWindow) {
  HWND hwndA = MakePopup(0, 0, 100, 100);
  HWND hwndB = MakePopup(150, 0, 100, 100);
  PxRunUntilIdle();
  SetCapture(hwndA);
  ClearLog();
  PxTestMouseMove(200, 50);  // over B, far outside A
  PxTestMouseDown(PX_BUTTON_RIGHT);
  PxTestMouseUp(PX_BUTTON_RIGHT);
  PxRunUntilIdle();
  EXPECT_EQ(MouseMessagesOf(hwndA), (Sequence{WM_MOUSEMOVE, WM_RBUTTONDOWN, WM_RBUTTONUP}));
  // Captured coordinates are relative to the capturing window even outside it. hwndA sits at 0, 0,
  // so the screen point 200, 50 comes through unchanged.
  EXPECT_EQ(FirstOf(hwndA, WM_MOUSEMOVE).lParam, MAKELPARAM(200, 50));
  EXPECT_TRUE(MouseMessagesOf(hwndB).empty());
  EXPECT_EQ(CountOf(hwndA, WM_SETCURSOR), 0);  // no cursor negotiation under capture

  // Capture passes straight from A to B, and A is told in lParam who took it. ReleaseCapture also
  // sends WM_CAPTURECHANGED to the window that loses it, after which clicks go by position again.
  SetCapture(hwndB);
  EXPECT_EQ(FirstOf(hwndA, WM_CAPTURECHANGED).lParam, reinterpret_cast<LPARAM>(hwndB));
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(CountOf(hwndB, WM_CAPTURECHANGED), 1);
  ClearLog();
  PxTestClick(20, 20, PX_BUTTON_LEFT);
  EXPECT_EQ(CountOf(hwndA, WM_LBUTTONDOWN), 1);
  EXPECT_EQ(CountOf(hwndB, WM_LBUTTONDOWN), 0);
}

// A second click becomes a double click if the class has CS_DBLCLKS, the pause is at most 500 and
// the pointer stays close. The rows test both sides of the time limit, 500 and 501, and a distance
// of 3 that is already too far.
TEST_F(InputTest, DoubleClicksNeedTheClassStyleTimeAndPlace) {
  struct Case {
    const char* name;
    const char* pszClass;
    DWORD dwPause;
    int dx;
    UINT second;
  };
  const Case cases[] = {
      {"CS_DBLCLKS, quick, same place", kDblClass, 100, 0, WM_LBUTTONDBLCLK},
      {"CS_DBLCLKS, just in time", kDblClass, 500, 0, WM_LBUTTONDBLCLK},
      {"CS_DBLCLKS, too slow", kDblClass, 501, 0, WM_LBUTTONDOWN},
      {"CS_DBLCLKS, too far", kDblClass, 100, 3, WM_LBUTTONDOWN},
      {"without CS_DBLCLKS", kClass, 100, 0, WM_LBUTTONDOWN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND hwnd = MakePopup(0, 0, 100, 100, WS_POPUP | WS_VISIBLE, c.pszClass);
    PxTestClick(50, 50, PX_BUTTON_LEFT);
    PxAdvanceClock(c.dwPause);
    // Drops the first click, so the log holds just the second one, whose press is either
    // WM_LBUTTONDBLCLK or a plain WM_LBUTTONDOWN.
    ClearLog();
    PxTestClick(50 + c.dx, 50, PX_BUTTON_LEFT);
    Sequence buttons;
    for (UINT message : MouseMessagesOf(hwnd)) {
      if (message != WM_MOUSEMOVE) buttons.push_back(message);
    }
    EXPECT_EQ(buttons, (Sequence{c.second, WM_LBUTTONUP}));
    DestroyWindow(hwnd);
    // Lets the double-click time run out, so this row's last click can't pair with the first click
    // of the next row.
    PxAdvanceClock(1000);
  }
}

TEST_F(InputTest, KeyStateFollowsTheMessagesAndTheAsyncStateTheInput) {
  HWND hwnd = MakePopup(0, 0, 50, 50);
  PxRunUntilIdle();
  ASSERT_EQ(GetFocus(), hwnd);
  PxTestKeyDown(VK_LSHIFT);
  // Pressing VK_LSHIFT also sets the general VK_SHIFT. The down state is the top bit of a SHORT,
  // so testing 0x8000 and testing for a negative value ask the same thing.
  EXPECT_TRUE(GetAsyncKeyState(VK_SHIFT) & 0x8000);  // at once
  EXPECT_FALSE(GetKeyState(VK_SHIFT) < 0);          // not before the message is taken
  PxRunUntilIdle();
  EXPECT_TRUE(GetKeyState(VK_SHIFT) < 0);
  EXPECT_TRUE(GetKeyState(VK_LSHIFT) < 0);
  PxTestKeyUp(VK_LSHIFT);
  PxRunUntilIdle();
  EXPECT_FALSE(GetKeyState(VK_SHIFT) < 0);
  EXPECT_FALSE(GetAsyncKeyState(VK_SHIFT) & 0x8000);
  // Toggle keys flip their low bit on every press.
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
  PxTestKeyPress(VK_CAPITAL);
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
  PxTestKeyPress(VK_CAPITAL);
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
}

TEST_F(InputTest, KeysGoToTheFocusAndTranslateIntoCharacters) {
  HWND hwndTop = MakePopup(0, 0, 100, 100);
  HWND hwndChild = MakeChild(hwndTop, 0, 0, 50, 50, 1);
  SetFocus(hwndChild);
  std::string typed;
  SetHandler([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    // Collects what arrives as WM_CHAR at the focused child. The cast to char is enough for the
    // table, whose characters are ASCII; the accented letter further down is checked through the
    // logged wParam instead.
    if (hwnd == hwndChild && message == WM_CHAR) typed += static_cast<char>(wParam);
    return std::nullopt;
  });
  struct Case {
    std::vector<int> keys;  // held in order, released in reverse
    const char* expected;
  };
  // Key codes name keys and not characters, so 'A' alone gives "a" and Shift is needed for "A".
  // Control with 'C' gives 67 - 64 = 3, and an arrow key gives no character at all.
  const Case cases[] = {
      {{'A'}, "a"}, {{VK_SHIFT, 'A'}, "A"}, {{VK_SHIFT, '1'}, "!"}, {{VK_RETURN}, "\r"},
      {{VK_CONTROL, 'C'}, "\x03"}, {{VK_OEM_2}, "/"}, {{VK_SHIFT, VK_OEM_PERIOD}, ">"}, {{VK_LEFT}, ""},
  };
  for (const Case& c : cases) {
    typed.clear();
    for (int vk : c.keys) PxTestKeyDown(vk);
    // Releasing in reverse lets go of the modifier last, so it is held for the whole time the
    // other key is down.
    for (auto it = c.keys.rbegin(); it != c.keys.rend(); ++it) PxTestKeyUp(*it);
    PxRunUntilIdle();
    EXPECT_EQ(typed, c.expected);
  }
  ClearLog();
  PxTestType("h\xC3\xA9");
  ASSERT_EQ(CountOf(hwndChild, WM_CHAR), 2);
  // The two bytes C3 A9 are joined into one character: 3 * 64 + 41 = 233, or 0xE9. That is why
  // three bytes of input give two WM_CHAR messages.
  EXPECT_EQ(Log().back().wParam, 0xE9u);  // characters travel as code points
  EXPECT_EQ(CountOf(hwndTop, WM_CHAR), 0);
}

TEST_F(InputTest, AltMakesSystemKeys) {
  HWND hwnd = MakePopup(0, 0, 100, 100);
  PxRunUntilIdle();
  ClearLog();
  PxTestKeyDown(VK_MENU);
  PxTestKeyDown('X');
  PxTestKeyUp('X');
  PxTestKeyUp(VK_MENU);
  PxTestKeyPress('X');
  PxRunUntilIdle();
  Sequence keys;
  for (UINT message : MessagesOf(hwnd)) {
    if (message >= WM_KEYFIRST && message <= WM_KEYLAST) keys.push_back(message);
  }
  // While Alt is held, X arrives as system messages with WM_SYSCHAR in place of WM_CHAR. Alt's own
  // press and release are system messages too, and the X after it is an ordinary key again.
  EXPECT_EQ(keys, (Sequence{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP, WM_SYSKEYUP, WM_KEYDOWN, WM_CHAR,
                            WM_KEYUP}));
  LoggedMessage up = FirstOf(hwnd, WM_KEYUP);
  // Bit 30 says the key was down before and bit 31 that it is being released, so both set give 3.
  // The cast to DWORD drops the upper half of lParam and keeps the shift unsigned, so no sign bits
  // come in.
  EXPECT_EQ(static_cast<DWORD>(up.lParam) >> 30, 3u);  // was down, going up
}

HHOOK g_hook = nullptr;
int g_nHookCalls = 0;

// Counts its calls before deciding, so swallowed keys are counted as well. A nonzero answer keeps
// the key from the window; other keys go on down the hook chain.
LRESULT CALLBACK SwallowEnterAndEscape(int code, WPARAM vk, LPARAM flags) {
  ++g_nHookCalls;
  if (code == HC_ACTION && (vk == VK_RETURN || vk == VK_ESCAPE)) return 1;
  return CallNextHookEx(g_hook, code, vk, flags);
}

TEST_F(InputTest, KeyboardHookSwallowsTheKeysItSays) {
  HWND hwnd = MakePopup(0, 0, 100, 100);
  PxRunUntilIdle();
  g_nHookCalls = 0;
  g_hook = SetWindowsHookEx(WH_KEYBOARD, SwallowEnterAndEscape, nullptr, GetCurrentThreadId());
  ASSERT_NE(g_hook, nullptr);
  // A hook for another thread's id is refused with null.
  EXPECT_EQ(SetWindowsHookEx(WH_KEYBOARD, SwallowEnterAndEscape, nullptr, GetCurrentThreadId() + 1), nullptr);
  ClearLog();
  for (int vk : {int{VK_RETURN}, int{VK_ESCAPE}, int{'A'}}) PxTestKeyPress(vk);
  // Three keys with a press and a release each make 6 calls. Of the three presses just 'A' reaches
  // the window, and a swallowed Enter produces no WM_CHAR either.
  EXPECT_EQ(g_nHookCalls, 6);
  EXPECT_EQ(CountOf(hwnd, WM_KEYDOWN), 1);
  EXPECT_EQ(FirstOf(hwnd, WM_KEYDOWN).wParam, static_cast<WPARAM>('A'));
  EXPECT_EQ(CountOf(hwnd, WM_CHAR), 1);
  ASSERT_TRUE(UnhookWindowsHookEx(g_hook));
  EXPECT_FALSE(UnhookWindowsHookEx(g_hook));
  ClearLog();
  // After unhooking, Enter reaches the window and the count stays at 6. The second unhook just
  // above fails because the handle is already spent.
  PxTestKeyPress(VK_RETURN);
  EXPECT_EQ(CountOf(hwnd, WM_KEYDOWN), 1);
  EXPECT_EQ(g_nHookCalls, 6);
}

TEST_F(InputTest, ActivationAndFocusSequences) {
  HWND hwndA = MakePopup(0, 0, 100, 100);
  HWND hwndB = MakePopup(150, 0, 100, 100);
  HWND hwndEdit = MakeChild(hwndB, 0, 0, 50, 20, 1);
  ASSERT_EQ(GetActiveWindow(), hwndB);
  ClearLog();
  SetFocus(hwndEdit);
  // Moving the focus within one top-level window causes no activation messages: the old holder
  // gets WM_KILLFOCUS, the new one WM_SETFOCUS with the old holder in wParam.
  EXPECT_EQ(MessagesOf(hwndB), Sequence{WM_KILLFOCUS});
  EXPECT_EQ(MessagesOf(hwndEdit), Sequence{WM_SETFOCUS});
  EXPECT_EQ(FirstOf(hwndEdit, WM_SETFOCUS).wParam, reinterpret_cast<WPARAM>(hwndB));

  ClearLog();
  SetActiveWindow(hwndA);
  // WM_KILLFOCUS goes to the edit child, which holds the focus, and not to hwndB itself. hwndA is
  // raised first, then activated, then given the focus.
  EXPECT_EQ(MessagesOf(hwndB), (Sequence{WM_NCACTIVATE, WM_ACTIVATE}));
  EXPECT_EQ(MessagesOf(hwndA), (Sequence{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}));
  EXPECT_EQ(MessagesOf(hwndEdit), Sequence{WM_KILLFOCUS});
  EXPECT_EQ(FirstOf(hwndB, WM_ACTIVATE).wParam, static_cast<WPARAM>(WA_INACTIVE));
  EXPECT_EQ(FirstOf(hwndA, WM_ACTIVATE).lParam, reinterpret_cast<LPARAM>(hwndB));
  EXPECT_EQ(GetTopWindow(nullptr), hwndA);
  EXPECT_EQ(GetFocus(), hwndA);
  EXPECT_EQ(GetForegroundWindow(), hwndA);

  // A click on the inactive window asks it, activates it (WA_CLICKACTIVE) and is delivered.
  PxRunUntilIdle();
  ClearLog();
  // The point is 25, 50 inside hwndB, below the child that is 20 high, so hwndB itself is hit. It
  // is raised and activated before the button message arrives.
  PxTestClick(175, 50, PX_BUTTON_LEFT);
  Sequence b = MessagesOf(hwndB);
  Sequence expected = {WM_MOUSEMOVE, WM_MOUSEACTIVATE, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED,
                       WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_LBUTTONDOWN, WM_LBUTTONUP};
  EXPECT_EQ(b, expected);
  EXPECT_EQ(LOWORD(FirstOf(hwndB, WM_ACTIVATE).wParam), WA_CLICKACTIVE);
  EXPECT_EQ(GetActiveWindow(), hwndB);

  // Hiding the active window hands activation to the next one.
  ShowWindow(hwndB, SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), hwndA);
  EXPECT_EQ(GetFocus(), hwndA);
}

// MA_NOACTIVATEANDEAT drops the press and leaves the active window alone, but the release still
// arrives. A window answering this way has to cope with a button-up that had no button-down.
TEST_F(InputTest, MouseActivateCanEatTheClick) {
  HWND hwndA = MakePopup(0, 0, 100, 100);
  HWND hwndB = MakePopup(150, 0, 100, 100);
  SetActiveWindow(hwndA);
  SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (hwnd == hwndB && message == WM_MOUSEACTIVATE) return MA_NOACTIVATEANDEAT;
    return std::nullopt;
  });
  ClearLog();
  PxTestClick(175, 50, PX_BUTTON_LEFT);
  EXPECT_EQ(CountOf(hwndB, WM_LBUTTONDOWN), 0);
  EXPECT_EQ(CountOf(hwndB, WM_LBUTTONUP), 1);
  EXPECT_EQ(GetActiveWindow(), hwndA);
}

TEST_F(InputTest, WheelGoesToTheFocusAndUpItsParents) {
  HWND hwndTop = MakePopup(0, 0, 100, 100);
  HWND hwndChild = MakeChild(hwndTop, 0, 0, 50, 50, 1);
  SetFocus(hwndChild);
  ClearLog();
  // Puts the pointer outside both windows, so a wheel message that reaches the child can have come
  // by way of the focus alone.
  PxTestMouseMove(200, 200);
  PxInputMouseWheel(-WHEEL_DELTA);
  PxRunUntilIdle();
  LoggedMessage wheel = FirstOf(hwndChild, WM_MOUSEWHEEL);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheel.wParam), -WHEEL_DELTA);
  EXPECT_EQ(CountOf(hwndTop, WM_MOUSEWHEEL), 1);  // unhandled, it went on to the parent
}

TEST_F(InputTest, CursorFollowsTheClassCursor) {
  HCURSOR hArrow = LoadCursor(nullptr, IDC_ARROW);
  EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), hArrow);
  EXPECT_EQ(PxSystemCursorId(hArrow), 32512u);
  EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(1)), nullptr);
  MakePopup(0, 0, 100, 100);
  // Clearing the cursor first shows that the mouse move is what brings the class cursor back.
  SetCursor(nullptr);
  PxTestMouseMove(10, 10);
  PxRunUntilIdle();
  EXPECT_EQ(GetCursor(), hArrow);
  POINT pt;
  GetCursorPos(&pt);
  EXPECT_EQ(pt.x, 10);
  SetCursorPos(-5, 1000);  // kept on the screen
  GetCursorPos(&pt);
  // The requested -5 is raised to 0, and 1000 is cut to the last row, kScreenHeight - 1.
  EXPECT_EQ(pt.x, 0);
  EXPECT_EQ(pt.y, kScreenHeight - 1);
}

}  // namespace

namespace {

TEST_F(InputTest, ClicksOnTheFrameAreNonClientMessages) {
  HWND hwnd = MakePopup(10, 10, 100, 100, WS_POPUP | WS_VISIBLE | WS_BORDER | WS_HSCROLL);
  PxRunUntilIdle();
  RECT rcClient;
  GetClientRect(hwnd, &rcClient);
  // The client rectangle ends above the scroll bar, so a point two pixels below its bottom edge
  // lies on the bar. It is converted to screen coordinates because the mouse calls take those.
  POINT ptBottom = {50, rcClient.bottom + 2};  // on the horizontal scroll bar
  ClientToScreen(hwnd, &ptBottom);
  ClearLog();
  PxTestMouseMove(10, 10);  // the border
  PxTestMouseDown(PX_BUTTON_RIGHT);
  PxTestMouseUp(PX_BUTTON_RIGHT);
  PxRunUntilIdle();
  // The move onto the border isn't listed because MouseMessagesOf leaves out non-client moves. The
  // right-button release also leads to one WM_CONTEXTMENU.
  EXPECT_EQ(MouseMessagesOf(hwnd), (Sequence{WM_NCRBUTTONDOWN, WM_NCRBUTTONUP}));
  EXPECT_EQ(FirstOf(hwnd, WM_NCRBUTTONDOWN).wParam, static_cast<WPARAM>(HTBORDER));
  EXPECT_EQ(FirstOf(hwnd, WM_NCRBUTTONDOWN).lParam, MAKELPARAM(10, 10));  // screen coordinates
  EXPECT_EQ(CountOf(hwnd, WM_CONTEXTMENU), 1);
  ClearLog();
  PxTestMouseMove(ptBottom.x, ptBottom.y);
  PxRunUntilIdle();
  LoggedMessage hit = FirstOf(hwnd, WM_SETCURSOR);
  // The low word of lParam is the hit-test code. It is read as a signed SHORT because some of
  // these codes, such as HTTRANSPARENT, are negative.
  EXPECT_EQ(static_cast<SHORT>(LOWORD(hit.lParam)), HTHSCROLL);
}

}  // namespace

namespace {

TEST_F(InputTest, WindowsGoingAwayWhileInputIsRoutedAreSafe) {
  HWND hwndA = MakePopup(0, 0, 100, 100);
  HWND hwndB = MakePopup(150, 0, 100, 100);
  SetActiveWindow(hwndA);
  PxRunUntilIdle();
  SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (hwnd == hwndB && message == WM_MOUSEACTIVATE) {
      // The window destroys itself and then still asks to be activated. The routing code has to
      // check that the window exists after each message it sends, or it would activate and click a
      // dead one.
      DestroyWindow(hwnd);
      return MA_ACTIVATE;
    }
    if (hwnd == hwndA && message == WM_USER) DestroyWindow(hwnd);
    return std::nullopt;
  });
  PxTestClick(175, 50, PX_BUTTON_LEFT);
  EXPECT_FALSE(IsWindow(hwndB));
  EXPECT_EQ(GetActiveWindow(), hwndA);
  // The broadcast goes over the top-level windows while the handler destroys one of them, so the
  // walk must cope with the list changing under it. With no window left, nothing is active.
  SendMessage(HWND_BROADCAST, WM_USER, 0, 0);
  EXPECT_FALSE(IsWindow(hwndA));
  EXPECT_EQ(GetActiveWindow(), nullptr);
}

}  // namespace
