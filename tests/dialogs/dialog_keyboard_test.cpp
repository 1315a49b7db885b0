// The keyboard interface: tab order, groups, default button, Escape, mnemonics.
#include "dialog_fixture.h"

namespace {

using KeyboardTest = DialogTest;

TEST_F(KeyboardTest, TabAndShiftTabFollowTheTabStopsAndWrap) {
  HWND hDlg = MakeForm();
  // The radio group is one stop, entered on its checked button.
  CheckRadioButton(hDlg, IDC_SMALL, IDC_LARGE, IDC_MEDIUM);
  const int order[] = {IDC_NAME, IDC_AGE, IDC_MEDIUM, IDC_CONFIRM, IDC_NOTES, IDOK, IDCANCEL, IDHELP, IDC_NAME};
  ASSERT_EQ(GetFocus(), GetDlgItem(hDlg, IDC_NAME));
  for (size_t i = 1; i < std::size(order); ++i) {
    PressKey(hDlg, VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), order[i]) << "tab " << i;
  }
  for (size_t i = std::size(order) - 1; i > 0; --i) {
    PressKey(hDlg, VK_TAB, true);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), order[i - 1]) << "shift+tab " << i;
  }
  // A disabled or hidden control is passed over (the group is entered on its first button).
  EnableWindow(GetDlgItem(hDlg, IDC_AGE), FALSE);
  ShowWindow(GetDlgItem(hDlg, IDC_MEDIUM), SW_HIDE);
  PressKey(hDlg, VK_TAB);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_SMALL);
}

TEST_F(KeyboardTest, ArrowsMoveInsideTheGroupAndCheckAutoRadios) {
  HWND hDlg = MakeForm();
  SendMessage(hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(hDlg, IDC_SMALL)), TRUE);
  ASSERT_EQ(GetDlgCtrlID(GetFocus()), IDC_SMALL);
  struct Step {
    int vk;
    int focus;
  };
  const Step steps[] = {{VK_DOWN, IDC_MEDIUM}, {VK_RIGHT, IDC_LARGE}, {VK_DOWN, IDC_SMALL}, {VK_UP, IDC_LARGE}, {VK_LEFT, IDC_MEDIUM}};
  for (const Step& s : steps) {
    PressKey(hDlg, s.vk);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), s.focus);
    EXPECT_EQ(IsDlgButtonChecked(hDlg, s.focus), static_cast<UINT>(BST_CHECKED));
  }
  EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_SMALL), static_cast<UINT>(BST_UNCHECKED));
  // An edit keeps its arrows.
  SendMessage(hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(hDlg, IDC_NAME)), TRUE);
  PressKey(hDlg, VK_DOWN);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_NAME);
}

TEST_F(KeyboardTest, EnterPressesTheDefaultButtonAndEscapeCancels) {
  HWND hDlg = MakeForm();
  auto lastCommand = [] {
    std::vector<LoggedMessage> cmds = DialogMessages(WM_COMMAND);
    return cmds.empty() ? std::optional<LoggedMessage>() : cmds.back();
  };
  PressKey(hDlg, VK_RETURN);  // in the single-line name edit
  ASSERT_TRUE(lastCommand());
  EXPECT_EQ(lastCommand()->wParam, MAKEWPARAM(IDOK, BN_CLICKED));
  EXPECT_EQ(reinterpret_cast<HWND>(lastCommand()->lParam), GetDlgItem(hDlg, IDOK));

  // A push button with the focus becomes the default one while it has it.
  SendMessage(hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(hDlg, IDCANCEL)), TRUE);
  EXPECT_EQ(GetWindowLong(GetDlgItem(hDlg, IDCANCEL), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_EQ(GetWindowLong(GetDlgItem(hDlg, IDOK), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
  PressKey(hDlg, VK_RETURN);
  EXPECT_EQ(lastCommand()->wParam, MAKEWPARAM(IDCANCEL, BN_CLICKED));
  SendMessage(hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(hDlg, IDC_AGE)), TRUE);
  EXPECT_EQ(GetWindowLong(GetDlgItem(hDlg, IDOK), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_EQ(GetWindowLong(GetDlgItem(hDlg, IDCANCEL), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);

  // DM_SETDEFID moves the default; a multi-line edit with ES_WANTRETURN keeps Enter ...
  SendMessage(hDlg, DM_SETDEFID, IDHELP, 0);
  PressKey(hDlg, VK_RETURN);
  EXPECT_EQ(lastCommand()->wParam, MAKEWPARAM(IDHELP, BN_CLICKED));
  auto helpPresses = [] {
    int n = 0;
    for (const LoggedMessage& m : DialogMessages(WM_COMMAND)) n += LOWORD(m.wParam) == IDHELP;
    return n;
  };
  int nBefore = helpPresses();
  SendMessage(hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(hDlg, IDC_NOTES)), TRUE);
  PressKey(hDlg, VK_RETURN);
  EXPECT_EQ(helpPresses(), nBefore);
  // ... but not Escape: that still cancels the dialog.
  PressKey(hDlg, VK_ESCAPE);
  EXPECT_EQ(lastCommand()->wParam, MAKEWPARAM(IDCANCEL, BN_CLICKED));
  EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, IDC_NOTES));

  SendMessage(hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(hDlg, IDC_AGE)), TRUE);
  PressKey(hDlg, VK_ESCAPE);
  EXPECT_EQ(lastCommand()->wParam, MAKEWPARAM(IDCANCEL, BN_CLICKED));
}

TEST_F(KeyboardTest, ADisabledCancelIgnoresEscapeAndTheCloseBox) {
  HWND hDlg = MakeForm();
  EnableWindow(GetDlgItem(hDlg, IDCANCEL), FALSE);
  PressKey(hDlg, VK_ESCAPE);
  SendMessage(hDlg, WM_CLOSE, 0, 0);
  PxRunUntilIdle();
  for (const LoggedMessage& m : DialogMessages(WM_COMMAND)) EXPECT_NE(LOWORD(m.wParam), IDCANCEL);
  EXPECT_TRUE(IsWindow(hDlg));
  EnableWindow(GetDlgItem(hDlg, IDCANCEL), TRUE);
  SendMessage(hDlg, WM_CLOSE, 0, 0);
  PxRunUntilIdle();
  ASSERT_FALSE(DialogMessages(WM_COMMAND).empty());
  EXPECT_EQ(DialogMessages(WM_COMMAND).back().wParam, MAKEWPARAM(IDCANCEL, BN_CLICKED));
}

TEST_F(KeyboardTest, Mnemonics) {
  HWND hDlg = MakeForm();
  SendMessage(hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(hDlg, IDOK)), TRUE);
  TypeChar(hDlg, 'n', true);  // Alt+N: the label hands the focus to the edit after it
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_NAME);
  TypeChar(hDlg, 'a', true);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_AGE);
  TypeChar(hDlg, 'c', true);  // a check box is focused and clicked
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_CONFIRM);
  EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_CONFIRM), static_cast<UINT>(BST_CHECKED));
  TypeChar(hDlg, 'l');  // without Alt while a button has the focus
  EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_LARGE), static_cast<UINT>(BST_CHECKED));
  TypeChar(hDlg, 'h');
  ASSERT_FALSE(DialogMessages(WM_COMMAND).empty());
  EXPECT_EQ(DialogMessages(WM_COMMAND).back().wParam, MAKEWPARAM(IDHELP, BN_CLICKED));
  // In an edit, letters are text.
  SendMessage(hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(hDlg, IDC_NAME)), TRUE);
  TypeChar(hDlg, 'h');
  char text[8];
  GetDlgItemTextA(hDlg, IDC_NAME, text, sizeof text);
  EXPECT_STREQ(text, "h");
}

}  // namespace
