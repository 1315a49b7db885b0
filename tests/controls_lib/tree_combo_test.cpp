// The tree combo box on a dialog, driven by clicks and keys: dropping below and, near the
// bottom of the screen, above the combo; browsing, accepting and cancelling; the edit part.
#include <string>
#include <vector>

#include "controls/tree_combo_box.h"
#include "tests/controls_lib/controls_lib_fixture.h"
#include "tests/controls_lib/controls_lib_resources.h"

namespace {

// The dialog that holds the combos; it records the CBN_SELENDOK notifications it gets.
class ComboHolder : public CDialog {
 public:
  // The high word of wParam holds the notification code and the low word the control's ID, so both
  // combos can report into one list and a test still sees which one notified.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (HIWORD(wParam) == CBN_SELENDOK) m_notified.push_back(LOWORD(wParam));
    return CDialog::OnCommand(wParam, lParam);
  }
  std::vector<int> m_notified;
};

class TreeComboTest : public ControlsLibTest {
 protected:
  // The dialog has to exist before SubclassDlgItem, which attaches the C++ objects to controls the
  // dialog already holds. Each tree then gets two roots, Fruits with Apple and Pear below it, and
  // Vegetables without children.
  void SetUp() override {
    ControlsLibTest::SetUp();
    ASSERT_TRUE(m_holder.Create(IDD_COMBO_HOLDER));
    ASSERT_TRUE(m_combo.SubclassDlgItem(IDC_TREE_COMBO, &m_holder));
    ASSERT_TRUE(m_editCombo.SubclassDlgItem(IDC_EDIT_TREE_COMBO, &m_holder));
    for (CTreeComboBox* pCombo : {&m_combo, &m_editCombo}) {
      CTreeCtrl& tree = pCombo->GetTreeCtrl();
      m_hFruits = tree.InsertItem("Fruits");
      m_hApple = tree.InsertItem("Apple", m_hFruits);
      tree.InsertItem("Pear", m_hFruits);
      m_hVegetables = tree.InsertItem("Vegetables");
    }
    PxRunUntilIdle();
  }
  void TearDown() override {
    m_holder.DestroyWindow();
    ControlsLibTest::TearDown();
  }
  // The tree sits inside a separate drop-down window, its parent. That window is the one shown and
  // hidden, so its visibility tells whether the combo is dropped.
  static HWND DropDownOf(CTreeComboBox& combo) { return ::GetParent(combo.GetTreeCtrl().m_hWnd); }
  static bool IsDropped(CTreeComboBox& combo) { return ::IsWindowVisible(DropDownOf(combo)) != FALSE; }
  // The combo shows its choice as the single entry of its own list. With no entry the result is an
  // empty string, and entry 0 is not asked for.
  static std::string ComboText(CTreeComboBox& combo) {
    CString text;
    if (combo.GetCount() == 1) combo.GetLBText(0, text);
    return std::string(text);
  }
  static void ClickCombo(CTreeComboBox& combo) {
    POINT pt = CenterOnScreen(combo.m_hWnd);
    PxTestClick(pt.x, pt.y, PX_BUTTON_LEFT);
  }
  // Clicks the tree at a point of the item's label, or left of the label by dxLeft.
  static void ClickTreeItem(CTreeComboBox& combo, HTREEITEM hItem, int dxLeft = 0) {
    CTreeCtrl& tree = combo.GetTreeCtrl();
    CRect rcLabel;
    // TRUE asks for the label's rectangle instead of the whole row, so x can be counted from the
    // label's edge. With the label starting at 40, the default clicks at 43 and a dxLeft of 10
    // clicks at 30.
    ASSERT_TRUE(tree.GetItemRect(hItem, &rcLabel, TRUE));
    CPoint pt(dxLeft ? rcLabel.left - dxLeft : rcLabel.left + 3, rcLabel.CenterPoint().y);
    tree.ClientToScreen(&pt);
    PxTestClick(pt.x, pt.y, PX_BUTTON_LEFT);
  }
  static void Type(int vk) { PxTestKeyPress(vk); }

  ComboHolder m_holder;
  CTreeComboBox m_combo;
  CTreeComboBox m_editCombo;
  HTREEITEM m_hFruits = nullptr, m_hApple = nullptr, m_hVegetables = nullptr;  // of either tree
};

TEST_F(TreeComboTest, ClickDropsTheTreeBelowAndALabelClickCommitsAndNotifies) {
  EXPECT_FALSE(IsDropped(m_combo));
  ClickCombo(m_combo);
  ASSERT_TRUE(IsDropped(m_combo));
  // Keys typed after the drop go to the tree because it takes the focus; the browsing tests rely
  // on this.
  EXPECT_EQ(::GetFocus(), m_combo.GetTreeCtrl().m_hWnd);
  CRect rcCombo, rcDropped, rcTree;
  m_combo.GetWindowRect(&rcCombo);
  m_combo.GetDroppedControlRect(&rcDropped);
  ::GetWindowRect(DropDownOf(m_combo), &rcTree);
  EXPECT_EQ(rcTree.top, rcCombo.bottom);
  EXPECT_EQ(rcTree.bottom, rcDropped.bottom);
  EXPECT_EQ(rcTree.left, rcDropped.left);
  EXPECT_EQ(rcTree.Width(), rcDropped.Width());
  // Dropping alone must not notify; only the commit below may add an entry.
  EXPECT_TRUE(m_holder.m_notified.empty());

  CTreeCtrl& tree = m_combo.GetTreeCtrl();
  HTREEITEM hVegetables = tree.GetNextSiblingItem(tree.GetRootItem());
  ClickTreeItem(m_combo, hVegetables);
  EXPECT_FALSE(IsDropped(m_combo));
  EXPECT_EQ(m_combo.GetSelectedItem(), hVegetables);
  EXPECT_EQ(ComboText(m_combo), "Vegetables");
  EXPECT_EQ(m_combo.GetCount(), 1);
  EXPECT_EQ(m_holder.m_notified, std::vector<int>{IDC_TREE_COMBO});
  EXPECT_EQ(::GetFocus(), m_combo.m_hWnd);
}

TEST_F(TreeComboTest, BrowsingShowsTheCaretItemAndEscapeRestoresTheCommittedOne) {
  CTreeCtrl& tree = m_combo.GetTreeCtrl();
  HTREEITEM hFruits = tree.GetRootItem(), hVegetables = tree.GetNextSiblingItem(hFruits);
  ClickCombo(m_combo);
  ClickTreeItem(m_combo, hVegetables);
  // Forgets the notification of the first commit, so the counts below cover only what follows.
  m_holder.m_notified.clear();

  Type(VK_F4);  // the combo has the focus again
  ASSERT_TRUE(IsDropped(m_combo));
  Type(VK_UP);
  EXPECT_EQ(ComboText(m_combo), "Fruits") << "the caret item shows while browsing";
  // Browsing changes the shown text but not the committed item, which is what lets Escape go back
  // to Vegetables.
  EXPECT_EQ(m_combo.GetSelectedItem(), hVegetables);
  EXPECT_TRUE(::PxTestSaveScreenPng(nullptr, ScreenshotPath("tree_combo.png").c_str()));
  Type(VK_ESCAPE);
  EXPECT_FALSE(IsDropped(m_combo));
  EXPECT_EQ(ComboText(m_combo), "Vegetables");
  EXPECT_EQ(m_combo.GetSelectedItem(), hVegetables);
  EXPECT_TRUE(m_holder.m_notified.empty());

  // Down drops, Enter accepts the caret item.
  Type(VK_DOWN);
  ASSERT_TRUE(IsDropped(m_combo));
  Type(VK_UP);
  Type(VK_RETURN);
  EXPECT_FALSE(IsDropped(m_combo));
  EXPECT_EQ(m_combo.GetSelectedItem(), hFruits);
  // Escape added nothing, so this one entry comes from Enter. Delete below brings the count to
  // two.
  EXPECT_EQ(m_holder.m_notified.size(), 1u);

  // Delete clears the choice and notifies.
  Type(VK_DELETE);
  EXPECT_EQ(m_combo.GetSelectedItem(), nullptr);
  EXPECT_EQ(ComboText(m_combo), "");
  EXPECT_EQ(m_holder.m_notified.size(), 2u);
}

TEST_F(TreeComboTest, EnterWithNoItemCommitsNullAndAButtonClickExpandsWithTheTreeOpen) {
  CTreeCtrl& tree = m_combo.GetTreeCtrl();
  HTREEITEM hFruits = tree.GetRootItem();
  ClickCombo(m_combo);
  ASSERT_EQ(tree.GetSelectedItem(), nullptr);
  // Left of the label: the expand button.
  int dxButton = 0;
  // The button's distance from the label depends on the tree's layout, so the loop probes
  // leftwards one pixel at a time, up to 39, and keeps the first hit. A dxButton still at 0 means
  // no button was found.
  for (int dx = 1; dx < 40 && !dxButton; ++dx) {
    CRect rcLabel;
    tree.GetItemRect(hFruits, &rcLabel, TRUE);
    UINT nFlags = 0;
    if (tree.HitTest(CPoint(rcLabel.left - dx, rcLabel.CenterPoint().y), &nFlags) == hFruits && (nFlags & TVHT_ONITEMBUTTON))
      dxButton = dx;
  }
  ASSERT_NE(dxButton, 0);
  ClickTreeItem(m_combo, hFruits, dxButton);
  EXPECT_TRUE(tree.GetItemState(hFruits, TVIS_EXPANDED) & TVIS_EXPANDED);
  EXPECT_TRUE(IsDropped(m_combo));

  // Takes the caret away, whatever the button click left selected, so that Enter has no item to
  // accept.
  tree.Select(nullptr, TVGN_CARET);
  Type(VK_RETURN);
  EXPECT_FALSE(IsDropped(m_combo));
  EXPECT_EQ(m_combo.GetSelectedItem(), nullptr);
  // Committing no item still notifies, and expanding the node did not: there is exactly one entry.
  EXPECT_EQ(m_holder.m_notified, std::vector<int>{IDC_TREE_COMBO});
}

TEST_F(TreeComboTest, FocusLostByAClickElsewhereCancelsAndOnTheComboAccepts) {
  CTreeCtrl& tree = m_combo.GetTreeCtrl();
  HTREEITEM hFruits = tree.GetRootItem();
  ClickCombo(m_combo);
  Type(VK_DOWN);  // the caret moves to the first item
  ASSERT_EQ(tree.GetSelectedItem(), hFruits);
  POINT pt = CenterOnScreen(::GetDlgItem(m_holder.m_hWnd, IDC_OTHER_BUTTON));
  // The click moves the focus to another control. That closes the tree like a cancel, so the caret
  // on Fruits is not committed.
  PxTestClick(pt.x, pt.y, PX_BUTTON_LEFT);
  EXPECT_FALSE(IsDropped(m_combo));
  EXPECT_EQ(m_combo.GetSelectedItem(), nullptr);
  EXPECT_EQ(ComboText(m_combo), "");

  ClickCombo(m_combo);
  ASSERT_TRUE(IsDropped(m_combo));
  ClickCombo(m_combo);
  EXPECT_FALSE(IsDropped(m_combo));
  // No key was pressed after reopening, so the accepted item is the one the caret is on by then,
  // Fruits, although the earlier cancel committed nothing.
  EXPECT_EQ(m_combo.GetSelectedItem(), hFruits);
  EXPECT_EQ(m_holder.m_notified, std::vector<int>{IDC_TREE_COMBO});
}

TEST_F(TreeComboTest, NearTheBottomOfTheScreenTheTreeOpensAboveWithTheSameHeight) {
  CRect rcHolder;
  m_holder.GetWindowRect(&rcHolder);
  CRect rcCombo;
  // The combo's current bottom edge is needed to work out the move. If the screen were 600 high
  // and the bottom at 150, the holder would go down by 600 - 20 - 150 = 430, putting the bottom at
  // 580.
  m_combo.GetWindowRect(&rcCombo);
  // The combo's bottom 20 pixels above the screen's bottom.
  m_holder.SetWindowPos(nullptr, rcHolder.left, rcHolder.top + (kScreenHeight - 20 - rcCombo.bottom), 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER);
  // The rectangle is in screen coordinates, so the one read before the move no longer holds.
  m_combo.GetWindowRect(&rcCombo);
  CRect rcDropped;
  m_combo.GetDroppedControlRect(&rcDropped);
  ClickCombo(m_combo);
  ASSERT_TRUE(IsDropped(m_combo));
  CRect rcTree;
  ::GetWindowRect(DropDownOf(m_combo), &rcTree);
  EXPECT_EQ(rcTree.bottom, rcCombo.top);
  // The dropped rectangle was read before opening and reaches below the combo. The part under the
  // combo's bottom is the height the tree would have had there, and it must keep that height
  // above.
  EXPECT_EQ(rcTree.Height(), rcDropped.bottom - rcCombo.bottom);
  EXPECT_TRUE(::PxTestSaveScreenPng(nullptr, ScreenshotPath("tree_combo_above.png").c_str()));
}

TEST_F(TreeComboTest, EditPartOpensTheTreeOnF4AndTypedTextClearsTheChoiceAndComesBackOnCancel) {
  CTreeCtrl& tree = m_editCombo.GetTreeCtrl();
  // The combo's child window is its edit part. The focus is set on it directly, so F4 arrives
  // there and not at the combo itself.
  HWND hwndEdit = ::GetWindow(m_editCombo.m_hWnd, GW_CHILD);
  ASSERT_NE(hwndEdit, nullptr);
  ::SetFocus(hwndEdit);
  Type(VK_F4);
  ASSERT_TRUE(IsDropped(m_editCombo));
  EXPECT_FALSE(m_editCombo.GetDroppedState()) << "the combo's own list stays closed";
  Type(VK_DOWN);
  Type(VK_RETURN);
  EXPECT_EQ(m_editCombo.GetSelectedItem(), tree.GetRootItem());
  EXPECT_EQ(m_holder.m_notified.size(), 1u);

  ::SetFocus(hwndEdit);
  ::SendMessage(hwndEdit, EM_SETSEL, 0, -1);
  // The whole text was selected just before, so typing replaces the committed item's text instead
  // of adding to it.
  PxTestType("Nuts");
  EXPECT_EQ(m_editCombo.GetSelectedItem(), nullptr);
  // One entry is from the Enter above. The number of edit changes behind four typed letters is
  // left open, so only a lower bound is checked.
  EXPECT_GE(m_holder.m_notified.size(), 2u) << "every edit change notifies";
  EXPECT_EQ(WindowText(m_editCombo.m_hWnd), "Nuts");

  Type(VK_F4);
  ASSERT_TRUE(IsDropped(m_editCombo));
  // Moves the caret onto a tree item, so that Escape has browsing to undo. What comes back is the
  // typed text, with still no item committed.
  Type(VK_DOWN);
  Type(VK_ESCAPE);
  EXPECT_FALSE(IsDropped(m_editCombo));
  EXPECT_EQ(m_editCombo.GetSelectedItem(), nullptr);
  EXPECT_EQ(WindowText(m_editCombo.m_hWnd), "Nuts");
}

}  // namespace
