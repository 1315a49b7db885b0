// Menus of the framework: CMenu objects and their handle map, a frame's menu bar and
// accelerators from LoadFrame, command UI that updates every item before its pop-up opens,
// and menu commands chosen with the mouse and the keyboard.
#include <string>

#include "idle_script.h"
#include "program_ids.h"
#include "window_fixture.h"

namespace {

using fwtest::ClickRect;
using fwtest::IdleScript;
using fwtest::PressKey;
using fwtest::WindowTest;

TEST_F(WindowTest, MenuObjectsOwnTheirMenusAndWrapOthersForAWhile) {
  HMENU hBar = nullptr;
  HMENU hPopup = nullptr;
  {
    CMenu bar;
    ASSERT_TRUE(bar.CreateMenu());
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, 11, "&Open");
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING | MF_GRAYED, 12, "&Close");
    hPopup = popup.Detach();  // the bar owns it from now on
    ASSERT_TRUE(bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(hPopup), "&File"));
    hBar = bar.m_hMenu;
    EXPECT_EQ(CMenu::FromHandle(hBar), &bar);  // the permanent object

    CMenu* pSub = bar.GetSubMenu(0);
    ASSERT_NE(pSub, nullptr);
    EXPECT_EQ(pSub->m_hMenu, hPopup);
    EXPECT_EQ(CMenu::FromHandlePermanent(hPopup), nullptr);  // a temporary one
    EXPECT_EQ(pSub->GetMenuItemCount(), 3);
    EXPECT_EQ(pSub->GetMenuItemID(0), 11u);
    EXPECT_EQ(pSub->GetMenuItemID(1), 0u);           // separator
    EXPECT_EQ(bar.GetMenuItemID(0), UINT(-1));       // pop-up
    EXPECT_EQ(pSub->GetMenuItemID(7), UINT(-1));     // not there
    EXPECT_EQ(pSub->EnableMenuItem(12, MF_ENABLED), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(pSub->CheckMenuItem(11, MF_CHECKED), static_cast<UINT>(MF_UNCHECKED));
    EXPECT_TRUE(pSub->GetMenuState(11, MF_BYCOMMAND) & MF_CHECKED);
    CString strText;
    EXPECT_EQ(pSub->GetMenuString(12, strText, MF_BYCOMMAND), 6);
    EXPECT_EQ(strText, "&Close");

    // A temporary object outlives idle time as long as its menu does.
    AfxDeleteTempObjects();
    EXPECT_EQ(bar.GetSubMenu(0), pSub);

    CMenu second;
    EXPECT_FALSE(second.Attach(hBar));  // one permanent object per menu
  }
  // The owner destroyed the bar and its pop-up.
  EXPECT_FALSE(::IsMenu(hBar));
  EXPECT_FALSE(::IsMenu(hPopup));

  CMenu loaded;
  EXPECT_FALSE(loaded.LoadMenu(0x7FFF));  // not in any module
  ASSERT_TRUE(loaded.LoadMenu(IDR_MAIN));
  EXPECT_EQ(loaded.GetMenuItemCount(), 2);
  EXPECT_TRUE(loaded.DestroyMenu());
  EXPECT_EQ(loaded.m_hMenu, nullptr);
}

// What an update handler saw of its item.
struct SeenItem {
  UINT nIndex = 0;
  UINT nIndexMax = 0;
  CMenu* pMenu = nullptr;
  CMenu* pSubMenu = nullptr;
  CMenu* pParentMenu = nullptr;
};

class CMainFrame : public CFrameWnd {
 public:
  BOOL m_bCanPrint = FALSE;
  BOOL m_bGrid = TRUE;
  int m_nSaves = 0;
  int m_nPrints = 0;
  int m_nPlains = 0;
  SeenItem m_seenPrint;
  SeenItem m_seenRecent;
  std::vector<std::string> m_log;

  void OnSave() { ++m_nSaves; }
  void OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
  void OnPrint() { ++m_nPrints; }
  void OnUpdatePrint(CCmdUI* pCmdUI) {
    Remember(pCmdUI, m_seenPrint);
    pCmdUI->Enable(m_bCanPrint);
  }
  void OnPlain() { ++m_nPlains; }
  void OnUpdateRecent(CCmdUI* pCmdUI) {
    Remember(pCmdUI, m_seenRecent);
    pCmdUI->Enable(FALSE);  // routed by the pop-up's first item, but leaves the pop-up alone
  }
  void OnUpdateGrid(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bGrid); }
  void OnUpdateSmall(CCmdUI* pCmdUI) { pCmdUI->SetRadio(TRUE); }
  void OnUpdateZoom(CCmdUI* pCmdUI) { pCmdUI->SetText("Zoom 200%"); }

  static void Remember(CCmdUI* pCmdUI, SeenItem& seen) {
    seen = {pCmdUI->m_nIndex, pCmdUI->m_nIndexMax, pCmdUI->m_pMenu, pCmdUI->m_pSubMenu, pCmdUI->m_pParentMenu};
  }
  void PostNcDestroy() override {}  // on the test's stack
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
  ON_COMMAND(ID_SAVE, &CMainFrame::OnSave)
  ON_UPDATE_COMMAND_UI(ID_SAVE, &CMainFrame::OnUpdateSave)
  ON_COMMAND(ID_PRINT, &CMainFrame::OnPrint)
  ON_UPDATE_COMMAND_UI(ID_PRINT, &CMainFrame::OnUpdatePrint)
  ON_COMMAND(ID_PLAIN, &CMainFrame::OnPlain)
  ON_UPDATE_COMMAND_UI(ID_RECENT_ONE, &CMainFrame::OnUpdateRecent)
  ON_UPDATE_COMMAND_UI(ID_GRID, &CMainFrame::OnUpdateGrid)
  ON_UPDATE_COMMAND_UI(ID_SMALL, &CMainFrame::OnUpdateSmall)
  ON_UPDATE_COMMAND_UI(ID_ZOOM, &CMainFrame::OnUpdateZoom)
END_MESSAGE_MAP()

class MenuFrameTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(m_frame.LoadFrame(IDR_MAIN, WS_OVERLAPPEDWINDOW));
    m_frame.MoveWindow(0, 0, 300, 200);
    m_frame.ShowWindow(SW_SHOW);
    m_frame.UpdateWindow();
    m_hBar = ::GetMenu(m_frame.m_hWnd);
    m_hFile = ::GetSubMenu(m_hBar, 0);
    m_hView = ::GetSubMenu(m_hBar, 1);
  }
  void TearDown() override {
    m_frame.DestroyWindow();
    WindowTest::TearDown();
  }
  void OpenBarMenu(UINT nPos) {
    RECT rcItemScreen{};
    ASSERT_TRUE(::GetMenuItemRect(m_frame.m_hWnd, m_hBar, nPos, &rcItemScreen));
    ClickRect(rcItemScreen);
  }
  void ChooseOpenItem(HMENU hPopup, UINT nPos) {
    RECT rcItemScreen{};
    ASSERT_TRUE(::GetMenuItemRect(nullptr, hPopup, nPos, &rcItemScreen));
    ClickRect(rcItemScreen);
  }
  static bool IsGrayed(HMENU hMenu, UINT nPos) { return (::GetMenuState(hMenu, nPos, MF_BYPOSITION) & MF_GRAYED) != 0; }

  CMainFrame m_frame;
  HMENU m_hBar = nullptr;
  HMENU m_hFile = nullptr;
  HMENU m_hView = nullptr;
};

TEST_F(MenuFrameTest, CommandUIUpdatesEveryItemBeforeThePopupShows) {
  // Start from states the update must correct.
  ::EnableMenuItem(m_hFile, ID_PRINT, MF_ENABLED);
  ::EnableMenuItem(m_hFile, ID_PLAIN, MF_GRAYED);
  bool bChecked = false;
  IdleScript script({
      [&] { OpenBarMenu(0); },
      [&] {
        EXPECT_FALSE(IsGrayed(m_hFile, 0));  // Save: its handler enables it
        EXPECT_TRUE(IsGrayed(m_hFile, 1));   // Print: its handler disables it
        EXPECT_TRUE(IsGrayed(m_hFile, 3));   // Orphan: nobody handles it
        EXPECT_FALSE(IsGrayed(m_hFile, 4));  // Plain: a command handler, no update handler
        EXPECT_FALSE(IsGrayed(m_hFile, 5));  // Recent: a pop-up is never changed by its first item
        bChecked = true;
        PressKey(VK_RIGHT);  // on to the View menu
      },
      [&] {
        EXPECT_TRUE(::GetMenuState(m_hView, 0, MF_BYPOSITION) & MF_CHECKED);
        EXPECT_TRUE(::GetMenuState(m_hView, 1, MF_BYPOSITION) & MF_CHECKED);
        char szText[32] = "";
        ::GetMenuString(m_hView, 2, szText, sizeof szText, MF_BYPOSITION);
        EXPECT_STREQ(szText, "Zoom 200%");
        PressKey(VK_ESCAPE);
        PressKey(VK_ESCAPE);
      },
  });
  script.RunProgramLoop();
  EXPECT_TRUE(bChecked);

  EXPECT_EQ(m_frame.m_seenPrint.nIndex, 1u);
  EXPECT_EQ(m_frame.m_seenPrint.nIndexMax, 6u);
  EXPECT_EQ(m_frame.m_seenPrint.pMenu->m_hMenu, m_hFile);
  EXPECT_EQ(m_frame.m_seenPrint.pSubMenu, nullptr);
  ASSERT_NE(m_frame.m_seenPrint.pParentMenu, nullptr);
  EXPECT_EQ(m_frame.m_seenPrint.pParentMenu->m_hMenu, m_hBar);
  EXPECT_EQ(m_frame.m_seenRecent.nIndex, 5u);
  ASSERT_NE(m_frame.m_seenRecent.pSubMenu, nullptr);
  EXPECT_EQ(m_frame.m_seenRecent.pSubMenu->m_hMenu, ::GetSubMenu(m_hFile, 5));
}

TEST_F(MenuFrameTest, ChosenItemsAndAcceleratorsReachTheirHandlers) {
  IdleScript script({
      [&] { OpenBarMenu(0); },
      [&] { ChooseOpenItem(m_hFile, 0); },  // Save
      [&] { OpenBarMenu(0); },
      [&] { ChooseOpenItem(m_hFile, 1); },  // Print is disabled: the click chooses nothing
      [&] {
        PressKey(VK_ESCAPE);  // closes the pop-up, the bar stays selected
        PressKey(VK_ESCAPE);
      },
      [&] {
        PxTestKeyDown(VK_CONTROL);
        PressKey('S');
        PressKey('P');  // grayed when its pop-up last opened: not sent
        PxTestKeyUp(VK_CONTROL);
      },
      [&] {
        // Enabled by the item's state, and still refused by its update handler.
        ::EnableMenuItem(m_hFile, ID_PRINT, MF_ENABLED);
        PxTestKeyDown(VK_CONTROL);
        PressKey('P');
        PxTestKeyUp(VK_CONTROL);
      },
      [&] {
        m_frame.m_bCanPrint = TRUE;
        PxTestKeyDown(VK_CONTROL);
        PressKey('P');
        PxTestKeyUp(VK_CONTROL);
      },
  });
  script.RunProgramLoop();
  EXPECT_EQ(m_frame.m_nSaves, 2);
  EXPECT_EQ(m_frame.m_nPrints, 1);
}

TEST_F(MenuFrameTest, TrackedPopupIsItsOwnParentAndReturnsTheChoice) {
  CMenu* pFile = CMenu::FromHandle(m_hFile);
  CRect rcFrameScreen;
  m_frame.GetWindowRect(&rcFrameScreen);
  IdleScript script({[&] { ChooseOpenItem(m_hFile, 4); }});  // Plain
  UINT nChosen = static_cast<UINT>(
      pFile->TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, rcFrameScreen.left + 20, rcFrameScreen.top + 40, &m_frame));
  EXPECT_EQ(nChosen, static_cast<UINT>(ID_PLAIN));
  ASSERT_NE(m_frame.m_seenPrint.pParentMenu, nullptr);
  EXPECT_EQ(m_frame.m_seenPrint.pParentMenu->m_hMenu, m_hFile);
  EXPECT_EQ(m_frame.m_nPlains, 0);  // returned, not sent
}

}  // namespace
