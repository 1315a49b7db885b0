// The tab control with pages on a dialog: pages sized and placed, switched by click and by
// keyboard, disabled tabs refusing, owner-drawn labels and the embossed look, and Enter and
// Escape in a page relayed to the dialog that holds the tab control.
#include <string>

#include "controls/base_page.h"
#include "controls/xtab_ctrl.h"
#include "tests/controls_lib/controls_lib_fixture.h"
#include "tests/controls_lib/controls_lib_resources.h"

namespace {

// The dialog that holds the tab control; it counts OK and Cancel instead of closing.
class TabHolder : public CDialog {
 public:
  void OnOK() override { ++m_nOk; }
  void OnCancel() override { ++m_nCancel; }
  int m_nOk = 0;
  int m_nCancel = 0;
};

class TabPagesTest : public ControlsLibTest {
 protected:
  void SetUp() override {
    ControlsLibTest::SetUp();
    ASSERT_TRUE(m_holder.Create(IDD_TAB_HOLDER));
    ASSERT_TRUE(m_tabs.SubclassDlgItem(IDC_TABS, &m_holder));
    ASSERT_TRUE(m_general.Create(IDD_PAGE_LARGE, &m_tabs));
    ASSERT_TRUE(m_advanced.Create(IDD_PAGE_SMALL, &m_tabs));
    m_general.GetClientRect(&m_rcLargePageClient);
    m_tabs.AddItem("ignored", -1, reinterpret_cast<LONG_PTR>(&m_general));
    m_tabs.AddItem("ignored too", -1, reinterpret_cast<LONG_PTR>(&m_advanced));
    m_tabs.AddItem("Plain", -1, 0);
    m_general.ShowWindow(SW_SHOW);
    PxRunUntilIdle();
  }
  void TearDown() override {
    m_general.DestroyWindow();
    m_advanced.DestroyWindow();
    m_holder.DestroyWindow();
    ControlsLibTest::TearDown();
  }
  POINT TabCenterOnScreen(int nItem) {
    CRect rc;
    m_tabs.GetItemRect(nItem, &rc);
    m_tabs.ClientToScreen(&rc);
    return rc.CenterPoint();
  }
  void ClickTab(int nItem) {
    POINT pt = TabCenterOnScreen(nItem);
    PxTestClick(pt.x, pt.y, PX_BUTTON_LEFT);
  }
  // A key as a framework program's loop passes it: its windows' objects see it first.
  void PressKeyThroughDialogs(int vk) {
    PxTestKeyDown(vk);
    PxTestKeyUp(vk);
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (CWnd::WalkPreTranslateTree(m_holder.m_hWnd, &msg)) continue;
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
    PxRunUntilIdle();
  }
  bool PagesShown(bool bGeneral, bool bAdvanced) {
    return (m_general.IsWindowVisible() != FALSE) == bGeneral && (m_advanced.IsWindowVisible() != FALSE) == bAdvanced;
  }

  TabHolder m_holder;
  CXTabCtrl m_tabs;
  CBasePage m_general;
  CBasePage m_advanced;
  CRect m_rcLargePageClient;
};

TEST_F(TabPagesTest, PagesGiveLabelsLoseCaptionsAndFillTheDisplayAreaOfTheLargestPage) {
  EXPECT_EQ(std::string(m_tabs.GetItemText(0)), "General");
  EXPECT_EQ(std::string(m_tabs.GetItemText(1)), "Advanced");
  EXPECT_EQ(std::string(m_tabs.GetItemText(2)), "Plain");
  EXPECT_EQ(m_general.GetStyle() & WS_CAPTION, 0u);
  EXPECT_EQ(m_advanced.GetStyle() & WS_CAPTION, 0u);
  EXPECT_EQ(m_tabs.GetPage(0), &m_general);
  EXPECT_EQ(m_tabs.GetPage(2), nullptr);

  // The small page added after the large one left the control at the large size.
  CRect rcNeeded = m_rcLargePageClient;
  m_tabs.AdjustRect(TRUE, &rcNeeded);
  CRect rcTabs;
  m_tabs.GetWindowRect(&rcTabs);
  EXPECT_GE(rcTabs.Width(), rcNeeded.Width());
  EXPECT_GE(rcTabs.Height(), rcNeeded.Height());

  CRect rcDisplay;
  m_tabs.GetClientRect(&rcDisplay);
  m_tabs.AdjustRect(FALSE, &rcDisplay);
  m_tabs.ClientToScreen(&rcDisplay);
  for (CWnd* pPage : {static_cast<CWnd*>(&m_general), static_cast<CWnd*>(&m_advanced)}) {
    CRect rcPage;
    pPage->GetWindowRect(&rcPage);
    EXPECT_EQ(rcPage, rcDisplay);
  }
}

TEST_F(TabPagesTest, ClickSwitchesPagesAndADisabledTabRefuses) {
  ClickTab(1);
  EXPECT_EQ(m_tabs.GetCurSel(), 1);
  EXPECT_TRUE(PagesShown(false, true));

  m_tabs.EnableItem(0, FALSE);
  EXPECT_EQ(m_tabs.IsEnabled(0), 0);
  ClickTab(0);
  EXPECT_EQ(m_tabs.GetCurSel(), 1);
  EXPECT_TRUE(PagesShown(false, true));

  m_tabs.EnableItem(0, TRUE);
  ClickTab(0);
  EXPECT_EQ(m_tabs.GetCurSel(), 0);
  EXPECT_TRUE(PagesShown(true, false));
  m_tabs.EnableItem(2, FALSE);
  PxRunUntilIdle();
  EXPECT_TRUE(::PxTestSaveWindowPng(m_holder.m_hWnd, ScreenshotPath("tab_pages.png").c_str()));
}

// The tab under the mouse decides, whatever the keyboard asks for.
TEST_F(TabPagesTest, KeyboardChangesFollowTheTabUnderTheCursor) {
  ClickTab(1);
  m_tabs.SetFocus();
  m_tabs.EnableItem(0, FALSE);
  // Cursor over no tab: the change goes ahead, even onto the disabled tab.
  CRect rcHolder;
  m_holder.GetWindowRect(&rcHolder);
  PxTestMouseMove(rcHolder.right - 4, rcHolder.bottom - 4);
  PxTestKeyPress(VK_LEFT);
  EXPECT_EQ(m_tabs.GetCurSel(), 0);
  EXPECT_TRUE(PagesShown(true, false));
  // Cursor resting on the disabled tab: every change is refused.
  POINT pt = TabCenterOnScreen(0);
  PxTestMouseMove(pt.x, pt.y);
  PxTestKeyPress(VK_RIGHT);
  EXPECT_EQ(m_tabs.GetCurSel(), 0);
}

TEST_F(TabPagesTest, EnableItemRepaintsOnlyOnAChangeAndIndexesAreChecked) {
  CRect rcUpdate;
  m_tabs.EnableItem(1, TRUE);
  EXPECT_FALSE(m_tabs.GetUpdateRect(&rcUpdate));
  m_tabs.EnableItem(1, FALSE);
  ASSERT_TRUE(m_tabs.GetUpdateRect(&rcUpdate));
  CRect rcTab;
  m_tabs.GetItemRect(1, &rcTab);
  EXPECT_TRUE(rcUpdate == rcTab) << "only the tab repaints";
  PxRunUntilIdle();

  for (int nItem : {-1, 3, 1000}) {
    m_tabs.EnableItem(nItem, FALSE);
    EXPECT_EQ(m_tabs.IsEnabled(nItem), 0) << nItem;
    EXPECT_EQ(m_tabs.GetPage(nItem), nullptr) << nItem;
    EXPECT_TRUE(m_tabs.GetItemText(nItem).IsEmpty()) << nItem;
  }
  EXPECT_FALSE(m_tabs.GetUpdateRect(&rcUpdate));

  std::string longLabel(120, 'x');
  m_tabs.AddItem(longLabel.c_str(), -1, 0);
  EXPECT_EQ(std::string(m_tabs.GetItemText(3)), std::string(99, 'x'));
}

TEST_F(TabPagesTest, EnterAndEscapeInAPageGoToTheHolder) {
  m_general.GetDlgItem(IDC_PAGE_EDIT)->SetFocus();
  PressKeyThroughDialogs(VK_RETURN);
  EXPECT_EQ(m_holder.m_nOk, 1);
  PressKeyThroughDialogs(VK_ESCAPE);
  EXPECT_EQ(m_holder.m_nCancel, 1);
  EXPECT_TRUE(m_general.IsWindowVisible());
  EXPECT_TRUE(m_holder.IsWindowVisible());
  EXPECT_EQ(m_tabs.GetCurSel(), 0);
}

}  // namespace
