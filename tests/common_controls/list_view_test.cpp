// The list view in report view: notifications of mouse and keyboard scripts, display-info
// callbacks, owner draw, columns, hit tests, scrolling, row deletion and bad input.
#include "common_control_test_support.h"

namespace {

// Drives a report-mode list view with messages, scripted mouse and keyboard input and a clock the
// tests advance, and checks what the parent is told and what the control reports back. The helpers
// build a list whose rows can be told apart by item data, then empty the record lists, so a test
// sees just the notices its own steps cause. Posted messages, key presses and repaints take effect
// in PxRunUntilIdle, so records are cleared before a step and read after that call. Answers placed
// in m_answers stay in force for later notices until the test changes or clears them.
class ListViewTest : public CommonControlTest {
 protected:
  // Row i gets the text "Item i" and item data 1000 + i, so a row is still recognizable after
  // deletes and sorting. The two columns end at x = 80 and x = 140, short of the 200 pixel width,
  // which leaves an empty strip on the right. The queue is drained before the records are cleared,
  // or the first paint would show up in the test's own records.
  HWND MakeFilledList(DWORD dwStyle, int nRows, int cy = 100) {
    HWND hwndList = MakeReportList(dwStyle, 0, 0, 200, cy, {{"Name", 80}, {"Size", 60}});
    for (int i = 0; i < nRows; ++i) InsertRow(hwndList, i, ("Item " + std::to_string(i)).c_str(), 1000 + i);
    PxRunUntilIdle();
    ClearRecords();
    return hwndList;
  }
  // LVM_GETITEMRECT takes the wanted part of the row in rc.left and writes the answer over the
  // same structure, so code has to be stored before the call.
  static RECT RowRect(HWND hwndList, int iItem, int code = LVIR_BOUNDS) {
    RECT rc = {};
    rc.left = code;
    SendMessage(hwndList, LVM_GETITEMRECT, iItem, reinterpret_cast<LPARAM>(&rc));
    return rc;
  }
  // The rectangle is asked for at each click, so the click follows scrolling. The default x of 20
  // lies in the first column.
  static void ClickRow(HWND hwndList, int iItem, int x = 20) {
    RECT rc = RowRect(hwndList, iItem);
    ClickAt(hwndList, x, (rc.top + rc.bottom) / 2);
  }
  // Only the selected and focused bits are asked for, so the result can be compared for equality
  // with kSelFocus or 0.
  static UINT StateOf(HWND hwndList, int iItem) {
    return static_cast<UINT>(SendMessage(hwndList, LVM_GETITEMSTATE, iItem, LVIS_SELECTED | LVIS_FOCUSED));
  }
  static long Selected(HWND hwndList) { return static_cast<long>(SendMessage(hwndList, LVM_GETSELECTEDCOUNT, 0, 0)); }
};

constexpr UINT kSelFocus = LVIS_SELECTED | LVIS_FOCUSED;

TEST_F(ListViewTest, ClickSelectsWithChangingAndChangedThenClick) {
  HWND hwndList = MakeFilledList(0, 5);
  ClickRow(hwndList, 1);
  // The list did not have the focus, so the click brings NM_SETFOCUS first. The changing notice
  // comes before the changed one because the parent may still refuse, and the click is reported
  // once the selection is settled.
  EXPECT_EQ(Codes(), (std::vector<int>{NM_SETFOCUS, LVN_ITEMCHANGING, LVN_ITEMCHANGED, NM_CLICK}));
  NotifyRecord changed = NotifiesOf(LVN_ITEMCHANGED)[0];
  EXPECT_EQ(changed.iItem, 1);
  EXPECT_EQ(changed.uNewState, kSelFocus);
  // Selection and focus arrive together in one change, from 0 to both bits.
  EXPECT_EQ(changed.uOldState, 0u);
  EXPECT_EQ(changed.lParam, 1001);
  EXPECT_EQ(NotifiesOf(NM_CLICK)[0].iItem, 1);

  // Another row: the old one loses selection, then focus, then the new one gains both.
  ClearRecords();
  ClickRow(hwndList, 3);
  std::vector<std::pair<int, UINT>> changes;
  for (const NotifyRecord& r : NotifiesOf(LVN_ITEMCHANGED)) changes.push_back({r.iItem, r.uNewState});
  // The old row gives up its bits in two changes: with selection gone its new state is still
  // LVIS_FOCUSED, and with focus gone it is 0. The new row takes both bits in one change, which
  // makes three notices.
  EXPECT_EQ(changes, (std::vector<std::pair<int, UINT>>{{1, LVIS_FOCUSED}, {1, 0}, {3, kSelFocus}}));
  EXPECT_EQ(Codes().back(), NM_CLICK);
  EXPECT_EQ(Selected(hwndList), 1);
}

TEST_F(ListViewTest, RefusedItemChangingLeavesTheSelection) {
  HWND hwndList = MakeFilledList(0, 5);
  ClickRow(hwndList, 0);
  // TRUE as the answer to LVN_ITEMCHANGING vetoes the change.
  m_answers[LVN_ITEMCHANGING] = TRUE;
  ClearRecords();
  ClickRow(hwndList, 2);
  EXPECT_EQ(NotifiesOf(LVN_ITEMCHANGED).size(), 0u);
  // A switch between rows normally takes several changes, but the first refusal ends it, so the
  // parent is asked once. The click itself is still reported.
  EXPECT_EQ(NotifiesOf(LVN_ITEMCHANGING).size(), 1u);
  EXPECT_EQ(Codes().back(), NM_CLICK);
  EXPECT_EQ(StateOf(hwndList, 0), kSelFocus);
  EXPECT_EQ(StateOf(hwndList, 2), 0u);
  LVITEM item = {};
  item.state = item.stateMask = LVIS_SELECTED;
  // The veto also covers changes made by message, and the caller learns of it from the FALSE
  // result.
  EXPECT_FALSE(SendMessage(hwndList, LVM_SETITEMSTATE, 3, reinterpret_cast<LPARAM>(&item)));
  EXPECT_EQ(StateOf(hwndList, 3), 0u);
}

// The steps build on each other: each starts from the selection, focus and range anchor the one
// before left behind, so they can't be reordered or removed singly. For example, shift+click 3
// selects rows 1 to 3 because the first click anchored row 1, and ctrl+click 2 then takes row 2
// out but moves the focus there, which is why Down lands on row 3.
TEST_F(ListViewTest, ModifierClicksAndKeysMoveSelection) {
  struct Step {
    const char* what;
    std::function<void(HWND)> act;
    std::vector<UINT> states;  // rows 0..4 afterwards
  };
  std::vector<Step> steps = {
      {"click 1", [](HWND h) { ClickRow(h, 1); }, {0, kSelFocus, 0, 0, 0}},
      {"shift+click 3",
       [](HWND h) {
         PxTestKeyDown(VK_SHIFT);
         ClickRow(h, 3);
         PxTestKeyUp(VK_SHIFT);
       },
       {0, LVIS_SELECTED, LVIS_SELECTED, kSelFocus, 0}},
      {"ctrl+click 2",
       [](HWND h) {
         PxTestKeyDown(VK_CONTROL);
         ClickRow(h, 2);
         PxTestKeyUp(VK_CONTROL);
       },
       {0, LVIS_SELECTED, LVIS_FOCUSED, LVIS_SELECTED, 0}},
      {"down", [](HWND) { PxTestKeyPress(VK_DOWN); PxRunUntilIdle(); }, {0, 0, 0, kSelFocus, 0}},
      {"end", [](HWND) { PxTestKeyPress(VK_END); PxRunUntilIdle(); }, {0, 0, 0, 0, kSelFocus}},
      {"shift+up",
       [](HWND) {
         PxTestKeyDown(VK_SHIFT);
         PxTestKeyPress(VK_UP);
         // Shift is released before the queue is drained, yet a range is expected: End anchored
         // row 4, and Up with Shift extends it to row 3. The key state that counts is the one at
         // the key press.
         PxTestKeyUp(VK_SHIFT);
         PxRunUntilIdle();
       },
       {0, 0, 0, kSelFocus, LVIS_SELECTED}},
      {"home", [](HWND) { PxTestKeyPress(VK_HOME); PxRunUntilIdle(); }, {kSelFocus, 0, 0, 0, 0}},
      {"type It 3", [](HWND) { PxTestType("item 3"); PxRunUntilIdle(); }, {0, 0, 0, kSelFocus, 0}},
  };
  HWND hwndList = MakeFilledList(0, 5);
  for (const Step& step : steps) {
    step.act(hwndList);
    std::vector<UINT> states;
    // All five rows are read, so a selection left over on a row the step should have cleared fails
    // too.
    for (int i = 0; i < 5; ++i) states.push_back(StateOf(hwndList, i));
    EXPECT_EQ(states, step.states) << step.what;
  }
  // Keys reach the parent as LVN_KEYDOWN before the control acts on them.
  ClearRecords();
  PxTestKeyPress(VK_DOWN);
  PxRunUntilIdle();
  std::vector<int> codes = Codes();
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.front(), LVN_KEYDOWN);
}

TEST_F(ListViewTest, DragPastThresholdBeginsDragWithoutClick) {
  HWND hwndList = MakeFilledList(0, 5);
  RECT rc = RowRect(hwndList, 2);
  // The press is two pixels inside row 2, and the move goes one pixel beyond the system drag
  // distance at the same height. The drag is reported for the row where the button went down.
  MouseDownAt(hwndList, 20, rc.top + 2);
  MouseMoveTo(hwndList, 20 + GetSystemMetrics(SM_CXDRAG) + 1, rc.top + 2);
  MouseUp();
  auto drags = NotifiesOf(LVN_BEGINDRAG);
  ASSERT_EQ(drags.size(), 1u);
  EXPECT_EQ(drags[0].iItem, 2);
  EXPECT_EQ(drags[0].lParam, 1002);
  // Once a drag has begun, releasing the button no longer counts as a click.
  EXPECT_TRUE(NotifiesOf(NM_CLICK).empty());
}

TEST_F(ListViewTest, CallbackTextAndImagesAskTheParentEveryTime) {
  HWND hwndList = MakeReportList(0, 0, 0, 200, 100, {{"Name", 80}, {"Size", 60}});
  LVITEM item = {};
  item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
  // The callback values store no text or image in the row; the control has to ask the parent
  // whenever they are needed. The item data 7 is what the expected "Row 7.0" is built on.
  item.pszText = LPSTR_TEXTCALLBACK;
  item.iImage = I_IMAGECALLBACK;
  item.lParam = 7;
  SendMessage(hwndList, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
  ClearRecords();
  // Both settings of m_redirectDispText must give the caller the same text, the same image and the
  // same truncation.
  for (bool bRedirect : {false, true}) {
    m_redirectDispText = bRedirect;
    char buffer[32] = {};
    LVITEM get = {};
    get.mask = LVIF_TEXT | LVIF_IMAGE;
    get.iItem = 0;
    get.pszText = buffer;
    get.cchTextMax = sizeof buffer;
    ASSERT_TRUE(SendMessage(hwndList, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&get)));
    EXPECT_STREQ(buffer, "Row 7.0") << bRedirect;
    EXPECT_EQ(get.iImage, 1);
    // A short buffer is filled to its size, never past it.
    char small[5] = {'x', 'x', 'x', 'x', 'x'};
    get.pszText = small;
    // The array has five bytes but only four are offered, so the fifth is a guard. "Row 7.0" is
    // cut to three characters and the terminating null.
    get.cchTextMax = 4;
    get.mask = LVIF_TEXT;
    SendMessage(hwndList, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&get));
    EXPECT_STREQ(small, "Row") << bRedirect;
    EXPECT_EQ(small[4], 'x');
  }
  // Two passes with two LVM_GETITEM calls each make four requests. Text and image are fetched
  // together in one request, and no answer is kept for the next call.
  EXPECT_EQ(m_dispInfoRequests, (std::vector<int>{7, 7, 7, 7}));
  // Sub-item text that was set stays; sub-items never set are empty without asking.
  m_dispInfoRequests.clear();
  // The buffer starts as "?" so that the empty result proves the control wrote the terminator.
  char sub[16] = "?";
  LVITEM getSub = {};
  getSub.iSubItem = 1;
  getSub.pszText = sub;
  getSub.cchTextMax = sizeof sub;
  EXPECT_EQ(SendMessage(hwndList, LVM_GETITEMTEXT, 0, reinterpret_cast<LPARAM>(&getSub)), 0);
  EXPECT_STREQ(sub, "");
  EXPECT_TRUE(m_dispInfoRequests.empty());
}

TEST_F(ListViewTest, OwnerDrawSendsOneDrawItemPerVisibleRow) {
  HWND hwndList = MakeFilledList(LVS_OWNERDRAWFIXED, 50);
  // The lambda runs at once and returns the address of a static item, which stays valid after it
  // returns. A plain local would be gone before the message is handled.
  SendMessage(hwndList, LVM_SETITEMSTATE, 2, [] {
    static LVITEM item = {};
    item.state = item.stateMask = LVIS_SELECTED;
    return reinterpret_cast<LPARAM>(&item);
  }());
  // The whole window is invalidated and the records are cleared before the paint runs, so m_draws
  // holds one complete pass.
  InvalidateRect(hwndList, nullptr, TRUE);
  ClearRecords();
  PxRunUntilIdle();
  long page = static_cast<long>(SendMessage(hwndList, LVM_GETCOUNTPERPAGE, 0, 0));
  // Makes sure row 2, which is examined below, is on the page.
  ASSERT_GT(page, 2);
  std::vector<UINT> ids;
  for (const DrawRecord& draw : m_draws) ids.push_back(draw.itemID);
  std::vector<UINT> expected;
  RECT rcClient;
  GetClientRect(hwndList, &rcClient);
  // The expected rows come from their rectangles and not from the page count, because a row cut
  // off by the bottom edge is drawn too, while LVM_GETCOUNTPERPAGE counts whole rows. Fifty rows
  // reach far below the 100 pixel window, so the loop ends.
  for (UINT i = 0; RowRect(hwndList, static_cast<int>(i)).top < rcClient.bottom; ++i) expected.push_back(i);
  EXPECT_EQ(ids, expected);
  ASSERT_GT(m_draws.size(), 2u);
  // Row 2 was selected by message and never focused, so ODS_SELECTED must stand alone.
  EXPECT_EQ(m_draws[2].itemState, static_cast<UINT>(ODS_SELECTED));
  EXPECT_EQ(m_draws[2].itemData, 1002u);
  RECT rcExpected = RowRect(hwndList, 2);
  EXPECT_TRUE(EqualRect(&m_draws[2].rcItem, &rcExpected));
  EXPECT_EQ(m_draws[2].rcItem.right, 140);  // both columns

  // Only the invalid rows are drawn again; with a DC every visible row is drawn into it.
  ClearRecords();
  SendMessage(hwndList, LVM_REDRAWITEMS, 4, 5);
  PxRunUntilIdle();
  ids.clear();
  for (const DrawRecord& draw : m_draws) ids.push_back(draw.itemID);
  EXPECT_EQ(ids, (std::vector<UINT>{4, 5}));
  ClearRecords();
  HDC hdc = GetDC(hwndList);
  // The message is sent with the DC in wParam, so painting is finished when it returns, and the DC
  // may be released without draining the queue.
  SendMessage(hwndList, WM_PAINT, reinterpret_cast<WPARAM>(hdc), 0);
  ReleaseDC(hwndList, hdc);
  EXPECT_EQ(m_draws.size(), expected.size());
}

TEST_F(ListViewTest, ScrollingOverTransparentBackgroundRepaintsEveryRow) {
  for (bool bTransparent : {false, true}) {
    HWND hwndList = MakeFilledList(LVS_OWNERDRAWFIXED, 50);
    if (bTransparent) SendMessage(hwndList, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(CLR_NONE));
    // Changing the background colour causes a repaint of its own, which must be over before the
    // draws of the scroll are counted.
    PxRunUntilIdle();
    ClearRecords();
    SendMessage(hwndList, WM_VSCROLL, SB_LINEDOWN, 0);
    PxRunUntilIdle();
    EXPECT_EQ(SendMessage(hwndList, LVM_GETTOPINDEX, 0, 0), 1);
    // With a transparent background the pixels behind the rows belong to what lies beneath, so
    // shifting them would drag the old background along. Every visible row has to be drawn anew.
    if (bTransparent) EXPECT_GT(m_draws.size(), 3u);
    else EXPECT_LE(m_draws.size(), 2u);  // the bits moved; only the uncovered row
    DestroyWindow(hwndList);
  }
}

TEST_F(ListViewTest, FocusedRowIsScrolledIntoView) {
  HWND hwndList = MakeFilledList(0, 50);
  long page = static_cast<long>(SendMessage(hwndList, LVM_GETCOUNTPERPAGE, 0, 0));
  ClickRow(hwndList, 0);
  for (long i = 0; i < page + 2; ++i) PxTestKeyPress(VK_DOWN);
  PxRunUntilIdle();
  EXPECT_EQ(SendMessage(hwndList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), page + 2);
  // The focus is on row page + 2, which must be the last whole row shown, so the top row is page +
  // 2 - page + 1 = 3. With a page of 4, for instance, rows 3 to 6 are visible.
  EXPECT_EQ(SendMessage(hwndList, LVM_GETTOPINDEX, 0, 0), 3);
  PxTestKeyPress(VK_HOME);
  PxRunUntilIdle();
  EXPECT_EQ(SendMessage(hwndList, LVM_GETTOPINDEX, 0, 0), 0);
  EXPECT_TRUE(SendMessage(hwndList, LVM_ENSUREVISIBLE, 40, FALSE));
  // Scrolling down goes just far enough to make row 40 the last whole row: 40 - page + 1. FALSE in
  // lParam means that a partly visible row does not count as visible.
  EXPECT_EQ(SendMessage(hwndList, LVM_GETTOPINDEX, 0, 0), 41 - page);
  RECT rcClient;
  GetClientRect(hwndList, &rcClient);
  EXPECT_LE(RowRect(hwndList, 40).bottom, rcClient.bottom);
}

TEST_F(ListViewTest, HitTestsAtRowAndSubItemEdges) {
  HWND hwndList = MakeFilledList(LVS_OWNERDRAWFIXED, 3);
  RECT rc0 = RowRect(hwndList, 0), rc2 = RowRect(hwndList, 2);
  struct Case {
    POINT pt;
    long item;
    int subItem;
  };
  // Right and bottom edges are exclusive: x = 79 is still column 0 and x = 80 is column 1, while y
  // = rc0.bottom already belongs to row 1.
  const Case cases[] = {
      {{0, rc0.top}, 0, 0},
      {{79, rc0.bottom - 1}, 0, 0},
      {{80, rc0.bottom}, 1, 1},
      {{139, rc2.bottom - 1}, 2, 1},
      {{140, rc0.top}, -1, 0},      // right of the last column
      {{10, rc2.bottom}, -1, 0},    // below the last row
      {{10, rc0.top - 1}, -1, 0},   // on the header
  };
  for (const Case& c : cases) {
    LVHITTESTINFO info = {};
    info.pt = c.pt;
    EXPECT_EQ(SendMessage(hwndList, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&info)), c.item)
        << c.pt.x << "," << c.pt.y;
    if (c.item >= 0) {
      EXPECT_EQ(info.iSubItem, c.subItem);
      EXPECT_NE(info.flags & LVHT_ONITEM, 0u);
    } else {
      // LVHT_ABOVE has the same value as the state icon bit contained in LVHT_ONITEM. It has to be
      // masked out, because a point on the header lies above the rows and may carry that bit
      // without being on an item.
      EXPECT_EQ(info.flags & LVHT_ONITEM & ~LVHT_ABOVE, 0u);
    }
  }
  RECT rcSub = {LVIR_BOUNDS, 1};
  std::swap(rcSub.left, rcSub.top);
  rcSub.top = 1;
  rcSub.left = LVIR_BOUNDS;
  // On entry, left holds the wanted part and top the sub-item index; wParam is the row. The answer
  // replaces both, here with the span of the second column.
  ASSERT_TRUE(SendMessage(hwndList, LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&rcSub)));
  EXPECT_EQ(rcSub.left, 80);
  EXPECT_EQ(rcSub.right, 140);
}

TEST_F(ListViewTest, ColumnAutoSizeWithAndWithoutHeader) {
  HWND hwndList = MakeReportList(0, 0, 0, 200, 100, {{"Name", 40}, {"A very long column title", 20}});
  InsertRow(hwndList, 0, "Wide row text here", 1);
  LVITEM sub = {};
  sub.iSubItem = 1;
  sub.pszText = const_cast<LPSTR>("x");
  SendMessage(hwndList, LVM_SETITEMTEXT, 0, reinterpret_cast<LPARAM>(&sub));
  auto width = [&](int i) { return static_cast<int>(SendMessage(hwndList, LVM_GETCOLUMNWIDTH, i, 0)); };
  auto textWidth = [&](const char* psz) {
    return static_cast<int>(SendMessage(hwndList, LVM_GETSTRINGWIDTH, 0, reinterpret_cast<LPARAM>(psz)));
  };
  SendMessage(hwndList, LVM_SETCOLUMNWIDTH, 0, LVSCW_AUTOSIZE);
  // Automatic width is the widest text of the column plus 12 pixels.
  EXPECT_EQ(width(0), textWidth("Wide row text here") + 12);
  SendMessage(hwndList, LVM_SETCOLUMNWIDTH, 1, LVSCW_AUTOSIZE);
  // Plain LVSCW_AUTOSIZE measures the row texts only. The much longer column title plays no part.
  EXPECT_EQ(width(1), textWidth("x") + 12);
  // Only the low 16 bits, posted: 0xFFFE is AUTOSIZE_USEHEADER; the last column fills the rest.
  PostMessage(hwndList, LVM_SETCOLUMNWIDTH, 1, 0xFFFE);
  // The posted message has not been handled yet, so the old width still stands until the queue
  // runs.
  EXPECT_EQ(width(1), textWidth("x") + 12);
  PxRunUntilIdle();
  // The header variant takes the title into account, and the last column also stretches to the 200
  // pixel edge. The larger of the two widths wins.
  EXPECT_EQ(width(1), std::max(textWidth("A very long column title") + 12, 200 - width(0)));
  SendMessage(hwndList, LVM_SETCOLUMNWIDTH, 1, 0x10032);  // high word ignored
  EXPECT_EQ(width(1), 0x32);
}

TEST_F(ListViewTest, EveryDeletedRowIsAnnouncedOnEveryPath) {
  HWND hwndList = MakeFilledList(0, 4);
  EXPECT_TRUE(SendMessage(hwndList, LVM_DELETEITEM, 1, 0));
  ASSERT_EQ(NotifiesOf(LVN_DELETEITEM).size(), 1u);
  EXPECT_EQ(NotifiesOf(LVN_DELETEITEM)[0].lParam, 1001);

  ClearRecords();
  EXPECT_TRUE(SendMessage(hwndList, LVM_DELETEALLITEMS, 0, 0));
  // Three rows are left after the single delete. The parent is asked once about the whole
  // operation, then told about each row.
  EXPECT_EQ(Codes(), (std::vector<int>{LVN_DELETEALLITEMS, LVN_DELETEITEM, LVN_DELETEITEM, LVN_DELETEITEM}));
  EXPECT_EQ(SendMessage(hwndList, LVM_GETITEMCOUNT, 0, 0), 0);

  // A TRUE answer to LVN_DELETEALLITEMS skips the per-row notices.
  for (int i = 0; i < 3; ++i) InsertRow(hwndList, i, "r", i);
  ClearRecords();
  m_answers[LVN_DELETEALLITEMS] = TRUE;
  SendMessage(hwndList, LVM_DELETEALLITEMS, 0, 0);
  EXPECT_EQ(Codes(), (std::vector<int>{LVN_DELETEALLITEMS}));
  // The TRUE answer would otherwise still be in force for the destruction below.
  m_answers.clear();

  // Destroying the window: every row, during WM_DESTROY, while the parent is there.
  for (int i = 0; i < 3; ++i) InsertRow(hwndList, i, "r", 10 + i);
  ClearRecords();
  DestroyWindow(hwndList);
  std::vector<LPARAM> deleted;
  for (const NotifyRecord& r : NotifiesOf(LVN_DELETEITEM)) deleted.push_back(r.lParam);
  // On destruction the rows go from last to first, so the item data comes back in descending
  // order.
  EXPECT_EQ(deleted, (std::vector<LPARAM>{12, 11, 10}));
}

TEST_F(ListViewTest, LabelEditArmedBySecondClickEndsWithEnterOrEscape) {
  HWND hwndList = MakeFilledList(LVS_EDITLABELS, 3);
  ClickRow(hwndList, 1);  // takes the focus and selects
  PxTestAdvanceClock(GetDoubleClickTime() + 1);  // not a double click
  ClickRow(hwndList, 1);  // on the focused, selected label: arms the edit
  // The second click only arms the edit. The control waits out the double-click time first, since
  // another click could still turn it into a double click.
  EXPECT_TRUE(NotifiesOf(LVN_BEGINLABELEDIT).empty());
  PxTestAdvanceClock(GetDoubleClickTime() + 1);
  ASSERT_EQ(NotifiesOf(LVN_BEGINLABELEDIT).size(), 1u);
  EXPECT_EQ(NotifiesOf(LVN_BEGINLABELEDIT)[0].text, "Item 1");
  HWND hwndEdit = reinterpret_cast<HWND>(SendMessage(hwndList, LVM_GETEDITCONTROL, 0, 0));
  ASSERT_NE(hwndEdit, nullptr);
  EXPECT_EQ(GetFocus(), hwndEdit);
  // The typed text is expected to be the whole new label and not an addition to "Item 1", so the
  // edit control has to open with its text selected.
  PxTestType("Renamed");
  // The new text is stored only if the parent answers TRUE to LVN_ENDLABELEDIT.
  m_answers[LVN_ENDLABELEDIT] = TRUE;
  PxTestKeyPress(VK_RETURN);
  PxRunUntilIdle();
  ASSERT_EQ(NotifiesOf(LVN_ENDLABELEDIT).size(), 1u);
  EXPECT_EQ(NotifiesOf(LVN_ENDLABELEDIT)[0].text, "Renamed");
  EXPECT_FALSE(IsWindow(hwndEdit));
  EXPECT_EQ(GetFocus(), hwndList);
  char text[32] = {};
  LVITEM item = {};
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessage(hwndList, LVM_GETITEMTEXT, 1, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(text, "Renamed");

  // F2 opens it at once; Escape cancels with a null text and keeps the label.
  ClearRecords();
  // The focus went back to the list when the edit closed, and row 1 is still the focused row, so
  // F2 applies to it.
  PxTestKeyPress(VK_F2);
  PxRunUntilIdle();
  ASSERT_NE(SendMessage(hwndList, LVM_GETEDITCONTROL, 0, 0), 0);
  PxTestType("Other");
  PxTestKeyPress(VK_ESCAPE);
  PxRunUntilIdle();
  ASSERT_EQ(NotifiesOf(LVN_ENDLABELEDIT).size(), 1u);
  // The TRUE answer from the first edit is still set, but a cancelled edit carries no text, so
  // there is nothing to store.
  EXPECT_EQ(NotifiesOf(LVN_ENDLABELEDIT)[0].text, "<null>");
  SendMessage(hwndList, LVM_GETITEMTEXT, 1, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(text, "Renamed");
  // A refused begin opens nothing.
  m_answers[LVN_BEGINLABELEDIT] = TRUE;
  EXPECT_EQ(SendMessage(hwndList, LVM_EDITLABEL, 0, 0), 0);
}

TEST_F(ListViewTest, FindSortAndNextItem) {
  HWND hwndList = MakeFilledList(0, 6);
  LVFINDINFO find = {};
  find.flags = LVFI_PARAM;
  find.lParam = 1004;
  // An index of -1 starts the search at the first row.
  EXPECT_EQ(SendMessage(hwndList, LVM_FINDITEM, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)), 4);
  // The search starts after the given row, so row 4 does not find itself.
  EXPECT_EQ(SendMessage(hwndList, LVM_FINDITEM, 4, reinterpret_cast<LPARAM>(&find)), -1);
  find.flags |= LVFI_WRAP;
  // With LVFI_WRAP the search goes on from the top and reaches the starting row last.
  EXPECT_EQ(SendMessage(hwndList, LVM_FINDITEM, 4, reinterpret_cast<LPARAM>(&find)), 4);
  find.flags = LVFI_STRING;
  find.psz = "ITEM 2";
  // Text is compared without regard to case.
  EXPECT_EQ(SendMessage(hwndList, LVM_FINDITEM, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)), 2);
  // Sorting descending by item data: the data and state travel with the rows.
  LVITEM sel = {};
  sel.state = sel.stateMask = LVIS_SELECTED;
  SendMessage(hwndList, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&sel));
  ClearRecords();
  PFNLVCOMPARE descending = [](LPARAM a, LPARAM b, LPARAM) { return a > b ? -1 : a < b ? 1 : 0; };
  EXPECT_TRUE(SendMessage(hwndList, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(descending)));
  // Sorting moves rows without changing their state, so the parent gets no notices.
  EXPECT_TRUE(m_notifies.empty());
  find.flags = LVFI_PARAM;
  find.lParam = 1001;
  // In descending order the data runs 1005, 1004, 1003, 1002, 1001, 1000, so the former row 1 is
  // now at index 4. The selection set on it is found there as well.
  EXPECT_EQ(SendMessage(hwndList, LVM_FINDITEM, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)), 4);
  EXPECT_EQ(SendMessage(hwndList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 4);
  EXPECT_EQ(SendMessage(hwndList, LVM_GETNEXTITEM, 4, LVNI_SELECTED), -1);
  EXPECT_EQ(SendMessage(hwndList, LVM_GETNEXTITEM, 2, LVNI_ALL), 3);
}

TEST_F(ListViewTest, HeaderIsFirstChildAndItsNoticesReachTheParent) {
  HWND hwndList = MakeFilledList(0, 3);
  HWND hwndHeader = reinterpret_cast<HWND>(SendMessage(hwndList, LVM_GETHEADER, 0, 0));
  ASSERT_NE(hwndHeader, nullptr);
  EXPECT_EQ(GetWindow(hwndList, GW_CHILD), hwndHeader);
  // A label edit joins below the header.
  SetFocus(hwndList);
  // The message opens the edit only while the list has the focus, which is why it is set just
  // before.
  HWND hwndEdit = reinterpret_cast<HWND>(SendMessage(hwndList, LVM_EDITLABEL, 1, 0));
  ASSERT_NE(hwndEdit, nullptr);
  EXPECT_EQ(GetWindow(hwndList, GW_CHILD), hwndHeader);
  // An index of -1 cancels the edit in progress and destroys its window.
  SendMessage(hwndList, LVM_EDITLABEL, static_cast<WPARAM>(-1), 0);
  EXPECT_FALSE(IsWindow(hwndEdit));

  RECT rcHeader;
  GetClientRect(hwndHeader, &rcHeader);
  ClearRecords();
  // x = 100 lies in the second column, which covers 80 to 140.
  ClickAt(hwndHeader, 100, rcHeader.bottom / 2);
  ASSERT_EQ(NotifiesOf(LVN_COLUMNCLICK).size(), 1u);
  EXPECT_EQ(NotifiesOf(LVN_COLUMNCLICK)[0].iSubItem, 1);

  // Dragging the first divider 20 pixels right.
  ClearRecords();
  // x = 80 is the divider between the columns. Moving it to 100 widens the first column from 80 to
  // 100 pixels.
  MouseDownAt(hwndHeader, 80, rcHeader.bottom / 2);
  MouseMoveTo(hwndHeader, 100, rcHeader.bottom / 2);
  MouseUp();
  std::vector<int> codes = Codes();
  ASSERT_GE(codes.size(), 4u);
  EXPECT_EQ(codes.front(), HDN_BEGINTRACK);
  EXPECT_EQ(codes.back(), HDN_ENDTRACK);
  // The width is committed in a single change, however the drag was made up.
  EXPECT_EQ(NotifiesOf(HDN_ITEMCHANGED).size(), 1u);
  EXPECT_EQ(SendMessage(hwndList, LVM_GETCOLUMNWIDTH, 0, 0), 100);
  // Rows span all columns: 100 + 60.
  EXPECT_EQ(RowRect(hwndList, 0).right, 160);
}

TEST_F(ListViewTest, HeaderCustomDrawGoesToTheListView) {
  HWND hwndList = MakeFilledList(0, 3);
  // Only a lambda without captures converts to a window procedure, so the counter and the previous
  // procedure have to be static. The counter is reset because statics survive a repeated run of
  // the test.
  static int s_customDraws;
  static WNDPROC s_listProc;
  s_customDraws = 0;
  s_listProc = reinterpret_cast<WNDPROC>(SetWindowLongPtr(
      hwndList, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND hwnd, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
        if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(l)->code == static_cast<UINT>(NM_CUSTOMDRAW)) ++s_customDraws;
        // Every message is passed on to the list's own procedure, so counting does not change how
        // the header is drawn.
        return CallWindowProc(s_listProc, hwnd, msg, w, l);
      })));
  HWND hwndHeader = reinterpret_cast<HWND>(SendMessage(hwndList, LVM_GETHEADER, 0, 0));
  InvalidateRect(hwndHeader, nullptr, TRUE);
  ClearRecords();
  PxRunUntilIdle();
  // One notice for one paint: the list's answer must not ask for the per-item stages, or more
  // would follow.
  EXPECT_EQ(s_customDraws, 1);
  EXPECT_TRUE(NotifiesOf(NM_CUSTOMDRAW).empty());  // the list answers it
}

TEST_F(ListViewTest, BadInputFailsCleanly) {
  HWND hwndList = MakeFilledList(0, 2);
  char buffer[8];
  LVITEM item = {};
  item.mask = LVIF_TEXT;
  item.pszText = buffer;
  item.cchTextMax = sizeof buffer;
  RECT rc = {};
  LVCOLUMN column = {};
  column.mask = LVCF_WIDTH;
  struct Case {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT failure;
  };
  // The list has rows 0 and 1 only, so this item is valid in itself but names a row that does not
  // exist.
  item.iItem = 5;
  // Each message gets a null pointer or an index out of range. Messages that return an index or a
  // position report failure as -1, the others as 0.
  const Case cases[] = {
      {LVM_GETITEM, 0, 0, FALSE},
      {LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item), FALSE},
      {LVM_SETITEM, 0, 0, FALSE},
      {LVM_INSERTITEM, 0, 0, -1},
      {LVM_DELETEITEM, 2, 0, FALSE},
      {LVM_DELETEITEM, static_cast<WPARAM>(-5), 0, FALSE},
      {LVM_GETITEMRECT, 0, 0, FALSE},
      {LVM_GETITEMRECT, 9, reinterpret_cast<LPARAM>(&rc), FALSE},
      {LVM_GETSUBITEMRECT, 0, 0, FALSE},
      {LVM_GETCOLUMN, 2, reinterpret_cast<LPARAM>(&column), FALSE},
      {LVM_GETCOLUMN, 0, 0, FALSE},
      {LVM_SETCOLUMN, 7, reinterpret_cast<LPARAM>(&column), FALSE},
      {LVM_INSERTCOLUMN, 0, 0, -1},
      {LVM_DELETECOLUMN, 3, 0, FALSE},
      {LVM_SETCOLUMNWIDTH, 9, 50, FALSE},
      {LVM_HITTEST, 0, 0, -1},
      {LVM_FINDITEM, 0, 0, -1},
      {LVM_SETITEMSTATE, 9, reinterpret_cast<LPARAM>(&item), FALSE},
      {LVM_SETITEMSTATE, 0, 0, FALSE},
      {LVM_ENSUREVISIBLE, 9, 0, FALSE},
      {LVM_SORTITEMS, 0, 0, FALSE},
      {LVM_GETITEMTEXT, 9, reinterpret_cast<LPARAM>(&item), 0},
      {LVM_SETIMAGELIST, 7, 0, 0},
      {LVM_EDITLABEL, 9, 0, 0},
      {LVM_UPDATE, 9, 0, FALSE},
  };
  for (const Case& c : cases) EXPECT_EQ(SendMessage(hwndList, c.msg, c.wParam, c.lParam), c.failure) << std::hex << c.msg;
  // 99 is none of the LVIR_ codes, so the call fails although row 0 exists.
  rc.left = 99;
  EXPECT_FALSE(SendMessage(hwndList, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rc)));
  // A structure size that does not match is rejected, as is a null pointer. The same call succeeds
  // once dwSize is right.
  INITCOMMONCONTROLSEX icc = {sizeof icc - 1, ICC_LISTVIEW_CLASSES};
  EXPECT_FALSE(InitCommonControlsEx(&icc));
  EXPECT_FALSE(InitCommonControlsEx(nullptr));
  icc.dwSize = sizeof icc;
  EXPECT_TRUE(InitCommonControlsEx(&icc));
}

TEST_F(ListViewTest, ReportListScreenshot) {
  SetWindowPos(m_hwndParent, nullptr, 0, 0, 320, 240, SWP_NOZORDER);
  HWND hwndList = MakeReportList(LVS_SHOWSELALWAYS, 8, 8, 300, 200, {{"Name", 120}, {"Size", 70}, {"Kind", 90}});
  // A mask of 0 in wParam means that the whole extended style is replaced by the value given.
  SendMessage(hwndList, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  LVCOLUMN right = {};
  // With LVCF_FMT alone in the mask, the column keeps its width and title.
  right.mask = LVCF_FMT;
  right.fmt = LVCFMT_RIGHT;
  SendMessage(hwndList, LVM_SETCOLUMN, 1, reinterpret_cast<LPARAM>(&right));
  const char* rows[][3] = {{"readme.txt", "2 KB", "Text"}, {"intro.flm", "310 KB", "Film"},
                           {"sprites.bmp", "48 KB", "Bitmap"}, {"skin.bmp", "12 KB", "Bitmap"},
                           {"data.db", "1,024 KB", "Database"}, {"notes.txt", "1 KB", "Text"}};
  for (int i = 0; i < 6; ++i) {
    InsertRow(hwndList, i, rows[i][0], i);
    // InsertRow has already set the first column, so the sub-items start at 1.
    for (int s = 1; s < 3; ++s) {
      LVITEM sub = {};
      sub.iSubItem = s;
      sub.pszText = const_cast<LPSTR>(rows[i][s]);
      SendMessage(hwndList, LVM_SETITEMTEXT, i, reinterpret_cast<LPARAM>(&sub));
    }
  }
  // The click gives the picture a selected and focused row.
  ClickRow(hwndList, 1);
  PxRunUntilIdle();
  EXPECT_TRUE(PxTestSaveWindowPng(m_hwndParent, "list_view_report.png"));
}

}  // namespace
