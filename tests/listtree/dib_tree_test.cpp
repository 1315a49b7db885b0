/*
 * Checks the tree control, which keeps its items as a hierarchy and shows the reachable ones as
 * rows of the list control beneath it. Rows() spells out the present rows in order, so a test can
 * compare the whole visible tree as one string, such as "A a1 B". The parent window records the
 * expand notifications and can answer them to refuse a change. DibTreeInputTest adds a small tree
 * with the focus on it and drives it with simulated clicks and keys, running the message loop to
 * idle before it looks at the result.
 */
#include <gtest/gtest.h>

#include "list_tree_fixture.h"

namespace {

class DibTreeTest : public ListTreeTest {
 protected:
  void SetUp() override {
    ListTreeTest::SetUp();
    CRect rect(10, 10, 310, 230);
    ASSERT_TRUE(m_tree.Create(LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS, rect, &m_parent, 9));
    m_tree.AddColumn("Name", LVCFMT_LEFT, 200);
    m_tree.AddColumn("Size", LVCFMT_LEFT, 80);
    PxRunUntilIdle();
  }
  HTREEITEM Add(const std::string& text, HTREEITEM hParent = nullptr, HTREEITEM hAfter = TVI_LAST, BOOL bHidden = FALSE) {
    return m_tree.InsertItem(Object(text), hParent, hAfter, bHidden);
  }
  std::string Rows() {
    std::string rows;
    for (int i = 0; i < m_tree.GetItemCount(); ++i) {
      if (i) rows += " ";
      // The qualified call picks the list's lookup by row number, as the tree's own GetObject
      // takes an item handle.
      rows += static_cast<Named*>(m_tree.CDibListCtrl::GetObject(i))->m_cells[0];
    }
    return rows;
  }
  std::vector<int> ExpandCodes() {
    std::vector<int> codes;
    for (const Notice& notice : m_parent.m_notices) {
      if (notice.code == TVN_ITEMEXPANDING || notice.code == TVN_ITEMEXPANDED) codes.push_back(notice.code);
    }
    return codes;
  }
  CDibTreeCtrl m_tree;
};

TEST_F(DibTreeTest, ExpandAndCollapseKeepRowsInDepthFirstOrder) {
  HTREEITEM a = Add("A");
  HTREEITEM b = Add("B", a);
  Add("b1", b);
  Add("C");
  EXPECT_EQ(Rows(), "A C");
  EXPECT_TRUE(m_tree.Expand(b, TVE_EXPAND));  // inside a collapsed parent: only B's state
  EXPECT_TRUE(m_tree.ItemIsExpanded(b));
  EXPECT_EQ(Rows(), "A C");
  // B is open but lies inside the closed A, so the new child must not get a row yet.
  Add("b2", b);
  EXPECT_EQ(Rows(), "A C");
  EXPECT_TRUE(m_tree.Expand(a, TVE_EXPAND));
  EXPECT_EQ(Rows(), "A B b1 b2 C");
  m_tree.Expand(a, TVE_TOGGLE);
  EXPECT_EQ(Rows(), "A C");
  EXPECT_TRUE(m_tree.ItemIsExpanded(b));
  m_tree.Expand(a, TVE_TOGGLE);
  EXPECT_EQ(Rows(), "A B b1 b2 C");
  Add("a0", a, TVI_FIRST);
  // The rows b1 and b2 belong to B's subtree, so a sibling appended after B lands below both of
  // them.
  Add("aSorted", a, TVI_SORT);  // not a child: appended
  EXPECT_EQ(Rows(), "A a0 B b1 b2 aSorted C");
  // Counts A, B, b1, C, b2, a0 and aSorted; the root isn't included.
  EXPECT_EQ(m_tree.GetCount(), 7);
}

TEST_F(DibTreeTest, ExpandCodesRefusalAndHiddenChildren) {
  HTREEITEM a = Add("A");
  HTREEITEM a1 = Add("a1", a, TVI_LAST, TRUE);
  m_parent.m_notices.clear();
  // Expand answers TRUE and sends both notifications even though A stays closed, so the return
  // value alone doesn't tell whether the item opened.
  EXPECT_TRUE(m_tree.Expand(a, TVE_EXPAND));  // no child can be shown
  EXPECT_FALSE(m_tree.ItemIsExpanded(a));
  EXPECT_EQ(ExpandCodes(), (std::vector<int>{TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}));
  EXPECT_EQ(m_parent.Of(TVN_ITEMEXPANDED)[0].nExtra, TVE_EXPAND);
  m_tree.HideItem(a1, FALSE);
  EXPECT_EQ(Rows(), "A");

  // A nonzero answer to TVN_ITEMEXPANDING vetoes the change: Expand returns FALSE and
  // TVN_ITEMEXPANDED isn't sent.
  m_parent.m_answers[TVN_ITEMEXPANDING] = 1;
  m_parent.m_notices.clear();
  EXPECT_FALSE(m_tree.Expand(a, TVE_EXPAND));
  EXPECT_EQ(ExpandCodes(), (std::vector<int>{TVN_ITEMEXPANDING}));
  EXPECT_EQ(Rows(), "A");
  m_parent.m_answers.clear();

  ASSERT_TRUE(m_tree.Expand(a, TVE_EXPAND));
  EXPECT_EQ(Rows(), "A a1");
  EXPECT_EQ(m_parent.Of(TVN_ITEMEXPANDED).back().pObject, m_tree.GetObject(a));
  EXPECT_TRUE(m_tree.Expand(a, TVE_COLLAPSE | TVE_COLLAPSERESET));  // wants the present state
  EXPECT_EQ(Rows(), "A a1");
  // On its own TVE_COLLAPSERESET closes the item and deletes its children, so the count drops from
  // 2 to 1; together with TVE_COLLAPSE, as just above, it changed nothing.
  EXPECT_TRUE(m_tree.Expand(a, TVE_COLLAPSERESET));
  EXPECT_EQ(Rows(), "A");
  EXPECT_FALSE(m_tree.ItemHasChildren(a));
  EXPECT_EQ(m_tree.GetCount(), 1);
}

TEST_F(DibTreeTest, HideDeleteAndObjectLookups) {
  HTREEITEM a = Add("A");
  HTREEITEM a1 = Add("a1", a);
  HTREEITEM a11 = Add("a11", a1);
  Add("B");
  m_tree.Expand(a, TVE_EXPAND);
  m_tree.Expand(a1, TVE_EXPAND);
  ASSERT_EQ(Rows(), "A a1 a11 B");
  m_tree.HideItem(a1, TRUE);
  EXPECT_EQ(Rows(), "A B");
  // A hidden subtree keeps its items but loses its rows: the row lookup gives -1, while the handle
  // lookup and the count of 4 are unaffected.
  EXPECT_EQ(m_tree.GetItemByObject(m_tree.GetObject(a11)), -1);
  EXPECT_EQ(m_tree.GetHTREEITEM(m_tree.GetObject(a11)), a11);
  EXPECT_EQ(m_tree.GetCount(), 4);
  m_tree.HideItem(a1, FALSE);
  EXPECT_EQ(Rows(), "A a1 a11 B");
  EXPECT_EQ(m_tree.GetItemByObject(m_tree.GetObject(a11)), 2);

  m_tree.Expand(a, TVE_COLLAPSE);
  EXPECT_TRUE(m_tree.DeleteItem(a1));
  EXPECT_EQ(m_tree.GetCount(), 2);
  EXPECT_FALSE(m_tree.DeleteItem(nullptr));
  EXPECT_TRUE(m_tree.DeleteItem(TVI_ROOT));
  EXPECT_EQ(m_tree.GetCount(), 0);
  EXPECT_EQ(m_tree.GetItemCount(), 0);
  Add("again");
  EXPECT_EQ(Rows(), "again");  // the root stays expanded
}

TEST_F(DibTreeTest, NavigationCodes) {
  HTREEITEM a = Add("A");
  HTREEITEM a1 = Add("a1", a);
  HTREEITEM b = Add("B");
  // The plain codes walk the items depth first, the visible ones just the shown rows. From the
  // closed A, TVGN_NEXT gives a1 but TVGN_NEXTVISIBLE gives B; the unhandled code 42 gives null.
  struct Case {
    HTREEITEM h;
    UINT nCode;
    HTREEITEM expected;
  } cases[] = {
      {a, TVGN_NEXT, a1},  // depth first, collapsed or not
      {a1, TVGN_NEXT, b},
      {b, TVGN_PREVIOUS, a1},
      {a, TVGN_CHILD, a1},
      {nullptr, TVGN_ROOT, a},
      {a, TVGN_NEXTVISIBLE, b},
      {b, TVGN_PREVIOUSVISIBLE, a},
      {a, TVGN_PREVIOUSVISIBLE, nullptr},
      {nullptr, TVGN_FIRSTVISIBLE, a},
      {a, 42, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(m_tree.GetNextItem(c.h, c.nCode), c.expected) << c.nCode;
  EXPECT_EQ(m_tree.GetNextSiblingItem(a), b);
  // Top-level items hang under a root that has a handle but no object. TVGN_PREVIOUS reaches it
  // from the first item, whereas TVGN_PREVIOUSVISIBLE above stops with null.
  HTREEITEM hRoot = m_tree.GetParentItem(a);
  EXPECT_NE(hRoot, nullptr);
  EXPECT_EQ(m_tree.GetObject(hRoot), nullptr);
  EXPECT_EQ(m_tree.GetNextItem(a, TVGN_PREVIOUS), hRoot);
  EXPECT_EQ(m_tree.GetLastVisibleChildItem(a), a);
  m_tree.Expand(a, TVE_EXPAND);
  EXPECT_EQ(m_tree.GetLastVisibleChildItem(a), a1);
  EXPECT_EQ(m_tree.GetIndex(TVI_COLUMN), -1);
}

TEST_F(DibTreeTest, ColumnLevelStylesReachRowsWithoutTheirOwn) {
  m_tree.AddColumn("Third", LVCFMT_LEFT, 40);
  HTREEITEM a = Add("A");
  HTREEITEM b = Add("B");
  // TVI_COLUMN in place of an item styles the whole column. Row A has no record of its own and
  // gets blue; B's row record wins with red.
  m_tree.SetTextColor(TVI_COLUMN, 2, RGB(0, 0, 255));
  m_tree.SetTextColor(b, -1, RGB(255, 0, 0));
  EXPECT_EQ(m_tree.GetTextColor(a, 2), RGB(0, 0, 255));
  EXPECT_EQ(m_tree.GetTextColor(b, 2), RGB(255, 0, 0));
  EXPECT_EQ(m_tree.CDibListCtrl::GetTextColor(0, 2), RGB(0, 0, 255));
}

TEST_F(DibTreeTest, RevealingSelectsThroughCollapsedAncestors) {
  HTREEITEM a = Add("A");
  HTREEITEM a1 = Add("a1", a);
  HTREEITEM a11 = Add("a11", a1);
  // Focusing leaves closed ancestors alone and fails, whereas selecting opens them; if the parent
  // refuses the expansion, selecting fails too.
  EXPECT_FALSE(m_tree.SetFocusItem(a11));
  EXPECT_FALSE(m_tree.ItemIsExpanded(a));
  m_parent.m_answers[TVN_ITEMEXPANDING] = 1;
  EXPECT_FALSE(m_tree.SelectItem(a11, TRUE));
  EXPECT_EQ(Rows(), "A");
  m_parent.m_answers.clear();
  m_parent.m_notices.clear();
  EXPECT_TRUE(m_tree.SelectItem(a11, TRUE));
  // One pair of notifications arrives for each of the two closed ancestors, A and a1.
  EXPECT_EQ(ExpandCodes(), (std::vector<int>{TVN_ITEMEXPANDING, TVN_ITEMEXPANDED, TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}));
  EXPECT_EQ(Rows(), "A a1 a11");
  EXPECT_TRUE(m_tree.ItemIsSelected(a11));
  EXPECT_EQ(m_tree.GetSelectedItem(), a11);
}

class DibTreeInputTest : public DibTreeTest {
 protected:
  void SetUp() override {
    DibTreeTest::SetUp();
    m_a = Add("A");
    Add("a1", m_a);
    Add("a2", m_a);
    m_b = Add("B");
    Add("C");
    m_tree.SetFocus();
    PxRunUntilIdle();
  }
  HTREEITEM m_a = nullptr;
  HTREEITEM m_b = nullptr;
};

TEST_F(DibTreeInputTest, ClicksOnTheBoxToggleAndOnTheLabelSelect) {
  CRect rcRow = RowRect(m_tree, 0);
  const int y = rcRow.CenterPoint().y;
  ClickClient(m_tree, CPoint(rcRow.left + 8, y));  // the box column
  EXPECT_EQ(Rows(), "A a1 a2 B C");
  EXPECT_EQ(m_tree.CListCtrl::GetNextItem(-1, LVNI_SELECTED), -1);
  ClickClient(m_tree, CPoint(rcRow.left + 8, y));
  EXPECT_EQ(Rows(), "A B C");
  ClickClient(m_tree, CPoint(rcRow.left + 40, y));  // the label
  EXPECT_TRUE(m_tree.ItemIsSelected(m_a));
  // Moving the clock on by a second keeps the earlier click from being taken as part of the double
  // click.
  PxTestAdvanceClock(1000);
  CPoint pt = ScreenOf(m_tree, CPoint(rcRow.left + 40, RowRect(m_tree, 1).CenterPoint().y));
  PxTestDoubleClick(pt.x, pt.y, PX_BUTTON_LEFT);
  PxRunUntilIdle();
  EXPECT_EQ(Rows(), "A B C");  // B has no children to show
  PxTestAdvanceClock(1000);
  pt = ScreenOf(m_tree, CPoint(rcRow.left + 40, y));
  PxTestDoubleClick(pt.x, pt.y, PX_BUTTON_LEFT);
  PxRunUntilIdle();
  EXPECT_EQ(Rows(), "A a1 a2 B C");
}

TEST_F(DibTreeInputTest, RightAndLeftExpandAndCollapse) {
  m_tree.SelectItem(m_a, TRUE);
  PxTestKeyPress(VK_RIGHT);
  PxRunUntilIdle();
  EXPECT_EQ(Rows(), "A a1 a2 B C");
  EXPECT_EQ(m_tree.GetSelectedItem(), m_a);
  PxTestKeyPress(VK_LEFT);
  PxRunUntilIdle();
  EXPECT_EQ(Rows(), "A B C");
  // Clearing first leaves B as the single selected item, so the key press starts from B.
  m_tree.CDibListCtrl::SelectAllItems(FALSE);
  m_tree.SelectItem(m_b, TRUE);
  PxTestKeyPress(VK_RIGHT);  // nothing to show: moves one row down
  PxRunUntilIdle();
  EXPECT_EQ(static_cast<Named*>(m_tree.GetObject(m_tree.GetSelectedItem()))->m_cells[0], "C");
}

TEST_F(DibTreeInputTest, LinesAndBoxesAtEveryDepth) {
  m_tree.Expand(m_a, TVE_EXPAND);
  m_tree.RedrawItems();
  PxRunUntilIdle();
  const COLORREF clrLine = ::GetSysColor(COLOR_SCROLLBAR);
  auto Pixel = [&](int xClient, int yClient) {
    CPoint pt = ScreenOf(m_tree, CPoint(xClient, yClient));
    return PxTestScreenPixel(pt.x, pt.y);
  };
  // With A open, a1 and a2 take rows 1 and 2, which puts B at row 3. The vertical lines below
  // follow x = 8 + 16 times the level: 8 for A and 24 for a1.
  CRect rcA = RowRect(m_tree, 0), rcA1 = RowRect(m_tree, 1), rcB = RowRect(m_tree, 3);
  const int yMidA = rcA.top + rcA.Height() / 2 + 1;
  const int yBoxA = rcA.top + (rcA.Height() - 9) / 2 + 1;
  // A's box at x 4 .. 12: gray frame, black minus (expanded).
  EXPECT_EQ(Pixel(4, yBoxA + 4), RGB(128, 128, 128));
  EXPECT_EQ(Pixel(12, yBoxA + 4), RGB(128, 128, 128));
  EXPECT_EQ(Pixel(7, yBoxA + 4), RGB(0, 0, 0));
  EXPECT_EQ(Pixel(8, yBoxA + 2), RGB(255, 255, 255));  // no plus bar
  // The first top-level node's line starts at its middle; later ones run the whole row.
  EXPECT_NE(Pixel(8, rcA.top), clrLine);
  EXPECT_EQ(Pixel(8, rcA.bottom - 1), clrLine);
  EXPECT_EQ(Pixel(8, rcB.top), clrLine);
  // a1 (level 1) has its own line at x 24 and A's line passes through its row at x 8.
  EXPECT_EQ(Pixel(24, rcA1.top), clrLine);
  EXPECT_EQ(Pixel(8, rcA1.top + 1), clrLine);
  // The horizontal connector of a1, without image, runs to x + indent.
  const int yMidA1 = rcA1.top + rcA1.Height() / 2 + 1;
  EXPECT_EQ(Pixel(30, yMidA1), clrLine);
  // A's own connector turns down at x + indent to where a1's line begins.
  EXPECT_EQ(Pixel(24, yMidA + 2), clrLine);
  // No explicit redraw follows, so SetItemFlag itself has to request the repaint that the idle run
  // carries out.
  m_tree.SetItemFlag(m_tree.GetChildItem(m_a), CTreeItem::kNoConnector, TRUE);
  PxRunUntilIdle();
  EXPECT_NE(Pixel(30, yMidA1), clrLine);
  EXPECT_EQ(Pixel(24, rcA1.top), clrLine);  // the vertical line stays

  m_tree.ModifyTreeCtrlStyle(TVS_LINESATROOT, 0);  // no lines at the root, boxes stay
  PxRunUntilIdle();
  EXPECT_NE(Pixel(8, rcB.top), clrLine);
  EXPECT_EQ(Pixel(24, rcA1.top), clrLine);
  CRect rcLabel;
  // Without boxes and lines the label moves left to level 1 times 16 pixels. No paint runs in
  // between, so the rectangle has to follow from the present styles.
  m_tree.ModifyTreeCtrlStyle(TVS_HASBUTTONS | TVS_HASLINES, 0);
  EXPECT_TRUE(m_tree.GetItemRect(m_tree.GetChildItem(m_a), rcLabel));
  EXPECT_EQ(rcLabel.left, rcA1.left + 16);  // level x indent only
}

}  // namespace
