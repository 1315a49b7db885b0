/*
 * Checks the data side of the list control: which object a row stands for, which style record wins
 * for a cell, how columns take their widths, and how update locks and text copies behave. The
 * fixture creates a report list of 300 by 220 pixels inside the shared parent window, and the
 * tests call the control directly and read its state back. Column layout is settled by pending
 * messages, so the width tests run PxRunUntilIdle before they measure.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "list_tree_fixture.h"

namespace {


class DibListModelTest : public ListTreeTest {
 protected:
  void SetUp() override {
    ListTreeTest::SetUp();
    CRect rect(10, 10, 310, 230);
    ASSERT_TRUE(m_list.Create(LVS_REPORT | LVS_OWNERDRAWFIXED, rect, &m_parent, 7));
  }
  CDibListCtrl m_list;
};

TEST(ListItemInfoTest, ColorSentinelsAndCopies) {
  CListItemInfo info(2);
  EXPECT_EQ(info.GetTextColor(), LISTINFO_NOCOLOR);
  EXPECT_EQ(info.GetFont(), nullptr);
  info.SetTextColor(kRed);
  EXPECT_EQ(info.GetTextColor(), kRed);
  // Clearing makes the getter report LISTINFO_NOCOLOR while the member keeps red, so m_crText
  // alone can't tell whether a color is set.
  info.SetTextColor(LISTINFO_CLEARCOLOR);
  EXPECT_EQ(info.GetTextColor(), LISTINFO_NOCOLOR);
  EXPECT_EQ(info.m_crText, kRed);  // the stored color stays
  info.SetBkgrndColor(0);           // black is a color
  EXPECT_EQ(info.GetBkgrndColor(), 0u);

  // Assignment takes over the colors but keeps the target's own column number, here 5; copy
  // construction takes the column too, here 2.
  CListItemInfo target(5);
  target = info;
  EXPECT_EQ(target.m_nColumn, 5);
  EXPECT_EQ(target.GetBkgrndColor(), 0u);
  CListItemInfo copy(info);
  EXPECT_EQ(copy.m_nColumn, 2);
  EXPECT_EQ(copy.GetTextColor(), LISTINFO_NOCOLOR);
}

TEST_F(DibListModelTest, RowsAreBoundToObjectsOnce) {
  Named* a = Object("a");
  Named* b = Object("b");
  EXPECT_EQ(m_list.AddItem(a), 0);
  EXPECT_EQ(m_list.AddItem(b), 1);
  // An object holds at most one row: adding it again returns its present row 0, and inserting it
  // elsewhere answers -1 and leaves the count at 2.
  EXPECT_EQ(m_list.AddItem(a), 0);
  EXPECT_EQ(m_list.InsertItem(0, b), -1);
  EXPECT_EQ(m_list.GetItemCount(), 2);
  EXPECT_EQ(m_list.GetObject(1), b);
  EXPECT_EQ(m_list.GetObject(-1), nullptr);
  EXPECT_EQ(m_list.GetObject(2), nullptr);

  CUObArray objects;
  objects.Add(b);
  objects.Add(a);
  objects.Add(b);
  m_list.ResetList(objects);
  ASSERT_EQ(m_list.GetItemCount(), 2);
  EXPECT_EQ(m_list.GetObject(0), b);
  EXPECT_EQ(m_list.GetItemByObject(a), 1);
  m_list.DeleteItem(b);
  EXPECT_EQ(m_list.GetItemByObject(a), 0);
  CUObArray none;
  m_list.ResetList(none);
  EXPECT_EQ(m_list.GetItemCount(), 0);
}

TEST_F(DibListModelTest, ARefusedRowReportsFailureAndKeepsNoRecord) {
  Named* a = Object("a");
  EXPECT_EQ(m_list.InsertItem(-3, a), -1);  // the platform refuses a negative index
  EXPECT_EQ(m_list.GetItemCount(), 0);
  // A leftover record would still tie the object to a row, and the next insertion would answer -1
  // as for a bound object.
  EXPECT_EQ(m_list.GetItemByObject(a), -1);
  EXPECT_EQ(m_list.InsertItem(0, a), 0);
}

TEST_F(DibListModelTest, StylePrecedence) {
  for (const char* heading : {"A", "B", "C"}) m_list.AddColumn(heading, LVCFMT_LEFT, 60);
  m_list.AddItem(Object("row"));
  m_list.SetTextColor(-1, -1, kGreen);
  m_list.SetTextColor(0, -1, kRed);            // whole-row record
  m_list.SetBkgrndColor(0, 2, kBlue);          // cell record without a text color
  m_list.SetTextColor(-1, 1, kBlue);           // column record, hidden by the row record
  m_list.SetTextColor(0, 1, LISTINFO_CLEARCOLOR);  // a cell record that sets nothing

  // The lookup takes one record, cell before row before column, and doesn't merge them. Cell (0,
  // 2) has a record with just a blue background, so its text is the control's green and not the
  // row's red.
  struct Case {
    int nItem, nCol;
    COLORREF text;
  } cases[] = {
      {0, 0, kRed},     // the row record
      {0, 2, kGreen},   // the cell record leaves text unset: control default, no further fallback
      {0, 1, kGreen},   // likewise for the empty cell record
      {-1, 1, kBlue},   // the column record
      {-1, -1, kGreen}, // the control
  };
  for (const Case& c : cases) EXPECT_EQ(m_list.GetTextColor(c.nItem, c.nCol), c.text) << c.nItem << "," << c.nCol;
  EXPECT_EQ(m_list.GetBkgrndColor(0, 2), kBlue);
  // Neither a column without a style nor the control-wide color yields a record, but the cleared
  // cell (0, 1) still has one, which is why it hides the row.
  EXPECT_EQ(m_list.GetInfo(-1, 5), nullptr);
  EXPECT_EQ(m_list.GetInfo(-1, -1), nullptr);
  ASSERT_NE(m_list.GetInfo(0, 1), nullptr);
  EXPECT_EQ(m_list.GetInfo(0, 1)->m_nColumn, 1);

  CListItemInfo first(2), second(2);
  first.SetTextColor(kRed);
  second.SetTextColor(kBlue);
  // The second SetInfo replaces the whole record of cell (0, 2), including the blue background set
  // above, so the background falls back to the window color.
  m_list.SetInfo(0, first);
  m_list.SetInfo(0, second);
  EXPECT_EQ(m_list.GetTextColor(0, 2), kBlue);
  EXPECT_EQ(m_list.GetBkgrndColor(0, 2), static_cast<COLORREF>(m_list.m_clrWindow));  // assigned: no background
}

TEST_F(DibListModelTest, TransparentTextColorLeavesThePlatformColorNone) {
  m_list.SetTextColor(static_cast<unsigned long>(CDibWnd::cm_clrTransparent));
  EXPECT_EQ(m_list.CListCtrl::GetTextColor(), CLR_NONE);
  m_list.SetTextColor(static_cast<unsigned long>(kRed));
  EXPECT_EQ(m_list.CListCtrl::GetTextColor(), kRed);
  EXPECT_EQ(m_list.GetTextColor(-1, -1), kRed);
}

TEST_F(DibListModelTest, StretchColumnFillsTheClientWidth) {
  m_list.AddColumn("Fixed", LVCFMT_LEFT, 80);
  m_list.AddColumn("Name", LVCFMT_LEFT, -1);
  PxRunUntilIdle();
  CRect rcClient;
  m_list.GetClientRect(&rcClient);
  EXPECT_EQ(m_list.GetColumnWidth(1), rcClient.Width() - 80);
  m_list.SetWindowPos(nullptr, 0, 0, 280, 200, SWP_NOMOVE | SWP_NOZORDER);
  PxRunUntilIdle();
  m_list.GetClientRect(&rcClient);
  EXPECT_EQ(m_list.GetColumnWidth(1), rcClient.Width() - 80);
  EXPECT_TRUE(m_list.SetColumnText(1, const_cast<LPSTR>("x")));
  char szText[8] = {};
  LVCOLUMN column = {};
  column.mask = LVCF_TEXT;
  column.pszText = szText;
  column.cchTextMax = sizeof szText;
  m_list.GetColumn(1, &column);
  EXPECT_STREQ(szText, "x");
  m_list.GetColumn(0, &column);
  EXPECT_STREQ(szText, "Fixed");
}

TEST_F(DibListModelTest, AutoWidthColumnGrowsAtTheNextPaintAndTheStretchColumnGives) {
  m_list.AddColumn("Name", LVCFMT_LEFT, -1);
  m_list.AddColumn("Auto", LVCFMT_LEFT, 100);
  // A width of -1 turns on automatic width here, and the 100 after it sets just the current width:
  // the column still grows at the paint below.
  m_list.SetColumnWidth(1, -1);
  m_list.SetColumnWidth(1, 100);
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(100, "Arial"));
  m_list.SetFont(-1, -1, &font);
  PxRunUntilIdle();
  const std::string longText(40, 'W');
  m_list.AddItem(Object("a", longText));
  m_list.RedrawItems();
  PxRunUntilIdle();
  CClientDC dc(&m_list);
  dc.SelectObject(&font);
  const int cxText = dc.GetTextExtent(longText.c_str(), static_cast<int>(longText.size())).cx;
  ASSERT_GT(cxText + 4, 100);
  EXPECT_EQ(m_list.GetColumnWidth(1), cxText + 4);
  CRect rcClient;
  m_list.GetClientRect(&rcClient);
  EXPECT_EQ(m_list.GetColumnWidth(0), std::max(0, static_cast<int>(rcClient.Width()) - (cxText + 4)));
}

TEST_F(DibListModelTest, LockUpdateRefusesNesting) {
  EXPECT_EQ(m_list.LockUpdate(TRUE), 1);
  // A refused lock isn't counted, so a single unlock is enough afterwards.
  EXPECT_EQ(m_list.LockUpdate(TRUE), 0);
  EXPECT_TRUE(m_list.m_state.IsSet(CDibListCtrl::kUpdatesLocked));
  EXPECT_EQ(m_list.LockUpdate(FALSE), 1);
  EXPECT_FALSE(m_list.m_state.IsSet(CDibListCtrl::kLockHeld));
  EXPECT_EQ(m_list.LockUpdate(TRUE), 1);
  m_list.LockUpdate(FALSE);
}

TEST_F(DibListModelTest, DisplayTextStaysInsideTheCallersBuffer) {
  // Five bytes against a limit of four leave a guard byte: three characters and the terminator
  // fill indexes 0 to 3.
  char szBuffer[5];
  std::memset(szBuffer, 'x', sizeof szBuffer);
  LV_DISPINFO info = {};
  info.item.pszText = szBuffer;
  info.item.cchTextMax = 4;
  CDibListCtrl::SetDisplayText(&info, "abcdefgh");
  EXPECT_STREQ(szBuffer, "abc");
  EXPECT_EQ(szBuffer[4], 'x');
  CDibListCtrl::SetDisplayText(&info, nullptr);
  EXPECT_STREQ(szBuffer, "");
}

}  // namespace
