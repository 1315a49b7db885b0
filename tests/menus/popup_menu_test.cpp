// TrackPopupMenu: the modal loop driven by injected mouse and keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/idle_script.h"
#include "../windows/window_test_support.h"

namespace {

// Opens pop-up menus with TrackPopupMenu, which runs a message loop of its own and returns when
// the menu has closed. Input therefore goes into IdleScript steps before Track() is called, and
// the steps run while the menu is up. Results are read from the return value, from the owner's
// message log, and from whether a window of class "#32768", the menu window, exists. The menu
// holds, by position, One, the grayed Two, a separator, the checked Three and the pop-up Sub.
void QueueClickAt(POINT pt, int nButton = PX_BUTTON_LEFT) { QueueClick(pt.x, pt.y, nButton); }

// Starts at 1 because 0 is what TrackPopupMenu returns with TPM_RETURNCMD when nothing was chosen.
constexpr UINT kOne = 1, kTwo = 2, kThree = 3, kInner = 4;

class PopupMenuTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The owner covers the whole screen, so a click beside the menu would land on it and be logged
    // if the menu let it through.
    m_hwndOwner = MakePopup(0, 0, kScreenWidth, kScreenHeight);
    SetFocus(m_hwndOwner);
    m_hMenu = CreatePopupMenu();
    m_hSub = CreatePopupMenu();
    AppendMenuA(m_hSub, MF_STRING, kInner, "&Inner");
    AppendMenuA(m_hMenu, MF_STRING, kOne, "&One\tCtrl+1");
    AppendMenuA(m_hMenu, MF_STRING | MF_GRAYED, kTwo, "&Two");
    AppendMenuA(m_hMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(m_hMenu, MF_STRING | MF_CHECKED, kThree, "T&hree");
    AppendMenuA(m_hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(m_hSub), "&Sub");
    PxRunUntilIdle();
    ClearLog();
  }
  void TearDown() override {
    // A tracked menu does not belong to its owner window, so it is destroyed here; m_hSub goes
    // with it as its sub-menu.
    DestroyMenu(m_hMenu);
    WindowTest::TearDown();
  }

  // Blocks until the menu closes. With TPM_RETURNCMD the result is the chosen id or 0; without it,
  // the result is just TRUE or FALSE.
  UINT Track(UINT flags = TPM_RETURNCMD) {
    return static_cast<UINT>(TrackPopupMenu(m_hMenu, flags, 40, 30, 0, m_hwndOwner, nullptr));
  }
  // Works only while hMenu is on the screen, so it is called from script steps and not while the
  // script is being built.
  static POINT CenterOf(HMENU hMenu, UINT nPos) {
    RECT rc = {};
    EXPECT_TRUE(GetMenuItemRect(nullptr, hMenu, nPos, &rc)) << "item " << nPos << " is not shown";
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }

  HWND m_hwndOwner = nullptr;
  HMENU m_hMenu = nullptr;
  HMENU m_hSub = nullptr;
};

TEST_F(PopupMenuTest, ClickReturnsTheChosenCommandAndEscapeReturnsZero) {
  {
    IdleScript script;
    script.Then([&] { QueueClickAt(CenterOf(m_hMenu, 3)); });
    EXPECT_EQ(Track(), kThree);
  }
  {
    IdleScript script;
    script.Then([] { QueueKey(VK_ESCAPE); });
    EXPECT_EQ(Track(), 0u);
  }
  // With TPM_RETURNCMD nothing is posted.
  PxRunUntilIdle();
  EXPECT_EQ(CountOf(m_hwndOwner, WM_COMMAND), 0);
  EXPECT_EQ(FindWindow("#32768", nullptr), nullptr);
}

TEST_F(PopupMenuTest, GrayedItemsCannotBeChosen) {
  IdleScript script;
  bool bStillOpen = false;
  // Neither click may close the menu; the third step can look for the window only because both
  // were ignored.
  script.Then([&] { QueueClickAt(CenterOf(m_hMenu, 1)); })
      .Then([&] { QueueClickAt(CenterOf(m_hMenu, 2)); })  // the separator
      .Then([&] {
        bStillOpen = FindWindow("#32768", nullptr) != nullptr;
        QueueKey(VK_DOWN);  // back onto the grayed item, where Enter does nothing
        QueueKey(VK_UP);
        QueueKey(VK_RETURN);
      })
      .Then([] { QueueKey(VK_ESCAPE); });
  EXPECT_EQ(Track(), 0u);
  EXPECT_TRUE(bStillOpen);
  EXPECT_TRUE(script.Finished());
}

TEST_F(PopupMenuTest, InitMenuPopupArrivesBeforeThePopupIsShownAndItsChangesCount) {
  // Starts as true so that the final check also fails if the handler was not called for this menu.
  bool bWindowExisted = true;
  SetHandler([&](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_INITMENUPOPUP && reinterpret_cast<HMENU>(wParam) == m_hMenu) {
      bWindowExisted = FindWindow("#32768", nullptr) != nullptr;
      // A command-UI update: the first item becomes unavailable before anything is drawn.
      EnableMenuItem(m_hMenu, 0, MF_BYPOSITION | MF_GRAYED);
    }
    // An empty optional leaves the message to its normal handling; the handler only watches and
    // changes the menu.
    return std::nullopt;
  });
  IdleScript script;
  script.Then([&] { QueueClickAt(CenterOf(m_hMenu, 0)); }).Then([] { QueueKey(VK_ESCAPE); });
  // The click lands on an item that was enabled when Track() was called. It chooses nothing
  // because the handler's change already counts, and Escape ends the loop.
  EXPECT_EQ(Track(), 0u);
  EXPECT_FALSE(bWindowExisted);
  std::vector<UINT> order;
  for (UINT m : MessagesOf(m_hwndOwner))
    if (m == WM_ENTERMENULOOP || m == WM_INITMENU || m == WM_INITMENUPOPUP || m == WM_UNINITMENUPOPUP || m == WM_EXITMENULOOP)
      order.push_back(m);
  EXPECT_EQ(order, (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_UNINITMENUPOPUP, WM_EXITMENULOOP}));
  LoggedMessage init = FirstOf(m_hwndOwner, WM_INITMENUPOPUP);
  // The low word is the position, 0 for the tracked menu itself, and the high word FALSE says that
  // it is not a window's system menu.
  EXPECT_EQ(init.lParam, MAKELPARAM(0, FALSE));
}

TEST_F(PopupMenuTest, WithoutReturnCmdTheCommandIsPostedAfterTheLoop) {
  // -1 cannot come from CountOf, so a step that did not run is told apart from a count of 0.
  int nCommandsDuringLoop = -1;
  IdleScript script;
  script.Then([&] { QueueClickAt(CenterOf(m_hMenu, 0), PX_BUTTON_RIGHT); })  // no TPM_RIGHTBUTTON: ignored
      .Then([&] {
        nCommandsDuringLoop = CountOf(m_hwndOwner, WM_COMMAND);
        QueueClickAt(CenterOf(m_hMenu, 0));
      });
  EXPECT_EQ(Track(TPM_LEFTALIGN), TRUE);
  EXPECT_EQ(nCommandsDuringLoop, 0);
  // Still 0 after Track() has returned: the command is posted, not sent, and arrives with the next
  // pump.
  EXPECT_EQ(CountOf(m_hwndOwner, WM_COMMAND), 0);
  PxRunUntilIdle();
  LoggedMessage cmd = FirstOf(m_hwndOwner, WM_COMMAND);
  EXPECT_EQ(cmd.wParam, MAKEWPARAM(kOne, 0));
  EXPECT_EQ(cmd.lParam, 0);
}

TEST_F(PopupMenuTest, ClickOutsideDismissesAndIsConsumed) {
  IdleScript script;
  script.Then([] { QueueClick(300, 220); });
  EXPECT_EQ(Track(), 0u);
  // Pumping gives a click that was passed on to the owner the chance to appear in the log before
  // the counts are checked.
  PxRunUntilIdle();
  EXPECT_EQ(CountOf(m_hwndOwner, WM_LBUTTONDOWN), 0);
  EXPECT_EQ(CountOf(m_hwndOwner, WM_LBUTTONUP), 0);
}

TEST_F(PopupMenuTest, SubMenusOpenUnderTheMouse) {
  IdleScript script;
  script.Then([&] {
          POINT pt = CenterOf(m_hMenu, 4);
          PxTestMouseMove(pt.x, pt.y);
        })
      .Then([&] { QueueClickAt(CenterOf(m_hSub, 0)); });
  EXPECT_EQ(Track(TPM_RETURNCMD | TPM_RIGHTBUTTON), kInner);
}

struct KeyScript {
  const char* name;
  std::vector<int> keys;
  UINT expected;
};

TEST_F(PopupMenuTest, KeyboardNavigation) {
  // Nothing is selected at first. Down goes to One, then to the grayed Two, which can be selected
  // but not chosen, then past the separator to Three. Up from no selection lands on Sub, and Right
  // opens it with Inner selected. Leaving the sub-menu returns to Sub, from where Up reaches Three
  // and Down wraps to One.
  const KeyScript scripts[] = {
      {"down skips the separator", {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, kThree},
      {"up wraps to the last item and right opens it", {VK_UP, VK_RIGHT, VK_RETURN}, kInner},
      {"left closes the sub-menu", {VK_UP, VK_RIGHT, VK_LEFT, VK_UP, VK_RETURN}, kThree},
      {"mnemonic chooses", {'H'}, kThree},
      {"mnemonic of a pop-up opens it", {'S', 'I'}, kInner},
      {"mnemonic of a grayed item does nothing", {'T', VK_ESCAPE}, 0},
      {"escape in a sub-menu closes only it", {VK_UP, VK_RIGHT, VK_ESCAPE, VK_DOWN, VK_RETURN}, kOne},
      {"alt ends the menu", {VK_MENU}, 0},
  };
  for (const KeyScript& s : scripts) {
    IdleScript script;
    for (int vk : s.keys) script.Then([vk] { QueueKey(vk); });
    EXPECT_EQ(Track(), s.expected) << s.name;
  }
}

TEST_F(PopupMenuTest, MenuSelectFollowsTheSelection) {
  IdleScript script;
  script.Then([] { QueueKey(VK_DOWN); }).Then([] { QueueKey(VK_ESCAPE); });
  Track();
  std::vector<LoggedMessage> selects;
  for (const LoggedMessage& m : Log())
    if (m.hwnd == m_hwndOwner && m.message == WM_MENUSELECT) selects.push_back(m);
  // One message for the item that Down selected and one for the closing; a repeated notice would
  // break the count.
  ASSERT_EQ(selects.size(), 2u);
  EXPECT_EQ(LOWORD(selects[0].wParam), kOne);
  EXPECT_TRUE(HIWORD(selects[0].wParam) & MF_HILITE);
  EXPECT_EQ(reinterpret_cast<HMENU>(selects[0].lParam), m_hMenu);
  EXPECT_EQ(selects[1].wParam, MAKEWPARAM(0, 0xFFFF));  // the menu closed
}

TEST_F(PopupMenuTest, PopupIsKeptOnScreen) {
  IdleScript script;
  RECT rcPopup = {};
  script.Then([&] {
    // Measured inside the step, since the pop-up window is gone once TrackPopupMenu returns.
    GetWindowRect(FindWindow("#32768", nullptr), &rcPopup);
    QueueKey(VK_ESCAPE);
  });
  // Five pixels from the bottom right corner there is no room for the menu, so it has to be moved
  // back.
  TrackPopupMenu(m_hMenu, TPM_RETURNCMD, kScreenWidth - 5, kScreenHeight - 5, 0, m_hwndOwner, nullptr);
  EXPECT_LE(rcPopup.right, kScreenWidth);
  EXPECT_LE(rcPopup.bottom, kScreenHeight);
  EXPECT_GE(rcPopup.left, 0);
  // An rcPopup left at zeros would pass the checks above. A real width also shows that the menu
  // was moved and not cut down to the 5 pixels available.
  EXPECT_GT(rcPopup.right - rcPopup.left, 40);
}

}  // namespace

namespace {

TEST_F(PopupMenuTest, AlignmentFlagsPlaceThePopupAroundThePoint) {
  struct Case {
    UINT flags;
    bool bRightAtX, bBottomAtY, bCentered;
  };
  // For the point (160, 120), right and bottom alignment means rc.right is 160 and rc.bottom is
  // 120, so the menu lies up and to the left of it.
  const Case cases[] = {{TPM_LEFTALIGN | TPM_TOPALIGN, false, false, false},
                        {TPM_RIGHTALIGN | TPM_BOTTOMALIGN, true, true, false},
                        {TPM_CENTERALIGN | TPM_VCENTERALIGN, false, false, true}};
  const POINT pt = {160, 120};
  for (const Case& c : cases) {
    RECT rc = {};
    IdleScript script;
    script.Then([&] {
      GetWindowRect(FindWindow("#32768", nullptr), &rc);
      QueueKey(VK_ESCAPE);
    });
    TrackPopupMenu(m_hMenu, c.flags | TPM_RETURNCMD, pt.x, pt.y, 0, m_hwndOwner, nullptr);
    if (c.bCentered) {
      // Halving an odd size drops half a pixel, hence the tolerance of 1.
      EXPECT_NEAR((rc.left + rc.right) / 2, pt.x, 1);
      EXPECT_NEAR((rc.top + rc.bottom) / 2, pt.y, 1);
    } else {
      EXPECT_EQ(c.bRightAtX ? rc.right : rc.left, pt.x);
      EXPECT_EQ(c.bBottomAtY ? rc.bottom : rc.top, pt.y);
    }
  }
}

TEST_F(PopupMenuTest, EndMenuClosesTheLoopFromInside) {
  // With no menu open there is nothing to end, and the call says so.
  EXPECT_FALSE(EndMenu());
  // WM_ENTERIDLE goes to the owner when the menu loop runs out of messages, so EndMenu is called
  // from within the loop and no script is needed to close the menu.
  SetHandler([](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_ENTERIDLE) EndMenu();  // e.g. a timer of the program deciding to close it
    return std::nullopt;
  });
  EXPECT_EQ(Track(), 0u);
  EXPECT_EQ(FindWindow("#32768", nullptr), nullptr);
}

}  // namespace
