// Menu bars in the frame, their mouse and keyboard loops, and accelerator tables.
#include <gtest/gtest.h>

#include <string>

#include "../common/idle_script.h"
#include "../windows/window_test_support.h"
#include "menu_resources.h"

namespace {

// Drives a frame's menu bar with queued mouse and key input, and accelerator tables with direct
// calls. Each test starts from a focused frame that holds the IDM_MAIN menu, pumped until idle and
// with its message log emptied, so Command() reports what the test itself caused. The menu's modal
// loop runs inside PxRunUntilIdle, so a test first puts the steps for the open menu into an
// IdleScript, then queues the input that opens it, and pumps last. AcceleratorTest reuses the same
// frame but hands built messages and a chosen keyboard state straight to TranslateAcceleratorA.
void QueueClickAt(POINT pt, int nButton = PX_BUTTON_LEFT) { QueueClick(pt.x, pt.y, nButton); }

class MenuBarTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    m_hMenu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDM_MAIN));
    ASSERT_NE(m_hMenu, nullptr);
    // The frame owns m_hMenu from here on and destroys it with itself, which is why the fixture
    // has no DestroyMenu of its own.
    m_hwnd = CreateWindowEx(0, kClass, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 280, 200, nullptr, m_hMenu,
                            nullptr, nullptr);
    ASSERT_NE(m_hwnd, nullptr);
    SetFocus(m_hwnd);
    // Creation and focus messages have to be drained before ClearLog, or they would turn up in the
    // counts a test makes later.
    PxRunUntilIdle();
    ClearLog();
  }

  // Takes the frame for an item of the bar and a null window for an item of an open pop-up; the
  // result is in screen coordinates, ready for QueueClickAt. If the item has no rectangle the test
  // is marked failed and the point is (0, 0).
  static POINT CenterOf(HWND hwnd, HMENU hMenu, UINT nPos) {
    RECT rc = {};
    EXPECT_TRUE(GetMenuItemRect(hwnd, hMenu, nPos, &rc));
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }
  // Gives the wParam of the first WM_COMMAND since the last ClearLog, so a test that makes two
  // choices has to clear in between. An empty optional means no command arrived, which a plain 0
  // could not tell apart from a command with id 0.
  std::optional<WPARAM> Command() const {
    if (CountOf(m_hwnd, WM_COMMAND) == 0) return std::nullopt;
    return FirstOf(m_hwnd, WM_COMMAND).wParam;
  }

  HMENU m_hMenu = nullptr;
  HWND m_hwnd = nullptr;
};

TEST_F(MenuBarTest, TheBarIsPartOfTheFrame) {
  EXPECT_EQ(GetMenu(m_hwnd), m_hMenu);
  RECT rcWindow, rcClient;
  GetWindowRect(m_hwnd, &rcWindow);
  GetClientRect(m_hwnd, &rcClient);
  // AdjustWindowRect grows the client rectangle outward, with TRUE adding one menu row. Its origin
  // differs from the window's, so heights are compared instead of edges.
  RECT rcExpected = rcClient;
  AdjustWindowRect(&rcExpected, WS_OVERLAPPEDWINDOW, TRUE);
  EXPECT_EQ(rcExpected.bottom - rcExpected.top, rcWindow.bottom - rcWindow.top);

  // SetMenu changes the client area at once, and child windows have no bar.
  ASSERT_TRUE(SetMenu(m_hwnd, nullptr));
  RECT rcNoMenu;
  GetClientRect(m_hwnd, &rcNoMenu);
  // Client rectangles start at 0, so bottom is the height: taking the bar away must give exactly
  // its one row back.
  EXPECT_EQ(rcNoMenu.bottom - rcClient.bottom, GetSystemMetrics(SM_CYMENU));
  ASSERT_TRUE(SetMenu(m_hwnd, m_hMenu));
  HWND hwndChild = MakeChild(m_hwnd, 0, 0, 10, 10, 5);
  // A child window keeps a control id where a frame keeps its menu, so there is no place for a
  // bar.
  EXPECT_FALSE(SetMenu(hwndChild, m_hMenu));
  EXPECT_EQ(GetMenu(hwndChild), nullptr);

  POINT pt = CenterOf(m_hwnd, m_hMenu, 0);
  EXPECT_EQ(SendMessage(m_hwnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), HTMENU);
}

// Answering WM_CREATE with -1 makes CreateWindowEx destroy the half-made window and return null.
LRESULT CALLBACK RefusingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return message == WM_CREATE ? -1 : DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(MenuBarTest, TheBarGoesWithItsWindowAndClassMenusAreLoaded) {
  // Fetched while the bar is still alive; afterwards there is no menu left to ask for its
  // sub-menu.
  HMENU hFile = GetSubMenu(m_hMenu, 0);
  ASSERT_TRUE(DestroyWindow(m_hwnd));
  EXPECT_FALSE(IsMenu(m_hMenu));
  EXPECT_FALSE(IsMenu(hFile));

  // A window of a class that names a menu shows it when it is given none; children never do.
  WNDCLASS wc = {};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "PxTestClassMenu";
  wc.lpszMenuName = MAKEINTRESOURCEA(IDM_MAIN);
  ASSERT_TRUE(RegisterClass(&wc));
  HWND hwndFrame = CreateWindowEx(0, wc.lpszClassName, "Frame", WS_OVERLAPPEDWINDOW, 0, 0, 200, 120, nullptr, nullptr,
                                  nullptr, nullptr);
  HMENU hClassMenu = GetMenu(hwndFrame);
  ASSERT_TRUE(IsMenu(hClassMenu));
  EXPECT_EQ(GetMenuItemCount(hClassMenu), 3);
  RECT rcClient;
  GetClientRect(hwndFrame, &rcClient);
  // 120 is the height asked for at creation. If the class menu were attached later without
  // recomputing the frame, the client area would be one menu row too tall and this sum would
  // exceed 120.
  RECT rcExpected = rcClient;
  AdjustWindowRect(&rcExpected, WS_OVERLAPPEDWINDOW, TRUE);
  EXPECT_EQ(rcExpected.bottom - rcExpected.top, 120) << "the class menu is in the frame from the start";
  // With WS_CHILD the menu argument is read as the control id, hence the 7 cast to HMENU, and the
  // class menu is left out.
  HWND hwndChild = CreateWindowEx(0, wc.lpszClassName, "", WS_CHILD, 0, 0, 10, 10, hwndFrame,
                                  reinterpret_cast<HMENU>(static_cast<intptr_t>(7)), nullptr, nullptr);
  EXPECT_EQ(GetMenu(hwndChild), nullptr);
  EXPECT_EQ(GetDlgCtrlID(hwndChild), 7);
  // An empty menu is enough to show that a menu passed in takes precedence over the one the class
  // names.
  HMENU hOwn = CreateMenu();
  HWND hwndOwn = CreateWindowEx(0, wc.lpszClassName, "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 120, nullptr, hOwn, nullptr, nullptr);
  EXPECT_EQ(GetMenu(hwndOwn), hOwn);

  // A creation that fails leaves the caller's menu to the caller.
  WNDCLASS wcRefusing = {};
  wcRefusing.lpfnWndProc = RefusingProc;
  wcRefusing.lpszClassName = "PxTestRefusing";
  ASSERT_TRUE(RegisterClass(&wcRefusing));
  // hOwn is still the bar of hwndOwn here, so a failed creation that destroyed it would also pull
  // the menu from under a living window.
  EXPECT_EQ(CreateWindowEx(0, wcRefusing.lpszClassName, "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 80, nullptr, hOwn, nullptr,
                           nullptr),
            nullptr);
  EXPECT_TRUE(IsMenu(hOwn));
  UnregisterClass(wcRefusing.lpszClassName, nullptr);

  // A bar taken off before the window goes survives it.
  ASSERT_TRUE(SetMenu(hwndOwn, nullptr));
  DestroyWindow(hwndOwn);
  EXPECT_TRUE(IsMenu(hOwn));
  // Detached from hwndOwn, the menu belongs to no window, so the test has to destroy it.
  DestroyMenu(hOwn);
  DestroyWindow(hwndFrame);
  EXPECT_FALSE(IsMenu(hClassMenu));
  // A class can be unregistered only when none of its windows are left, so this comes after both
  // frames are gone, the child going with hwndFrame.
  UnregisterClass(wc.lpszClassName, nullptr);
}

TEST_F(MenuBarTest, AnAltPressDoesNotOutliveItsSession) {
  PxTestKeyDown(VK_MENU);  // Alt down, and the session ends before it comes up
  PxRunUntilIdle();
  ASSERT_EQ(CountOf(m_hwnd, WM_SYSKEYDOWN), 1);
  // m_hwnd and m_hMenu belong to the session that ends here, so the rest of the test works on a
  // frame of its own.
  PxTestEndSession();
  ASSERT_TRUE(PxTestBeginSession(kScreenWidth, kScreenHeight, 32));
  HWND hwnd = CreateWindowEx(0, kClass, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 280, 200, nullptr,
                             LoadMenuA(nullptr, MAKEINTRESOURCEA(IDM_MAIN)), nullptr, nullptr);
  PxRunUntilIdle();
  ClearLog();
  // This release has no matching press in the new session. If the earlier Alt press were still
  // remembered, the pair would look like a lone Alt tap and enter the menu loop.
  SendMessage(hwnd, WM_SYSKEYUP, VK_MENU, static_cast<LPARAM>(0xC0000001u));
  PxRunUntilIdle();
  EXPECT_EQ(CountOf(hwnd, WM_ENTERMENULOOP), 0);
}

TEST_F(MenuBarTest, ItemsWrapToMoreRowsWhenTheWindowIsNarrow) {
  RECT rcWide;
  GetClientRect(m_hwnd, &rcWide);
  // Only the width shrinks, from 280 to 70. The height stays 200, so whatever the client area
  // loses went to extra menu rows.
  SetWindowPos(m_hwnd, nullptr, 0, 0, 70, 200, SWP_NOMOVE | SWP_NOZORDER);
  RECT rcNarrow;
  GetClientRect(m_hwnd, &rcNarrow);
  RECT rcFirst, rcLast;
  ASSERT_TRUE(GetMenuItemRect(m_hwnd, m_hMenu, 0, &rcFirst));
  ASSERT_TRUE(GetMenuItemRect(m_hwnd, m_hMenu, 2, &rcLast));
  // Rows are counted from the tops of the first and last items: a difference of two SM_CYMENU
  // gives 2 + 1 = 3 rows, and items side by side give 1.
  int nRows = (rcLast.top - rcFirst.top) / GetSystemMetrics(SM_CYMENU) + 1;
  EXPECT_GT(nRows, 1);
  EXPECT_EQ(rcNarrow.bottom, rcWide.bottom - (nRows - 1) * GetSystemMetrics(SM_CYMENU));
}

TEST_F(MenuBarTest, ClickOnTheBarOpensThePopupAndAnItemIsCommanded) {
  HMENU hFile = GetSubMenu(m_hMenu, 0);
  IdleScript script;
  // The item's rectangle exists only while the pop-up is open, so it is looked up inside the step
  // and not when the script is built.
  script.Then([&] { QueueClickAt(CenterOf(nullptr, hFile, 1)); });
  QueueClickAt(CenterOf(m_hwnd, m_hMenu, 0));
  PxRunUntilIdle();
  EXPECT_TRUE(script.Finished());
  LoggedMessage init = FirstOf(m_hwnd, WM_INITMENUPOPUP);
  EXPECT_EQ(reinterpret_cast<HMENU>(init.wParam), hFile);
  // The high word is 0 for a choice from a menu; the accelerator tests below expect 1 there.
  EXPECT_EQ(Command(), MAKEWPARAM(ID_OPEN, 0));
}

TEST_F(MenuBarTest, CommandItemsOnTheBarAndHoverSwitching) {
  HMENU hEdit = GetSubMenu(m_hMenu, 1);
  IdleScript script;
  script.Then([&] {
          // No click here: the loop itself has to close "File" and open "Edit". Otherwise the next
          // step finds no rectangle for hEdit's item.
          POINT pt = CenterOf(m_hwnd, m_hMenu, 1);  // hovering "Edit" while "File" is open
          PxTestMouseMove(pt.x, pt.y);
        })
      .Then([&] { QueueClickAt(CenterOf(nullptr, hEdit, 1)); });
  QueueClickAt(CenterOf(m_hwnd, m_hMenu, 0));
  PxRunUntilIdle();
  EXPECT_EQ(Command(), MAKEWPARAM(ID_COPY, 0));

  // Without this, Command() would still report ID_COPY from the first half.
  ClearLog();
  QueueClickAt(CenterOf(m_hwnd, m_hMenu, 2));  // "About" has no pop-up
  PxRunUntilIdle();
  EXPECT_EQ(Command(), MAKEWPARAM(ID_ABOUT, 0));
}

TEST_F(MenuBarTest, KeyboardReachesTheBar) {
  struct Case {
    const char* name;
    std::vector<int> start;  // keys that enter the menu (Alt held for the letter)
    std::vector<int> script;
    std::optional<WPARAM> command;
  };
  // The expected ids rest on a pop-up opened by key having its first item selected. Alt+F then
  // Down reaches position 1, which is ID_OPEN. Alt alone selects "File", Right moves to "Edit",
  // and Down opens it on its first item, ID_CUT. "About" has no pop-up, so Return on it commands
  // ID_ABOUT directly.
  const Case cases[] = {
      {"alt+letter opens that pop-up", {VK_MENU, 'F'}, {VK_DOWN, VK_RETURN}, MAKEWPARAM(ID_OPEN, 0)},
      {"alt alone selects the bar", {VK_MENU}, {VK_RIGHT, VK_DOWN, VK_RETURN}, MAKEWPARAM(ID_CUT, 0)},
      {"f10 and a bar mnemonic", {VK_F10}, {'A'}, MAKEWPARAM(ID_ABOUT, 0)},
      {"left from the first pop-up wraps to the last bar item", {VK_MENU, 'F'}, {VK_LEFT, VK_RETURN}, MAKEWPARAM(ID_ABOUT, 0)},
      {"escape twice leaves the menu", {VK_MENU, 'E'}, {VK_ESCAPE, VK_ESCAPE}, std::nullopt},
  };
  for (const Case& c : cases) {
    ClearLog();
    IdleScript script;
    // One key per step, so the loop has dealt with a key before the next is queued.
    for (int vk : c.script) script.Then([vk] { QueueKey(vk); });
    // Alt must stay down around the letter to make it a bar mnemonic. In the one-key cases
    // QueueKey handles the whole press, and for Alt it is a press with nothing in between that
    // selects the bar.
    if (c.start.size() == 2) {
      PxTestKeyDown(c.start[0]);
      QueueKey(c.start[1]);
      PxTestKeyUp(c.start[0]);
    } else {
      QueueKey(c.start[0]);
    }
    PxRunUntilIdle();
    EXPECT_TRUE(script.Finished()) << c.name;
    EXPECT_EQ(Command(), c.command) << c.name;
  }
}

TEST_F(MenuBarTest, ScreenshotOfAnOpenPopup) {
  HMENU hEdit = GetSubMenu(m_hMenu, 1);
  std::string path = ::testing::TempDir() + "menu_bar.png";
  IdleScript script;
  script.Then([] { QueueKey(VK_DOWN); })
      .Then([] { QueueKey(VK_DOWN); })
      .Then([] { QueueKey(VK_RIGHT); })
      .Then([&] {
        // The selected item is drawn in the highlight color, the bar item too.
        RECT rc;
        ASSERT_TRUE(GetMenuItemRect(nullptr, hEdit, 2, &rc));
        // Sampled just inside the corner to hit the item's background and not its label.
        EXPECT_EQ(PxTestScreenPixel(rc.left + 2, rc.top + 2), GetSysColor(COLOR_HIGHLIGHT));
        ASSERT_TRUE(GetMenuItemRect(m_hwnd, m_hMenu, 1, &rc));
        EXPECT_EQ(PxTestScreenPixel(rc.left + 1, rc.top + 1), GetSysColor(COLOR_HIGHLIGHT));
        EXPECT_TRUE(PxTestSaveScreenPng(nullptr, path.c_str()));
        // Three Escapes in three steps unwind three levels: the sub-menu, the "Edit" pop-up and
        // the bar.
        QueueKey(VK_ESCAPE);
      })
      .Then([] { QueueKey(VK_ESCAPE); })
      .Then([] { QueueKey(VK_ESCAPE); });
  // Alt+E opens "Edit" on item 0, the two Downs reach item 2, and Right opens its sub-menu while
  // item 2 and the bar item stay selected.
  PxTestKeyDown(VK_MENU);
  QueueKey('E');
  PxTestKeyUp(VK_MENU);
  PxRunUntilIdle();
  EXPECT_TRUE(script.Finished());
  EXPECT_FALSE(Command());
}

// Keeps the frame of MenuBarTest because translation looks at the window's menu: the command of a
// grayed item is swallowed.
class AcceleratorTest : public MenuBarTest {
 protected:
  // The key state is rebuilt from zeros on each call, so a modifier held in one case cannot leak
  // into the next. 0x80 is the bit that marks a key as down. Returns nonzero when the message was
  // used up as an accelerator, whether or not a command followed.
  int Translate(UINT message, WPARAM wParam, std::initializer_list<int> held = {}) {
    BYTE keys[256] = {};
    for (int vk : held) keys[vk] = 0x80;
    SetKeyboardState(keys);
    MSG msg = {m_hwnd, message, wParam, 0, 0, {}};
    return TranslateAcceleratorA(m_hwnd, m_hAccel, &msg);
  }
  // Loaded as the fixture object is constructed, before SetUp runs; KeysBecomeCommands checks it
  // for null first.
  HACCEL m_hAccel = LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(IDR_ACCEL));
};

TEST_F(AcceleratorTest, KeysBecomeCommands) {
  ASSERT_NE(m_hAccel, nullptr);
  struct Case {
    UINT message;
    WPARAM key;
    std::initializer_list<int> held;
    int translated;
    std::optional<WPARAM> command;
  };
  // "translated" and "command" are separate because Ctrl+S is consumed (1) yet sends nothing.
  // Modifiers must match exactly, so Ctrl+Shift+O is not Ctrl+O. Character entries respect case,
  // so 'z' matches and 'Z' does not. The control character for "^X" is 'X' minus 0x40: 0x58 - 0x40
  // = 0x18.
  const Case cases[] = {
      {WM_KEYDOWN, 'O', {VK_CONTROL}, 1, MAKEWPARAM(ID_OPEN, 1)},
      {WM_KEYDOWN, 'O', {}, 0, std::nullopt},
      {WM_KEYDOWN, 'O', {VK_CONTROL, VK_SHIFT}, 0, std::nullopt},
      {WM_KEYDOWN, 'S', {VK_CONTROL}, 1, std::nullopt},  // its menu item is grayed
      {WM_KEYDOWN, VK_F1, {}, 1, MAKEWPARAM(ID_ABOUT, 1)},
      {WM_CHAR, 0x18, {}, 1, MAKEWPARAM(ID_CUT, 1)},     // "^X"
      {WM_CHAR, 'z', {}, 1, MAKEWPARAM(ID_ZOOM_IN, 1)},
      {WM_CHAR, 'Z', {}, 0, std::nullopt},
      {WM_KEYUP, 'O', {VK_CONTROL}, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    ClearLog();
    EXPECT_EQ(Translate(c.message, c.key, c.held), c.translated) << "key " << c.key;
    EXPECT_EQ(Command(), c.command) << "key " << c.key;
  }
}

TEST_F(AcceleratorTest, TablesInMemoryAndBadHandles) {
  ACCEL entries[] = {{FVIRTKEY | FALT, 'Q', 7}, {0, 'q', 8}};
  HACCEL h = CreateAcceleratorTableA(entries, 2);
  ASSERT_NE(h, nullptr);
  // A null destination asks for the number of entries; with a buffer the result is the number
  // copied, here limited to the 1 that fits.
  EXPECT_EQ(CopyAcceleratorTableA(h, nullptr, 0), 2);
  ACCEL copy[1] = {};
  EXPECT_EQ(CopyAcceleratorTableA(h, copy, 1), 1);
  EXPECT_EQ(copy[0].cmd, 7);
  EXPECT_EQ(CopyAcceleratorTableA(h, copy, -3), 0);
  // Built by hand because Translate() is tied to m_hAccel. The FALT entry matches through VK_MENU
  // in the keyboard state, since the message's lParam is 0.
  MSG msg = {m_hwnd, WM_SYSKEYDOWN, 'Q', 0, 0, {}};
  BYTE keys[256] = {};
  keys[VK_MENU] = 0x80;
  SetKeyboardState(keys);
  EXPECT_EQ(TranslateAcceleratorA(m_hwnd, h, &msg), 1);
  EXPECT_EQ(Command(), MAKEWPARAM(7, 1));
  ASSERT_TRUE(DestroyAcceleratorTable(h));
  // A destroyed table, like a null message below, must yield "not translated" so that a message
  // loop can carry on.
  EXPECT_EQ(TranslateAcceleratorA(m_hwnd, h, &msg), 0);
  EXPECT_FALSE(DestroyAcceleratorTable(h));
  EXPECT_EQ(TranslateAcceleratorA(m_hwnd, m_hAccel, nullptr), 0);
  EXPECT_EQ(CreateAcceleratorTableA(entries, -1), nullptr);
  EXPECT_EQ(LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(12345)), nullptr);
}

}  // namespace
