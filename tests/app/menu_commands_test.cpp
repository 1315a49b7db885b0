// Pop-up menus whose items the window's command-UI handlers update, at every depth, chosen
// with an injected click; and the update of one window as its own item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/menu_commands.h"
#include "platform/framework/afxwin.h"
#include "platform/framework/menus/menu.h"
#include "platform/windows/test_api.h"
#include "tests/common/idle_script.h"

namespace {

// ID_LEFT_ALONE has no entry in the message map below, which makes it the control item whose state
// must stay as loaded.
constexpr UINT ID_OPEN = 401, ID_DELETE = 402, ID_CHECK = 403, ID_RENAME = 404, ID_LEFT_ALONE = 406, ID_SELF = 405;
constexpr int IDM_CONTEXT = 300, IDM_NO_POPUP = 301, IDM_MISSING = 399;

// The window under test doubles as a recorder: command handlers append a word to m_log, and update
// handlers note the menu they were called for before changing the item.
class CMenuTarget : public CWnd {
 public:
  std::vector<std::string> m_log;
  std::vector<HMENU> m_updatedMenus;  // the menu of each item update, in order

  void OnOpen() { m_log.push_back("open"); }
  void OnDelete() { m_log.push_back("delete"); }
  void OnUpdateDelete(CCmdUI* pCmdUI) {
    Updated(pCmdUI);
    pCmdUI->Enable(FALSE);
  }
  void OnUpdateCheck(CCmdUI* pCmdUI) {
    Updated(pCmdUI);
    pCmdUI->SetCheck(1);
  }
  void OnUpdateRename(CCmdUI* pCmdUI) {
    Updated(pCmdUI);
    pCmdUI->SetText("Renamed");
  }
  // Serves the case where the window is its own command item, so Enable and SetText act on the
  // window and not on a menu entry.
  void OnUpdateSelf(CCmdUI* pCmdUI) {
    Updated(pCmdUI);
    pCmdUI->Enable(FALSE);
    pCmdUI->SetText("Updated");
  }
  DECLARE_MESSAGE_MAP()

 private:
  // A null entry means the update did not concern a menu item; CmdUpdateActsOnTheWindowItself
  // relies on that to tell the two kinds of update apart.
  void Updated(CCmdUI* pCmdUI) { m_updatedMenus.push_back(pCmdUI->m_pMenu ? pCmdUI->m_pMenu->m_hMenu : nullptr); }
};
// ID_OPEN has a command handler but no update handler, while ID_CHECK, ID_RENAME and ID_SELF have
// only update handlers. The tests use this split to see items both with and without an update.
BEGIN_MESSAGE_MAP(CMenuTarget, CWnd)
  ON_COMMAND(ID_OPEN, &CMenuTarget::OnOpen)
  ON_COMMAND(ID_DELETE, &CMenuTarget::OnDelete)
  ON_UPDATE_COMMAND_UI(ID_DELETE, &CMenuTarget::OnUpdateDelete)
  ON_UPDATE_COMMAND_UI(ID_CHECK, &CMenuTarget::OnUpdateCheck)
  ON_UPDATE_COMMAND_UI(ID_RENAME, &CMenuTarget::OnUpdateRename)
  ON_UPDATE_COMMAND_UI(ID_SELF, &CMenuTarget::OnUpdateSelf)
END_MESSAGE_MAP()

class MenuCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(PxTestBeginSession(320, 240, 32));
    ASSERT_TRUE(m_target.CreateEx(0, nullptr, "target", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr, nullptr));
    PxRunUntilIdle();
  }
  void TearDown() override {
    // The window goes first, while its session still exists. The temporary wrappers, such as the
    // CMenu objects returned by GetSubMenu, are freed next, and the session ends last.
    m_target.DestroyWindow();
    AfxDeleteTempObjects();
    PxTestEndSession();
  }
  // The buffer starts zeroed, so an ID that is not in the menu gives an empty string; text past 63
  // characters is cut.
  static std::string ItemText(HMENU hMenu, UINT nID) {
    char text[64] = {};
    ::GetMenuStringA(hMenu, nID, text, sizeof text, MF_BYCOMMAND);
    return text;
  }

  CMenuTarget m_target;
};

TEST_F(MenuCommandsTest, TrackMenuUpdatesEveryDepthAndSendsTheClickedCommand) {
  PxTestMouseMove(60, 50);
  PxRunUntilIdle();
  // These are filled in by the script while the menu is up and checked only after TrackMenu
  // returns.
  UINT nDeleteState = 0, nCheckState = 0, nLeftAloneState = 0;
  std::string strRenamed;
  IdleScript script;
  script.Then([&] {
    // All updates have run by the first idle moment of the menu loop. Each of the three menus
    // holds one item with an update handler, and parents come before children, so entries 0, 1 and
    // 2 are the top, middle and deepest menus.
    ASSERT_EQ(m_target.m_updatedMenus.size(), 3u);
    const HMENU hTop = m_target.m_updatedMenus[0], hMore = m_target.m_updatedMenus[1],
                hDeeper = m_target.m_updatedMenus[2];
    EXPECT_TRUE(hTop != hMore && hMore != hDeeper);
    nDeleteState = ::GetMenuState(hTop, ID_DELETE, MF_BYCOMMAND);
    nCheckState = ::GetMenuState(hMore, ID_CHECK, MF_BYCOMMAND);
    nLeftAloneState = ::GetMenuState(hDeeper, ID_LEFT_ALONE, MF_BYCOMMAND);
    strRenamed = ItemText(hDeeper, ID_RENAME);
    // Open the pop-ups down to the deepest one, to see every updated item.
    for (int nKey : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RIGHT}) QueueKey(nKey);
  });
  script.Then([&] {
    if (const char* pszShots = std::getenv("PELLIX_SCREENSHOT_DIR")) {
      PxTestSaveScreenPng(nullptr, (std::string(pszShots) + "/track_menu.png").c_str());
    }
    // The pop-up opened at the cursor; click its first item.
    RECT rcItemScreen = {};
    // A null window suits a pop-up menu, and the rectangle comes back in screen coordinates, which
    // is also what the comparison with the cursor position (60, 50) needs.
    ASSERT_TRUE(::GetMenuItemRect(nullptr, m_target.m_updatedMenus[0], 0, &rcItemScreen));
    EXPECT_TRUE(rcItemScreen.left >= 60 && rcItemScreen.top >= 50);
    QueueClick((rcItemScreen.left + rcItemScreen.right) / 2, (rcItemScreen.top + rcItemScreen.bottom) / 2);
  });
  // TrackMenu blocks until the menu closes, so both script steps must be queued beforehand. The
  // argument is 0x1012C, whose low word 0x12C is 300, IDM_CONTEXT.
  TrackMenu(&m_target, 0x10000 | IDM_CONTEXT);  // only the low 16 bits name the menu
  PxRunUntilIdle();
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(nDeleteState & MF_GRAYED);
  EXPECT_TRUE(nCheckState & MF_CHECKED);
  EXPECT_TRUE(nLeftAloneState & MF_GRAYED);  // no handler: as the resource has it
  EXPECT_EQ(strRenamed, "Renamed");
  // Exactly one entry shows that walking through the pop-ups by keyboard sent no command of its
  // own.
  EXPECT_EQ(m_target.m_log, std::vector<std::string>{"open"});
}

TEST_F(MenuCommandsTest, TrackMenuShowsNothingWithoutTheMenuOrItsPopup) {
  IdleScript script;
  // This step would run only if something went idle inside TrackMenu, so reaching it is the
  // failure.
  script.Then([] { ADD_FAILURE() << "a menu loop ran"; });
  for (int nID : {IDM_MISSING, IDM_NO_POPUP}) {
    TrackMenu(&m_target, nID);
    // "#32768" is the system window class of pop-up menus, so finding none means no menu is left
    // on screen.
    EXPECT_EQ(::FindWindowA("#32768", nullptr), nullptr);
  }
  EXPECT_TRUE(m_target.m_updatedMenus.empty());
}

TEST_F(MenuCommandsTest, CmdRouteMenuReachesNestedPopups) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDM_CONTEXT));
  CmdRouteMenu(&m_target, menu.GetSubMenu(0));
  // Submenus are addressed by position, counted from zero: item 3 of the pop-up, then item 1 of
  // the menu that opens.
  CMenu* pDeeper = menu.GetSubMenu(0)->GetSubMenu(3)->GetSubMenu(1);
  ASSERT_NE(pDeeper, nullptr);
  EXPECT_EQ(ItemText(pDeeper->m_hMenu, ID_RENAME), "Renamed");
  EXPECT_EQ(m_target.m_updatedMenus.size(), 3u);
}

TEST_F(MenuCommandsTest, CmdUpdateActsOnTheWindowItself) {
  EXPECT_EQ(CmdUpdate(&m_target, ID_OPEN), 0);  // no update handler: unchanged
  EXPECT_TRUE(m_target.IsWindowEnabled());
  EXPECT_EQ(CmdUpdate(&m_target, ID_SELF), 0);
  EXPECT_FALSE(m_target.IsWindowEnabled());
  CString text;
  m_target.GetWindowText(text);
  EXPECT_STREQ(text, "Updated");
  ASSERT_EQ(m_target.m_updatedMenus.size(), 1u);
  // One update came from ID_SELF alone, and it carried no menu.
  EXPECT_EQ(m_target.m_updatedMenus[0], nullptr);
}

}  // namespace
