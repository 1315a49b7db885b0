/*
 * Drives a report list control with simulated keys, clicks and clock steps, and checks which rows
 * end up selected, where an edit box opens and which notices reach the parent. Fill has to come
 * first in a test: it creates the control under m_parent, adds columns and rows, and gives it the
 * focus so that key presses arrive there. The parent records the notices, and tests steer its
 * answers through m_refuse, m_answers and m_beginEdit. Label editing waits on the test clock, so
 * those tests advance the time themselves and run the message loop before looking.
 */
#include <gtest/gtest.h>

#include "list_tree_fixture.h"

namespace {

class DibListInputTest : public ListTreeTest {
 protected:
  // Row i gets the texts "row", "s" and "k" followed by i, so a cell's text tells both its row and
  // its column. The columns are 80 wide each, which the click positions in the tests rely on.
  void Fill(DWORD dwStyle, int nRows, int cyList = 220) {
    CRect rect(10, 10, 310, 10 + cyList);
    ASSERT_TRUE(m_list.Create(LVS_REPORT | LVS_OWNERDRAWFIXED | dwStyle, rect, &m_parent, 7));
    m_list.AddColumn("Name", LVCFMT_LEFT, 80);
    m_list.AddColumn("Size", LVCFMT_RIGHT, 80);
    m_list.AddColumn("Kind", LVCFMT_LEFT, 80);
    for (int i = 0; i < nRows; ++i) m_list.AddItem(Object("row" + std::to_string(i), "s" + std::to_string(i), "k" + std::to_string(i)));
    PxRunUntilIdle();
    m_list.SetFocus();
  }
  std::vector<int> Selected() {
    std::vector<int> rows;
    // The search starts after the given index, so -1 includes row 0. A negative result ends it,
    // and the rows come out in ascending order.
    for (int i = m_list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_list.GetNextItem(i, LVNI_SELECTED)) rows.push_back(i);
    return rows;
  }
  void Key(int nVirtKey) {
    PxTestKeyPress(nVirtKey);
    PxRunUntilIdle();
  }
  CDibListCtrl m_list;
};

TEST_F(DibListInputTest, KeysMoveOverRowsTheParentAllows) {
  Fill(0, 10, 4 * 0 + 220);
  const int nPage = m_list.GetCountPerPage();
  ASSERT_GT(nPage, 2);
  m_list.SelectItem(9, TRUE);
  Key(VK_DOWN);
  EXPECT_EQ(Selected(), std::vector<int>{9});
  Key(VK_HOME);
  EXPECT_EQ(Selected(), std::vector<int>{0});
  Key(VK_END);
  EXPECT_EQ(Selected(), std::vector<int>{9});
  // Home, End and the Down that could not move past the last row are all reported.
  EXPECT_EQ(m_parent.Of(LVN_KEYDOWN).size(), 3u);

  // A nonzero answer refuses a row, so rows 2 to 4 cannot be landed on.
  m_parent.m_refuse = [](int nRow) -> LRESULT { return nRow >= 2 && nRow <= 4; };
  struct Case {
    int nFrom, nStep, nExpected;
  } cases[] = {
      {1, 1, 1},                             // Down from 1: back to the start
      {0, 4, 1},                             // a page of 4 from 0: walks back from 4
      {1, 5, 6},                             // a page of 5 from 1 lands on 6
      {6, -1, 5},                            // Up from 6 onto an allowed row
      {6, CDibListCtrl::kStepToFirst, 0},    // Home
      {0, CDibListCtrl::kStepToLast, 9},     // End
  };
  for (const Case& c : cases) {
    // SelectItem adds to the selection, so the rows of the previous case must be cleared for the
    // single-row check to hold.
    m_list.SelectAllItems(FALSE);
    m_list.SelectItem(c.nFrom, TRUE);
    m_list.SelectValidItem(c.nFrom, c.nStep);
    EXPECT_EQ(Selected(), std::vector<int>{c.nExpected}) << c.nFrom << " by " << c.nStep;
  }
}

TEST_F(DibListInputTest, ShiftExtendsAndControlMovesOnlyTheFocus) {
  Fill(0, 8);
  m_list.SelectItem(0, TRUE);
  // Row 0 stays selected and row 3 is the one the keys start from: Shift and Down add 4, then
  // Control and Down move the focus on to 5 without selecting it.
  m_list.SelectItem(3, TRUE);
  PxTestKeyDown(VK_SHIFT);
  Key(VK_DOWN);
  PxTestKeyUp(VK_SHIFT);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 3, 4}));
  PxTestKeyDown(VK_CONTROL);
  Key(VK_DOWN);
  PxTestKeyUp(VK_CONTROL);
  PxRunUntilIdle();
  EXPECT_EQ(Selected(), (std::vector<int>{0, 3, 4}));
  EXPECT_EQ(m_list.GetNextItem(-1, LVNI_FOCUSED), 5);
}

TEST_F(DibListInputTest, EmptyListStillReportsTheKey) {
  Fill(0, 0);
  Key(VK_DOWN);
  EXPECT_TRUE(Selected().empty());
  ASSERT_EQ(m_parent.Of(LVN_KEYDOWN).size(), 1u);
  // The notice carries the key code even though there is no row to move to.
  EXPECT_EQ(m_parent.Of(LVN_KEYDOWN)[0].nExtra, VK_DOWN);
}

TEST_F(DibListInputTest, SlowSecondClickEditsTheCellAndEnterCommits) {
  Fill(LVS_EDITLABELS, 4);
  CRect rcRow = RowRect(m_list, 1);
  // The columns cover 0 to 79, 80 to 159 and 160 to 239, so x = 200 falls in column 2.
  const CPoint ptColumn2(200, rcRow.CenterPoint().y);
  ClickClient(m_list, CPoint(20, rcRow.CenterPoint().y));  // selects row 1
  ASSERT_EQ(Selected(), std::vector<int>{1});
  ClickClient(m_list, ptColumn2);
  // The click on a row that is already selected only marks the edit as pending. The edit box
  // appears once 400 ms have passed, which the steps of 399 and 1 pin down exactly.
  EXPECT_EQ(m_list.m_nEditItem, 1);
  EXPECT_EQ(m_list.GetEditControl(), nullptr);
  PxTestAdvanceClock(399);
  PxRunUntilIdle();
  EXPECT_EQ(m_list.GetEditControl(), nullptr);
  PxTestAdvanceClock(1);
  PxRunUntilIdle();
  CEdit* pEdit = m_list.GetEditControl();
  ASSERT_NE(pEdit, nullptr);
  ASSERT_EQ(m_parent.Of(LVN_BEGINLABELEDIT).size(), 1u);
  EXPECT_EQ(m_parent.Of(LVN_BEGINLABELEDIT)[0].iSubItem, 2);
  char szText[16] = {};
  pEdit->GetWindowText(szText, sizeof szText);
  EXPECT_STREQ(szText, "k1");
  PxTestType("new");
  Key(VK_RETURN);
  PxRunUntilIdle();
  auto ends = m_parent.Of(LVN_ENDLABELEDIT);
  ASSERT_EQ(ends.size(), 1u);
  // The typed text has replaced "k1" instead of joining it, so the box opens with its whole text
  // selected.
  EXPECT_EQ(ends[0].text, "new");
  EXPECT_EQ(ends[0].iItem, 1);
  EXPECT_EQ(ends[0].iSubItem, 2);
  EXPECT_EQ(m_list.m_nEditItem, -1);
  EXPECT_EQ(m_list.GetEditControl(), nullptr);
}

TEST_F(DibListInputTest, EscapeAndFocusLossCancelOnce) {
  Fill(LVS_EDITLABELS, 4);
  for (bool bEscape : {true, false}) {
    // Forgets the notices of the Escape run, so that the count below is for this run alone.
    m_parent.m_notices.clear();
    ASSERT_NE(m_list.EditLabel(2, 1), nullptr);
    if (bEscape) {
      Key(VK_ESCAPE);
    } else {
      m_list.SetFocus();
      PxRunUntilIdle();
    }
    auto ends = m_parent.Of(LVN_ENDLABELEDIT);
    // Exactly one notice per cancelled edit: closing the box after Escape can take the focus from
    // it too, and that must not report the end a second time.
    ASSERT_EQ(ends.size(), 1u) << bEscape;
    EXPECT_EQ(ends[0].text, "<null>");
    EXPECT_EQ(m_list.GetEditControl(), nullptr);
  }
}

TEST_F(DibListInputTest, DoubleClickCancelsAPendingEdit) {
  Fill(LVS_EDITLABELS, 4);
  CRect rcRow = RowRect(m_list, 0);
  ClickClient(m_list, CPoint(20, rcRow.CenterPoint().y));
  PxTestAdvanceClock(1000);  // the next press starts a new click
  CPoint pt = ScreenOf(m_list, CPoint(20, rcRow.CenterPoint().y));
  PxTestDoubleClick(pt.x, pt.y, PX_BUTTON_LEFT);
  PxRunUntilIdle();
  // Longer than the 400 ms wait, so an edit still pending after the double click would have opened
  // by now.
  PxTestAdvanceClock(500);
  PxRunUntilIdle();
  EXPECT_EQ(m_list.GetEditControl(), nullptr);
  EXPECT_TRUE(m_parent.Of(LVN_BEGINLABELEDIT).empty());
}

TEST_F(DibListInputTest, TheParentDecidesWhetherAndWhereToEdit) {
  Fill(LVS_EDITLABELS, 3);
  // A nonzero answer to LVN_BEGINLABELEDIT forbids the edit, and EditLabel returns null.
  m_parent.m_answers[LVN_BEGINLABELEDIT] = 1;
  EXPECT_EQ(m_list.EditLabel(0, 1), nullptr);
  m_parent.m_answers.clear();
  m_parent.m_beginEdit = [](LV_DISPINFO* pInfo) -> LRESULT {
    // The parent may change the column in the notice: column 2 is asked for, and the box opens
    // over column 0.
    pInfo->item.iSubItem = 0;
    return 0;
  };
  ASSERT_NE(m_list.EditLabel(0, 2), nullptr);
  EXPECT_EQ(m_list.m_nEditColumn, 0);
  CRect rcEdit, rcLabel = RowRect(m_list, 0, LVIR_LABEL);
  m_list.GetEditControl()->GetWindowRect(&rcEdit);
  // The window rectangle is in screen coordinates and the label's is in the list's client
  // coordinates, so one is converted before they are compared.
  m_list.ScreenToClient(&rcEdit);
  EXPECT_EQ(rcEdit.left, rcLabel.left);
  Key(VK_ESCAPE);
}

TEST_F(DibListInputTest, DropHighlightAndObjectSelection) {
  Fill(0, 5);
  m_list.DropHiliteItem(2, TRUE);
  EXPECT_EQ(m_list.GetNextItem(-1, LVNI_DROPHILITED), 2);
  m_list.DropHiliteItem(2, FALSE);
  EXPECT_EQ(m_list.GetNextItem(-1, LVNI_DROPHILITED), -1);
  CUObList objects;
  // Row 3 goes in before row 1, yet the selection reads back in row order, so the object of row 1
  // comes first below.
  objects.AddTail(m_list.GetObject(3));
  objects.AddTail(m_list.GetObject(1));
  m_list.SelectItems(objects, TRUE);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
  CUObList selected;
  m_list.GetSelectedItems(selected);
  EXPECT_EQ(selected.GetHead(), m_list.GetObject(1));
  EXPECT_FALSE(m_list.SetFocusItem(-1));
}

}  // namespace
