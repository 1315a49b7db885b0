// The wrappers of the common controls reach their controls' items: list view items and
// columns, tree items and their relations, tabs, header items and status bar parts.
#include <string>

#include "platform/controls/common_controls.h"
#include "window_fixture.h"

namespace {

using fwtest::WindowTest;

// Gives each test a visible popup window as the parent of the controls it creates.
class CommonWrappersTest : public WindowTest {
 protected:
  void SetUp() override {
    // The base class goes first, since the window and the controls need the session it sets up.
    WindowTest::SetUp();
    InitCommonControls();  // a new session starts without them
    ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 220, nullptr, nullptr));
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the window must go while the base class's session still stands.
    m_parent.DestroyWindow();
    WindowTest::TearDown();
  }
  CWnd m_parent;
};

TEST_F(CommonWrappersTest, ListCtrlItemsColumnsAndStates) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 150), &m_parent, 10));
  EXPECT_TRUE(list.GetStyle() & WS_CHILD);
  EXPECT_EQ(list.InsertColumn(0, "Name", LVCFMT_LEFT, 80), 0);
  // The last argument ties the column to subitem 1, the index that SetItemText and GetItemText use
  // for its text.
  EXPECT_EQ(list.InsertColumn(1, "Size", LVCFMT_RIGHT, 60, 1), 1);
  EXPECT_EQ(list.GetColumnWidth(1), 60);
  EXPECT_TRUE(list.SetColumnWidth(1, 70));
  EXPECT_EQ(list.GetColumnWidth(1), 70);
  // Inserting at the current count appends, so the items keep this order as indexes 0, 1 and 2.
  for (LPCTSTR psz : {"alpha", "beta", "gamma"}) list.InsertItem(list.GetItemCount(), psz);
  EXPECT_EQ(list.GetItemCount(), 3);
  EXPECT_TRUE(list.SetItemText(1, 1, "12 KB"));
  EXPECT_EQ(list.GetItemText(1, 0), "beta");
  EXPECT_EQ(list.GetItemText(1, 1), "12 KB");
  EXPECT_EQ(list.GetItemText(7, 0), "");  // no such item
  // A text this long shows that reading does not cut it at a small fixed buffer.
  std::string strLong(600, 'x');
  list.SetItemText(2, 0, strLong.c_str());
  EXPECT_EQ(std::string(list.GetItemText(2, 0)), strLong);

  int nValue = 0;
  EXPECT_TRUE(list.SetItemData(0, reinterpret_cast<DWORD_PTR>(&nValue)));
  EXPECT_EQ(list.GetItemData(0), reinterpret_cast<DWORD_PTR>(&nValue));
  EXPECT_TRUE(list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
  EXPECT_EQ(list.GetItemState(2, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
  EXPECT_EQ(list.GetSelectedCount(), 1u);
  // The search starts after the given index, so -1 takes in the first item as well.
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);

  CRect rcLabel;
  // The test asks the control where the label is and hits its centre, so it does not depend on
  // font or row height.
  ASSERT_TRUE(list.GetItemRect(1, &rcLabel, LVIR_LABEL));
  UINT nFlags = 0;
  EXPECT_EQ(list.HitTest(rcLabel.CenterPoint(), &nFlags), 1);
  EXPECT_TRUE(nFlags & LVHT_ONITEM);
  LVFINDINFO find = {};
  find.flags = LVFI_STRING;
  find.psz = "beta";
  EXPECT_EQ(list.FindItem(&find), 1);
  CHeaderCtrl* pHeader = list.GetHeaderCtrl();
  ASSERT_NE(pHeader, nullptr);
  // In report view the header holds one item for each column, so the two inserted above must show
  // up here.
  EXPECT_EQ(pHeader->GetItemCount(), 2);
  EXPECT_TRUE(list.DeleteItem(0));
  EXPECT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(CommonWrappersTest, TreeCtrlItemsAndTheirRelations) {
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 200, 150), &m_parent, 11));
  HTREEITEM hRoot = tree.InsertItem("root");
  HTREEITEM hFirst = tree.InsertItem("first", hRoot);
  // The numbers are the image indexes for the normal and the selected state, read back below as 1
  // and 2.
  HTREEITEM hSecond = tree.InsertItem("second", 1, 2, hRoot);
  ASSERT_TRUE(hRoot && hFirst && hSecond);
  // The count covers all levels, not just the root items.
  EXPECT_EQ(tree.GetCount(), 3u);
  EXPECT_EQ(tree.GetRootItem(), hRoot);
  EXPECT_EQ(tree.GetChildItem(hRoot), hFirst);
  EXPECT_EQ(tree.GetNextSiblingItem(hFirst), hSecond);
  EXPECT_EQ(tree.GetParentItem(hSecond), hRoot);
  EXPECT_EQ(tree.GetItemText(hSecond), "second");
  EXPECT_TRUE(tree.SetItemText(hSecond, "renamed"));
  EXPECT_EQ(tree.GetItemText(hSecond), "renamed");
  int nImage = 0, nSelected = 0;
  ASSERT_TRUE(tree.GetItemImage(hSecond, nImage, nSelected));
  EXPECT_EQ(nImage, 1);
  EXPECT_EQ(nSelected, 2);
  EXPECT_TRUE(tree.SetItemData(hFirst, 77));
  EXPECT_EQ(tree.GetItemData(hFirst), 77u);

  // The root must be open before the rectangle of a child is asked for below, because an item
  // under a closed parent has none.
  EXPECT_TRUE(tree.Expand(hRoot, TVE_EXPAND));
  EXPECT_TRUE(tree.GetItemState(hRoot, TVIS_EXPANDED) & TVIS_EXPANDED);
  EXPECT_TRUE(tree.SelectItem(hFirst));
  EXPECT_EQ(tree.GetSelectedItem(), hFirst);
  CRect rcText;
  // TRUE asks for the rectangle of the text alone, so its centre surely lies on the item.
  ASSERT_TRUE(tree.GetItemRect(hSecond, &rcText, TRUE));
  EXPECT_EQ(tree.HitTest(rcText.CenterPoint()), hSecond);
  EXPECT_TRUE(tree.DeleteItem(hFirst));
  // With the first child gone, its sibling moves up to be the first.
  EXPECT_EQ(tree.GetChildItem(hRoot), hSecond);
  EXPECT_TRUE(tree.DeleteAllItems());
  EXPECT_EQ(tree.GetCount(), 0u);
}

TEST_F(CommonWrappersTest, TabsHeaderItemsAndStatusParts) {
  CTabCtrl tabs;
  ASSERT_TRUE(tabs.Create(WS_VISIBLE, CRect(0, 0, 200, 120), &m_parent, 12));
  EXPECT_EQ(tabs.InsertItem(0, "One"), 0);
  EXPECT_EQ(tabs.InsertItem(1, "Two"), 1);
  EXPECT_EQ(tabs.GetItemCount(), 2);
  // SetCurSel returns the tab selected before, which is 0 because the first tab inserted became
  // the current one.
  EXPECT_EQ(tabs.SetCurSel(1), 0);
  EXPECT_EQ(tabs.GetCurSel(), 1);
  CRect rcTab;
  ASSERT_TRUE(tabs.GetItemRect(0, &rcTab));
  TCHITTESTINFO hit = {rcTab.CenterPoint(), 0};
  EXPECT_EQ(tabs.HitTest(&hit), 0);
  CRect rcDisplay(0, 0, 200, 120);
  // FALSE turns a window rectangle into the area left for the page, so its top must move down past
  // the tabs.
  tabs.AdjustRect(FALSE, &rcDisplay);
  EXPECT_GT(rcDisplay.top, rcTab.top);
  char szText[16] = "";
  TCITEM item = {};
  item.mask = TCIF_TEXT;
  item.pszText = szText;
  // The caller owns the text buffer, and this limit, terminator included, keeps the control from
  // writing past it.
  item.cchTextMax = sizeof szText;
  ASSERT_TRUE(tabs.GetItem(1, &item));
  EXPECT_STREQ(szText, "Two");

  CStatusBarCtrl status;
  // The empty rectangle is enough, since a status bar places itself along the edge of its parent.
  ASSERT_TRUE(status.Create(WS_VISIBLE, CRect(0, 0, 0, 0), &m_parent, 13));
  // These are right edges and not widths: the first part ends at 100, and -1 lets the last run to
  // the end of the bar.
  int widths[] = {100, -1};
  EXPECT_TRUE(status.SetParts(2, widths));
  // With no array to fill, the call just returns the number of parts.
  EXPECT_EQ(status.GetParts(0, nullptr), 2);
  EXPECT_TRUE(status.SetText("Ready", 1, 0));
  EXPECT_EQ(status.GetText(1), "Ready");
  EXPECT_EQ(status.GetTextLength(1), 5);
  EXPECT_EQ(status.GetText(0), "");
}

}  // namespace
