// Modal dialogs and message boxes driven by injected input and by the test API.
#include <string>

#include "dialog_fixture.h"

namespace {

using ModalTest = DialogTest;

// Ends the form with the button pressed, keeping the name typed.
std::string g_name;
// The button's id becomes the result of DialogBoxParamA. The name is read before EndDialog, while
// the edit still exists, and for Cancel as well as OK.
INT_PTR CALLBACK FormProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    char text[64];
    GetDlgItemTextA(hDlg, IDC_NAME, text, sizeof text);
    g_name = text;
    EndDialog(hDlg, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

TEST_F(ModalTest, DrivenToOkByKeysAndToCancelByAClick) {
  // The focus starts on a child, and that child is passed as the owner. The test can then see that
  // its top-level window is the one disabled and that the focus returns to the child.
  HWND hwndOwnerFocus = MakeChild(m_hwndOwner, 0, 0, 20, 20, 77);
  SetFocus(hwndOwnerFocus);
  bool bOwnerDisabled = false;
  // The script has to be ready before DialogBoxParamA, which runs its own message loop and returns
  // only when the dialog has ended. The steps run inside that loop.
  IdleScript script;
  script.Then([] {
          // Letter keys have the codes of the capitals; without Shift they type "bob".
          for (char c : std::string("BOB")) QueueKey(c);
        })
      .Then([&] {
        bOwnerDisabled = !IsWindowEnabled(m_hwndOwner);
        QueueKey(VK_RETURN);
      });
  EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_FORM), hwndOwnerFocus, FormProc, 0), IDOK);
  EXPECT_EQ(g_name, "bob");
  EXPECT_TRUE(bOwnerDisabled);
  EXPECT_TRUE(IsWindowEnabled(m_hwndOwner));
  EXPECT_EQ(GetFocus(), hwndOwnerFocus);
  // "#32770" is the window class of dialogs, so this shows that none is left behind.
  EXPECT_EQ(FindWindow("#32770", nullptr), nullptr);

  IdleScript clicks;
  clicks.Then([] {
    HWND hDlg = FindWindow("#32770", "Order");
    RECT rc;
    // Window rectangles are in screen coordinates, which is what the injected click uses, so the
    // center needs no conversion.
    GetWindowRect(GetDlgItem(hDlg, IDCANCEL), &rc);
    QueueClick((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  });
  EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_FORM), m_hwndOwner, FormProc, 0), IDCANCEL);
  EXPECT_TRUE(clicks.Finished());
}

TEST_F(ModalTest, EscapeAndAnUnfinishedScriptCancel) {
  {
    IdleScript script;
    script.Then([] { QueueKey(VK_ESCAPE); });
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_FORM), m_hwndOwner, FormProc, 0), IDCANCEL);
  }
  // Nobody answers: the dialog ends instead of waiting forever.
  EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_INPUT), m_hwndOwner, FormProc, 0), IDCANCEL);
  // There is no template 4242. Creation fails with -1, which cannot be mistaken for a button id.
  EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(4242), m_hwndOwner, FormProc, 0), -1);
}

TEST_F(ModalTest, MessageBoxAnsweredThroughTheTestApi) {
  // The answer is set up before the call, so the box returns it without any input.
  PxTestAnswerNextMessageBox(IDNO);
  EXPECT_EQ(MessageBoxA(m_hwndOwner, "Save the changes?", "Pellix", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
  ASSERT_EQ(PxTestMessageBoxCount(), 1);
  PxMessageBoxRecord record;
  ASSERT_TRUE(PxTestGetMessageBox(0, &record));
  EXPECT_STREQ(record.pszCaption, "Pellix");
  EXPECT_STREQ(record.pszText, "Save the changes?");
  EXPECT_EQ(record.uType, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION));
  EXPECT_EQ(record.nResult, IDNO);
  EXPECT_TRUE(IsWindowEnabled(m_hwndOwner));

  PxTestAnswerNextMessageBox(IDOK);
  // A null caption turns into "Error" and a null text into an empty string; the record below shows
  // both.
  EXPECT_EQ(MessageBoxA(nullptr, nullptr, nullptr, MB_OK), IDOK);
  ASSERT_TRUE(PxTestGetMessageBox(1, &record));
  EXPECT_STREQ(record.pszCaption, "Error");
  EXPECT_STREQ(record.pszText, "");
  // Two boxes have been recorded, at indexes 0 and 1, so index 2 is past the end.
  EXPECT_FALSE(PxTestGetMessageBox(2, &record));
  EXPECT_EQ(MessageBoxA(reinterpret_cast<HWND>(0x1234), "x", "y", MB_OK), 0);  // a stale owner
}

TEST_F(ModalTest, MessageBoxAnsweredByKeys) {
  struct Case {
    UINT type;
    std::vector<int> keys;
    int expected;
  };
  // Each case lists the keys to press and the button they should end on. With MB_RETRYCANCEL, Tab
  // moves from Retry to Cancel and Enter presses it; with MB_YESNO, Escape leaves the box open and
  // Y then picks Yes. A box with only OK treats Escape as OK.
  const Case cases[] = {
      {MB_OK | MB_ICONEXCLAMATION, {VK_RETURN}, IDOK},
      {MB_OK, {VK_ESCAPE}, IDOK},
      {MB_OK, {VK_SPACE}, IDOK},
      {MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON2, {VK_RETURN}, IDNO},
      {MB_YESNO, {VK_ESCAPE, 'Y'}, IDYES},  // no Cancel: Escape does nothing
      {MB_RETRYCANCEL, {VK_TAB, VK_RETURN}, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {VK_RETURN}, IDIGNORE},
  };
  for (const Case& c : cases) {
    IdleScript script;
    // The key is captured by value, because the step runs inside MessageBoxA, after this loop
    // variable is gone.
    for (int vk : c.keys) script.Then([vk] { QueueKey(vk); });
    EXPECT_EQ(MessageBoxA(m_hwndOwner, "Text", "Caption", c.type), c.expected) << "type " << c.type;
  }
}

TEST_F(ModalTest, MessageBoxHelpAsksTheOwnerAndKeepsTheBoxOpen) {
  HWND hwndChild = MakeChild(m_hwndOwner, 10, 10, 40, 20, 5);
  std::vector<std::pair<HWND, int>> helped;  // who got WM_HELP, for which control
  SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message == WM_HELP) {
      auto* phi = reinterpret_cast<const HELPINFO*>(lParam);
      EXPECT_EQ(phi->cbSize, sizeof(HELPINFO));
      EXPECT_EQ(phi->iContextType, HELPINFO_WINDOW);
      helped.emplace_back(hwnd, phi->iCtrlId);
    }
    return std::nullopt;  // the child leaves it to DefWindowProc, which passes it up
  });
  IdleScript script;
  // Tab moves from OK to Help and Space presses it. The box stays open with Help still focused, so
  // F1 reports IDHELP again, and Escape closes the box as OK.
  script.Then([] { QueueKey(VK_TAB); }).Then([] { QueueKey(VK_SPACE); }).Then([] { QueueKey(VK_F1); }).Then([] {
    QueueKey(VK_ESCAPE);
  });
  EXPECT_EQ(MessageBoxA(hwndChild, "Text", "Caption", MB_OK | MB_HELP), IDOK);
  EXPECT_TRUE(script.Finished());
  // The Help button, then F1: each reaches the window named and, unanswered, its parent.
  using Helped = std::vector<std::pair<HWND, int>>;
  EXPECT_EQ(helped, (Helped{{hwndChild, IDHELP}, {m_hwndOwner, IDHELP}, {hwndChild, IDHELP}, {m_hwndOwner, IDHELP}}));
  // The handler holds a reference to the local list, so it must be removed before the test
  // returns.
  SetHandler(nullptr);
}

TEST_F(ModalTest, MessageBoxOwnedThroughAChildDisablesItsTopLevelWindow) {
  HWND hwndChild = MakeChild(m_hwndOwner, 10, 10, 40, 20, 5);
  SetFocus(hwndChild);
  bool bDisabled = false;
  HWND hwndBoxOwner = nullptr;
  RECT rcBox = {};
  std::string path = ::testing::TempDir() + "message_box.png";
  IdleScript script;
  // The state is gathered while the box is up, because the window no longer exists once
  // MessageBoxA returns. Enter goes last, as it closes the box.
  script.Then([&] {
    bDisabled = !IsWindowEnabled(m_hwndOwner);
    HWND hwndBox = FindWindow("#32770", "Error");
    hwndBoxOwner = GetWindow(hwndBox, GW_OWNER);
    GetWindowRect(hwndBox, &rcBox);
    EXPECT_TRUE(PxTestSaveScreenPng(nullptr, path.c_str()));
    QueueKey(VK_RETURN);
  });
  EXPECT_EQ(MessageBoxA(GetFocus(), "The file could not be opened because somebody else is using it right now.", "Error",
                        MB_OK | MB_ICONEXCLAMATION),
            IDOK);
  EXPECT_TRUE(bDisabled);
  EXPECT_EQ(hwndBoxOwner, m_hwndOwner);
  EXPECT_EQ(GetFocus(), hwndChild);
  // The text wraps rather than making a box wider than the screen.
  EXPECT_LE(rcBox.right - rcBox.left, kDialogScreenWidth * 3 / 4 + 40);
  // The width limit above is 640 * 3 / 4 + 40 = 520 pixels, so the long text has to add height
  // instead.
  EXPECT_GT(rcBox.bottom - rcBox.top, 60);
}

}  // namespace

namespace {

TEST_F(ModalTest, LastActivePopupOfAWindow) {
  // With no owned popup that has been active, a window is its own last active popup.
  EXPECT_EQ(GetLastActivePopup(m_hwndOwner), m_hwndOwner);
  HWND hwndPopup = CreateWindowEx(0, kClass, "owned", WS_POPUP | WS_VISIBLE, 5, 5, 20, 20, m_hwndOwner, nullptr, nullptr, nullptr);
  SetActiveWindow(hwndPopup);
  EXPECT_EQ(GetLastActivePopup(m_hwndOwner), hwndPopup);
  SetActiveWindow(MakePopup(50, 50, 10, 10));  // another window becomes active
  // Activating a window outside this owner's group does not change the answer.
  EXPECT_EQ(GetLastActivePopup(m_hwndOwner), hwndPopup);
  DestroyWindow(hwndPopup);
  // Once the popup is destroyed the owner must not hand out its dead handle and answers with
  // itself again; asking about the dead handle gives null.
  EXPECT_EQ(GetLastActivePopup(m_hwndOwner), m_hwndOwner);
  EXPECT_EQ(GetLastActivePopup(hwndPopup), nullptr);
}

}  // namespace
