/*
 * Drives real button windows with simulated mouse and keys, or with direct messages, and checks
 * what the parent is told and what state the button reports. Most cases make a button, act on it,
 * then compare the logged notifications or the answer to a state message. Those that run a table
 * use a new button for each row, so that one row's state cannot reach the next. The log is shared
 * within a test, so it is cleared where creation could have added to it.
 */
#include <string>

#include "control_test_support.h"

namespace {

class ButtonTest : public ControlTest {};

// One step of an input script on a 80 x 24 button: mouse in client coordinates or a key.
struct Step {
  // For the key kinds x holds the virtual-key code. kUp uses neither number, as the release
  // happens wherever the pointer is.
  enum Kind { kDown, kMove, kUp, kKeyDown, kKeyUp } kind;
  int x = 0;
  int y = 0;
};

struct ScriptCase {
  const char* name;
  std::vector<Step> steps;
  int nClicks;          // BN_CLICKED the parent must get
  bool bPushedAtEnd;    // BST_PUSHED after the last step
};

TEST_F(ButtonTest, MouseAndSpaceScriptsClickOnlyWhenReleasedInside) {
  // The button is 80 wide, so x = 150 and x = -20 are outside it. Leaving lifts the button without
  // ending the press: coming back to 20 before the release still gives a click.
  const ScriptCase cases[] = {
      {"press release inside", {{Step::kDown, 10, 10}, {Step::kUp}}, 1, false},
      {"release outside", {{Step::kDown, 10, 10}, {Step::kMove, 150, 10}, {Step::kUp}}, 0, false},
      {"leave and re-enter", {{Step::kDown, 10, 10}, {Step::kMove, 150, 10}, {Step::kMove, 20, 12}, {Step::kUp}}, 1, false},
      {"pressed while held", {{Step::kDown, 10, 10}}, 0, true},
      {"unpushed while outside", {{Step::kDown, 10, 10}, {Step::kMove, -20, 5}}, 0, false},
      {"space", {{Step::kKeyDown, VK_SPACE}, {Step::kKeyUp, VK_SPACE}}, 1, false},
      {"space held", {{Step::kKeyDown, VK_SPACE}}, 0, true},
  };
  for (const ScriptCase& c : cases) {
    HWND hwnd = Make(WC_BUTTON, "OK", BS_PUSHBUTTON, 20, 20, 80, 24, 7);
    ASSERT_NE(hwnd, nullptr);
    ClearLog();
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::kDown: MouseDownAt(hwnd, step.x, step.y); break;
        case Step::kMove: MouseMoveTo(hwnd, step.x, step.y); break;
        case Step::kUp: MouseUp(); break;
        // The focus is set first, because a key goes to the window that has it.
        case Step::kKeyDown: SetFocus(hwnd), PxTestKeyDown(step.x), PxRunUntilIdle(); break;
        case Step::kKeyUp: PxTestKeyUp(step.x), PxRunUntilIdle(); break;
      }
    }
    int nClicks = 0;
    for (const Notification& n : Notifications()) nClicks += (n.id == 7 && n.code == BN_CLICKED);
    EXPECT_EQ(nClicks, c.nClicks) << c.name;
    // Read before the clean-up below, which would end the press in the cases that expect it to be
    // held.
    bool bPushed = (SendMessage(hwnd, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
    EXPECT_EQ(bPushed, c.bPushedAtEnd) << c.name;
    // Some scripts end with the mouse or the space bar still down. Releasing both here keeps that
    // from leaking into the next case.
    MouseUp();
    PxTestKeyUp(VK_SPACE);
    DestroyWindow(hwnd);
    PxRunUntilIdle();
  }
}

TEST_F(ButtonTest, LosingCaptureOrFocusWhileHeldCancelsTheClick) {
  HWND hwnd = Make(WC_BUTTON, "OK", BS_PUSHBUTTON, 20, 20, 80, 24, 7);
  HWND hwndOther = Make(WC_BUTTON, "Other", BS_PUSHBUTTON, 20, 60, 80, 24, 8);
  MouseDownAt(hwnd, 10, 10);
  EXPECT_EQ(GetCapture(), hwnd);
  // Taking the capture away ends the press at once, so the release that follows must not count as
  // a click.
  ReleaseCapture();
  PxRunUntilIdle();
  EXPECT_FALSE(SendMessage(hwnd, BM_GETSTATE, 0, 0) & BST_PUSHED);
  MouseUp();
  SetFocus(hwnd);
  PxTestKeyDown(VK_SPACE);
  PxRunUntilIdle();
  // The key comes up in the other button, which did not see it go down and so must not click
  // either.
  SetFocus(hwndOther);
  PxTestKeyUp(VK_SPACE);
  PxRunUntilIdle();
  // Focus changes leave no trace here, since neither button has BS_NOTIFY.
  EXPECT_TRUE(Notifications().empty());
}

TEST_F(ButtonTest, AutomaticKindsUpdateTheirCheckOnClick) {
  struct {
    DWORD style;
    // The check state after each successive click on the same button. BS_AUTO3STATE goes 1, 2, 0,
    // while an automatic radio button stays at 1 when clicked again. The kinds that are not
    // automatic stay at 0, as changing them is left to the parent.
    std::vector<LRESULT> checksAfterClicks;
  } cases[] = {
      {BS_CHECKBOX, {0, 0}},
      {BS_AUTOCHECKBOX, {1, 0, 1}},
      {BS_AUTO3STATE, {1, 2, 0}},
      {BS_3STATE, {0}},
      {BS_AUTORADIOBUTTON, {1, 1}},
      {BS_PUSHBUTTON, {0}},
  };
  for (const auto& c : cases) {
    HWND hwnd = Make(WC_BUTTON, "Check", c.style, 20, 20, 100, 20, 3);
    for (LRESULT expected : c.checksAfterClicks) {
      ClickAt(hwnd, 5, 10);
      EXPECT_EQ(SendMessage(hwnd, BM_GETCHECK, 0, 0), expected) << c.style;
    }
    DestroyWindow(hwnd);
  }
}

TEST_F(ButtonTest, SetCheckKeepsToTheKind) {
  HWND hwndCheck = Make(WC_BUTTON, "c", BS_CHECKBOX, 0, 0, 50, 20, 1);
  HWND hwnd3State = Make(WC_BUTTON, "t", BS_3STATE, 0, 30, 50, 20, 2);
  HWND hwndPush = Make(WC_BUTTON, "p", BS_PUSHBUTTON, 0, 60, 50, 20, 3);
  // A two-state box turns the third state into checked, a three-state box keeps it, and a push
  // button ignores any check.
  SendMessage(hwndCheck, BM_SETCHECK, BST_INDETERMINATE, 0);
  SendMessage(hwnd3State, BM_SETCHECK, BST_INDETERMINATE, 0);
  SendMessage(hwndPush, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(SendMessage(hwndCheck, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessage(hwnd3State, BM_GETCHECK, 0, 0), BST_INDETERMINATE);
  EXPECT_EQ(SendMessage(hwndPush, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  SendMessage(hwnd3State, BM_SETSTATE, TRUE, 0);
  // The pushed bit is added to the check state and does not replace it: 2 | 4 = 6.
  EXPECT_EQ(SendMessage(hwnd3State, BM_GETSTATE, 0, 0), BST_INDETERMINATE | BST_PUSHED);
}

TEST_F(ButtonTest, AutoRadioUnchecksTheOthersOfItsGroupOnly) {
  // WS_GROUP starts a group that runs up to the next control with that style, so A and B are
  // together and C is alone.
  HWND hwndA = Make(WC_BUTTON, "A", BS_AUTORADIOBUTTON | WS_GROUP, 0, 0, 60, 20, 1);
  HWND hwndB = Make(WC_BUTTON, "B", BS_AUTORADIOBUTTON, 0, 25, 60, 20, 2);
  HWND hwndC = Make(WC_BUTTON, "C", BS_AUTORADIOBUTTON | WS_GROUP, 0, 50, 60, 20, 3);
  SendMessage(hwndA, BM_SETCHECK, BST_CHECKED, 0);
  SendMessage(hwndC, BM_SETCHECK, BST_CHECKED, 0);
  ClickAt(hwndB, 5, 10);
  EXPECT_EQ(SendMessage(hwndA, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessage(hwndB, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessage(hwndC, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(ButtonTest, DialogCodesAndNotifyStyle) {
  struct {
    DWORD style;
    LRESULT code;
  } cases[] = {
      {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON}, {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {BS_AUTOCHECKBOX, DLGC_BUTTON},                      {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_GROUPBOX, DLGC_STATIC},
  };
  for (const auto& c : cases) {
    HWND hwnd = Make(WC_BUTTON, "x", c.style, 0, 0, 50, 20, 1);
    EXPECT_EQ(SendMessage(hwnd, WM_GETDLGCODE, 0, 0), c.code) << c.style;
    DestroyWindow(hwnd);
  }
  HWND hwnd = Make(WC_BUTTON, "x", BS_PUSHBUTTON | BS_NOTIFY, 0, 0, 50, 20, 4);
  // The new style value leaves out BS_NOTIFY, yet the bit must survive: the message changes the
  // kind of button, not its other styles.
  SendMessage(hwnd, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_EQ(SendMessage(hwnd, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  EXPECT_TRUE(GetWindowLong(hwnd, GWL_STYLE) & BS_NOTIFY);
  ClearLog();
  PxTestDoubleClick(ToScreen(hwnd, 5, 5).x, ToScreen(hwnd, 5, 5).y, PX_BUTTON_LEFT);
  // The first press brings the focus and its release a click. The second press reports the double
  // click, and its release clicks once more.
  std::vector<Notification> expected = {{4, BN_SETFOCUS}, {4, BN_CLICKED}, {4, BN_DOUBLECLICKED}, {4, BN_CLICKED}};
  EXPECT_EQ(Notifications(), expected);
}

TEST_F(ButtonTest, DisabledButtonIgnoresClicksAndBmClick) {
  HWND hwnd = Make(WC_BUTTON, "x", BS_PUSHBUTTON | WS_DISABLED, 0, 0, 50, 20, 1);
  ClickAt(hwnd, 5, 5);
  // BM_CLICK goes straight to the button and not through the input path, so the disabled state has
  // to be checked for it as well.
  SendMessage(hwnd, BM_CLICK, 0, 0);
  EXPECT_TRUE(Notifications().empty());
  EnableWindow(hwnd, TRUE);
  SendMessage(hwnd, BM_CLICK, 0, 0);
  EXPECT_EQ(Notifications(), (std::vector<Notification>{{1, BN_CLICKED}}));
}

TEST_F(ButtonTest, EachKindAsksItsColorMessage) {
  struct {
    DWORD style;
    UINT message;
  } cases[] = {{BS_PUSHBUTTON, WM_CTLCOLORBTN}, {BS_DEFPUSHBUTTON, WM_CTLCOLORBTN}, {BS_AUTOCHECKBOX, WM_CTLCOLORSTATIC},
               {BS_RADIOBUTTON, WM_CTLCOLORSTATIC}, {BS_GROUPBOX, WM_CTLCOLORSTATIC}};
  for (const auto& c : cases) {
    ClearLog();
    HWND hwnd = Make(WC_BUTTON, "x", c.style, 0, 0, 50, 20, 1);
    // The first colour message for the button decides the case. Check boxes, radio buttons and
    // group boxes ask as static controls do.
    std::vector<UINT> colors = CtlColorsFor(hwnd);
    ASSERT_FALSE(colors.empty()) << c.style;
    EXPECT_EQ(colors.front(), c.message) << c.style;
    DestroyWindow(hwnd);
  }
}

TEST_F(ButtonTest, OwnerDrawGetsDrawItemWithItsState) {
  std::vector<DRAWITEMSTRUCT> draws;
  SetHandler([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    // The structure is copied because the pointer is dead after the message; the copied hDC must
    // not be used later.
    if (message == WM_DRAWITEM) draws.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    return std::nullopt;
  });
  HWND hwnd = Make(WC_BUTTON, "x", BS_OWNERDRAW, 0, 0, 50, 20, 9);
  ASSERT_FALSE(draws.empty());
  EXPECT_EQ(draws.back().CtlType, static_cast<UINT>(ODT_BUTTON));
  EXPECT_EQ(draws.back().CtlID, 9u);
  EXPECT_EQ(draws.back().hwndItem, hwnd);
  EXPECT_EQ(draws.back().itemState, 0u);
  MouseDownAt(hwnd, 5, 5);
  EXPECT_EQ(draws.back().itemState, static_cast<UINT>(ODS_SELECTED | ODS_FOCUS));
  MouseUp();
  EnableWindow(hwnd, FALSE);
  // Disabling just marks the button for repaint, so the queue has to run before the new state is
  // drawn.
  PxRunUntilIdle();
  EXPECT_TRUE(draws.back().itemState & ODS_DISABLED);
  // The handler refers to the local vector, so it is removed before that goes out of scope and
  // teardown can send more messages.
  SetHandler(nullptr);
}

TEST_F(ButtonTest, BadInputFailsQuietly) {
  HWND hwnd = Make(WC_BUTTON, nullptr, BS_PUSHBUTTON, 0, 0, 50, 20, 1);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(SendMessage(hwnd, BM_SETIMAGE, 99, 0), 0);
  // A null text is accepted as an empty one.
  EXPECT_EQ(SendMessage(hwnd, WM_SETTEXT, 0, 0), TRUE);
  SendMessage(hwnd, BM_SETCHECK, static_cast<WPARAM>(-1), 0);
  DestroyWindow(hwnd);
  // The window is gone by now, and messages to its old handle return 0.
  EXPECT_EQ(SendMessage(hwnd, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(SendMessage(hwnd, BM_CLICK, 0, 0), 0);
}

}  // namespace
