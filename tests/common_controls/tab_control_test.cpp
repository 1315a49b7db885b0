// The tab control: the selection sequence with its veto, owner-drawn tabs, the display area
// both ways, keys and bad input.
#include "common_control_test_support.h"

namespace {

// Status bar cases share this fixture with the tab cases. Handlers set in a test see the parent's
// messages and fill m_notifies or m_draws by hand where the checks read them.
class TabControlTest : public CommonControlTest {
 protected:
  // Tab i carries lParam 500 + i, so the third tab holds 502; later checks on item data count on
  // that. The queue is drained before the records are cleared, because a notification or paint
  // still pending from creation would otherwise turn up in a test's own records.
  HWND MakeTabs(DWORD dwStyle, std::initializer_list<const char*> titles, int cx = 240, int cy = 120) {
    HWND hwndTab = Make(WC_TABCONTROL, "", dwStyle, 10, 10, cx, cy, 200);
    int i = 0;
    for (const char* title : titles) {
      TCITEM item = {};
      item.mask = TCIF_TEXT | TCIF_PARAM;
      // TCITEM serves reads as well as writes, so its text pointer is not const; an insert just
      // reads through it.
      item.pszText = const_cast<LPSTR>(title);
      item.lParam = 500 + i;
      SendMessage(hwndTab, TCM_INSERTITEM, i++, reinterpret_cast<LPARAM>(&item));
    }
    PxRunUntilIdle();
    ClearRecords();
    return hwndTab;
  }
  // The rectangle is in the tab control's client coordinates. It starts zeroed, so a message that
  // fails without writing gives an empty rectangle.
  static RECT TabRect(HWND hwndTab, int i) {
    RECT rc = {};
    SendMessage(hwndTab, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rc));
    return rc;
  }
  static LRESULT CurSel(HWND hwndTab) { return SendMessage(hwndTab, TCM_GETCURSEL, 0, 0); }
};

// Clicks the third tab twice, first with the change refused and then with it allowed, and compares
// the notification order of both rounds.
TEST_F(TabControlTest, SelectionChangesThroughAVetoableChanging) {
  HWND hwndTab = MakeTabs(0, {"General", "Colors", "Sounds"});
  EXPECT_EQ(CurSel(hwndTab), 0);
  RECT rc2 = TabRect(hwndTab, 2);
  // While TCN_SELCHANGING runs the old tab is still selected and the pointer is on the new one.
  LRESULT selDuring = -2, hitDuring = -2;
  // This handler answers WM_NOTIFY itself, so it has to push each code into m_notifies for Codes()
  // to have something to report. It asks the control questions while the control is still waiting
  // for the answer, which is the state under test.
  SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (hwnd != m_hwndParent || message != WM_NOTIFY) return std::nullopt;
    int code = static_cast<int>(reinterpret_cast<NMHDR*>(lParam)->code);
    m_notifies.push_back({code, -1, -1, 0, 0, 0});
    if (code != TCN_SELCHANGING) return 0;
    selDuring = CurSel(hwndTab);
    TCHITTESTINFO info = {};
    // GetCursorPos gives screen coordinates, but TCM_HITTEST takes client ones, hence the
    // conversion before the message.
    GetCursorPos(&info.pt);
    ScreenToClient(hwndTab, &info.pt);
    hitDuring = SendMessage(hwndTab, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
    return m_answers[TCN_SELCHANGING];
  });
  // TRUE refuses the change: the selection stays at 0 and no TCN_SELCHANGE follows, yet NM_CLICK
  // is still sent.
  m_answers[TCN_SELCHANGING] = TRUE;
  ClickAt(hwndTab, rc2.left + 5, (rc2.top + rc2.bottom) / 2);
  EXPECT_EQ(CurSel(hwndTab), 0);
  EXPECT_EQ(Codes(), (std::vector<int>{TCN_SELCHANGING, NM_CLICK}));
  m_answers[TCN_SELCHANGING] = FALSE;
  ClearRecords();
  ClickAt(hwndTab, rc2.left + 5, (rc2.top + rc2.bottom) / 2);
  EXPECT_EQ(CurSel(hwndTab), 2);
  EXPECT_EQ(Codes(), (std::vector<int>{TCN_SELCHANGING, TCN_SELCHANGE, NM_CLICK}));
  // Both values come from the second, accepted click, which overwrote those of the first. They
  // began at -2, which neither message returns (-1 means no tab), so a handler that had not run
  // would show here.
  EXPECT_EQ(selDuring, 0);
  EXPECT_EQ(hitDuring, 2);
  // TCM_SETCURSEL tells nobody.
  ClearRecords();
  // The return value is the previous selection, 2 from the click above.
  EXPECT_EQ(SendMessage(hwndTab, TCM_SETCURSEL, 1, 0), 2);
  EXPECT_TRUE(Codes().empty());
}

// The steps form one chain, each starting from the tab the step before it left selected, so adding
// or reordering one changes what the later ones must expect.
TEST_F(TabControlTest, KeysMoveTheSelection) {
  HWND hwndTab = MakeTabs(0, {"One", "Two", "Three"});
  SetFocus(hwndTab);
  struct Step {
    int vk;
    bool bCtrl, bShift;
    LRESULT sel;
  };
  // From tab 0, Right goes to 1, then 2, then stays at 2: arrows stop at the end. Ctrl+Tab wraps
  // from 2 to 0 and Ctrl+Shift+Tab wraps back to 2. Left gives 1 and Ctrl+Page Up gives 0.
  const Step steps[] = {{VK_RIGHT, false, false, 1}, {VK_RIGHT, false, false, 2}, {VK_RIGHT, false, false, 2},
                        {VK_TAB, true, false, 0},    {VK_TAB, true, true, 2},     {VK_LEFT, false, false, 1},
                        {VK_PRIOR, true, false, 0}};
  for (const Step& step : steps) {
    // Modifiers go down before the key and come up after it, so the control sees them held when
    // the key arrives.
    if (step.bCtrl) PxTestKeyDown(VK_CONTROL);
    if (step.bShift) PxTestKeyDown(VK_SHIFT);
    PxTestKeyPress(step.vk);
    if (step.bShift) PxTestKeyUp(VK_SHIFT);
    if (step.bCtrl) PxTestKeyUp(VK_CONTROL);
    PxRunUntilIdle();
    EXPECT_EQ(CurSel(hwndTab), step.sel) << step.vk;
  }
  EXPECT_EQ(Codes().front(), NM_SETFOCUS);
  // Ctrl is pressed in three steps and Shift in one, which makes 7 + 4 = 11 key downs.
  EXPECT_EQ(NotifiesOf(TCN_KEYDOWN).size(), std::size(steps) + 4);  // the modifiers' key downs too
}

// Takes a pixel of the frame before the owner paints too far, then repaints with such an owner and
// expects the same pixel colour, while the inside of the tab turns red.
TEST_F(TabControlTest, OwnerDrawnTabsGetTheirInsideClipped) {
  HWND hwndTab = MakeTabs(TCS_OWNERDRAWFIXED, {"A", "B", "C"});
  // Selecting the middle tab gives it an unselected neighbour on both sides, so the drawing order
  // can be told from the tab order.
  SendMessage(hwndTab, TCM_SETCURSEL, 1, 0);
  COLORREF frameBefore = CLR_INVALID;
  RECT rc1 = TabRect(hwndTab, 0);
  POINT ptFrame = ToScreen(hwndTab, rc1.left, rc1.top);  // the left edge of tab 0
  InvalidateRect(hwndTab, nullptr, TRUE);
  PxRunUntilIdle();
  // The pixel is read after the queue is drained, so it shows the finished repaint with tab 1
  // selected.
  frameBefore = PxTestScreenPixel(ptFrame.x, ptFrame.y);
  // An owner that paints one pixel past rcItem, as some do.
  SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (hwnd != m_hwndParent || message != WM_DRAWITEM) return std::nullopt;
    const DRAWITEMSTRUCT* pdis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    // The structure belongs to the sender and is valid just while the message runs, so the needed
    // fields are kept for the checks after the repaint.
    m_draws.push_back({pdis->itemID, pdis->itemState, pdis->rcItem, pdis->itemData});
    RECT rcOver = pdis->rcItem;
    // The fill goes 3 pixels past rcItem. With an unselected tab at left 10, rcItem starts at 12
    // and the fill at 9, so without clipping the frame pixel at 10 would turn red.
    InflateRect(&rcOver, 3, 3);
    HBRUSH hbr = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(pdis->hDC, &rcOver, hbr);
    DeleteObject(hbr);
    return TRUE;
  });
  // Cleared after the handler is in place, so the three records expected below come from a single
  // repaint.
  m_draws.clear();
  InvalidateRect(hwndTab, nullptr, TRUE);
  PxRunUntilIdle();
  ASSERT_EQ(m_draws.size(), 3u);
  for (const DrawRecord& draw : m_draws) {
    EXPECT_EQ(draw.itemData, 500u + draw.itemID);
    EXPECT_EQ(draw.itemState, draw.itemID == 1 ? static_cast<UINT>(ODS_SELECTED) : 0u);
    RECT rcTab = TabRect(hwndTab, static_cast<int>(draw.itemID));
    // The 2 pixel inset is required of the unselected tabs; the selected one is left out of this
    // check.
    if (draw.itemID != 1) {
      EXPECT_EQ(draw.rcItem.left, rcTab.left + 2);
    }
  }
  EXPECT_EQ(m_draws.back().itemID, 1u);  // the selected tab is drawn last, over its neighbours
  EXPECT_EQ(PxTestScreenPixel(ptFrame.x, ptFrame.y), frameBefore);
  // The selected tab comes last, so the first record is an unselected tab. A red pixel inside it
  // shows that clipping did not suppress the owner's painting altogether.
  POINT ptInside = ToScreen(hwndTab, m_draws[0].rcItem.left + 1, m_draws[0].rcItem.top + 1);
  EXPECT_EQ(PxTestScreenPixel(ptInside.x, ptInside.y), RGB(255, 0, 0));
}

// FALSE turns a window rectangle into the display area and TRUE goes the other way, so applying
// both must give back the client rectangle in single-line and multi-line layouts alike.
TEST_F(TabControlTest, AdjustRectBothWaysAgreesWithTheLayout) {
  for (DWORD dwStyle : {DWORD{0}, DWORD{TCS_MULTILINE}}) {
    HWND hwndTab = MakeTabs(dwStyle, {"First page", "Second page", "Third page", "Fourth page"}, 180, 140);
    RECT rcClient;
    GetClientRect(hwndTab, &rcClient);
    RECT rcDisplay = rcClient;
    SendMessage(hwndTab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rcDisplay));
    int nRows = static_cast<int>(SendMessage(hwndTab, TCM_GETROWCOUNT, 0, 0));
    // Four titles do not fit in a width of 180, so the multi-line style has to wrap them, while
    // the plain style keeps one row.
    EXPECT_EQ(nRows > 1, dwStyle == TCS_MULTILINE);
    RECT rcLast = TabRect(hwndTab, 3);
    EXPECT_GT(rcDisplay.top, rcLast.bottom);
    EXPECT_GT(rcDisplay.left, 0);
    EXPECT_LT(rcDisplay.right, rcClient.right);
    RECT rcWindow = rcDisplay;
    SendMessage(hwndTab, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&rcWindow));
    EXPECT_TRUE(EqualRect(&rcWindow, &rcClient)) << dwStyle;
    // The control goes before the next round, which makes another with the same id in the same
    // place.
    DestroyWindow(hwndTab);
  }
}

TEST_F(TabControlTest, ItemsAndBadInput) {
  HWND hwndTab = MakeTabs(0, {"Alpha", "Beta"});
  char buffer[4] = {'x', 'x', 'x', 'x'};
  TCITEM item = {};
  item.mask = TCIF_TEXT | TCIF_PARAM;
  item.pszText = buffer;
  // The limit counts the terminator: 3 leaves room for "Al" and a zero. The fourth byte is a guard
  // that shows nothing was written past the limit.
  item.cchTextMax = 3;
  ASSERT_TRUE(SendMessage(hwndTab, TCM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)));
  EXPECT_STREQ(buffer, "Al");
  EXPECT_EQ(buffer[3], 'x');
  EXPECT_EQ(item.lParam, 500);
  // Inserting past the end appends; inserting before the selection moves it along.
  TCITEM add = {};
  add.mask = TCIF_TEXT;
  add.pszText = const_cast<LPSTR>("Gamma");
  EXPECT_EQ(SendMessage(hwndTab, TCM_INSERTITEM, 99, reinterpret_cast<LPARAM>(&add)), 2);
  EXPECT_EQ(SendMessage(hwndTab, TCM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&add)), 0);
  EXPECT_EQ(CurSel(hwndTab), 1);
  // The point lies far outside the 240 x 120 control, so the hit test has to report no tab.
  TCHITTESTINFO info = {{1000, 1000}, 0};
  RECT rc;
  // Each row holds a message, its two parameters and the failure value. Messages that answer with
  // an index fail with -1, the others with FALSE. Four tabs exist by now (Gamma, Alpha, Beta,
  // Gamma), so index 9 is past the end.
  const std::tuple<UINT, WPARAM, LPARAM, LRESULT> cases[] = {
      {TCM_GETITEM, 9, reinterpret_cast<LPARAM>(&item), FALSE}, {TCM_GETITEM, 0, 0, FALSE},
      {TCM_SETITEM, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item), FALSE},
      {TCM_INSERTITEM, 0, 0, -1},                               {TCM_DELETEITEM, 9, 0, FALSE},
      {TCM_GETITEMRECT, 9, reinterpret_cast<LPARAM>(&rc), FALSE}, {TCM_GETITEMRECT, 0, 0, FALSE},
      {TCM_SETCURSEL, 9, 0, -1},                                {TCM_HITTEST, 0, 0, -1},
      {TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&info), -1},
  };
  for (const auto& [msg, wParam, lParam, failure] : cases)
    EXPECT_EQ(SendMessage(hwndTab, msg, wParam, lParam), failure) << std::hex << msg;
  // The last row of the table passed info by address, so its flags are read once the loop is done.
  EXPECT_EQ(info.flags, static_cast<UINT>(TCHT_NOWHERE));
  EXPECT_EQ(SendMessage(hwndTab, WM_GETFONT, 0, 0), 0);
}

// The bar is made with no size at all and must take its place and width from the parent, at
// creation and again on WM_SIZE.
TEST_F(TabControlTest, StatusBarKeepsToTheBottomAndShowsItsParts) {
  HWND hwndStatus = Make(STATUSCLASSNAME, "Ready", SBARS_SIZEGRIP, 0, 0, 0, 0, 300);
  RECT rcParent, rcStatus;
  GetClientRect(m_hwndParent, &rcParent);
  GetWindowRect(hwndStatus, &rcStatus);
  // GetWindowRect answers in screen coordinates; the corner is mapped into the parent so it can be
  // compared with the parent's client rectangle.
  POINT ptTopLeft = {rcStatus.left, rcStatus.top};
  ScreenToClient(m_hwndParent, &ptTopLeft);
  EXPECT_EQ(ptTopLeft.x, 0);
  EXPECT_EQ(ptTopLeft.y + (rcStatus.bottom - rcStatus.top), rcParent.bottom);
  EXPECT_EQ(rcStatus.right - rcStatus.left, rcParent.right);
  // The parent grows and passes WM_SIZE on.
  SetWindowPos(m_hwndParent, nullptr, 0, 0, 280, 200, SWP_NOMOVE | SWP_NOZORDER);
  // The zero sizes in the message are enough, since the bar measures its parent and not the
  // parameters.
  SendMessage(hwndStatus, WM_SIZE, 0, 0);
  GetWindowRect(hwndStatus, &rcStatus);
  EXPECT_EQ(rcStatus.right - rcStatus.left, 280);

  char text[64] = {};
  EXPECT_EQ(LOWORD(SendMessage(hwndStatus, SB_GETTEXT, 0, reinterpret_cast<LPARAM>(text))), 5);
  EXPECT_STREQ(text, "Ready");
  // These are right edges, not widths: the parts run 0 to 100, 100 to 180, and from 180 to the end
  // of the bar, which -1 stands for.
  int rights[] = {100, 180, -1};
  EXPECT_TRUE(SendMessage(hwndStatus, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(rights)));
  // The part index and the drawing style share wParam. The leading tab character centres the text
  // and counts as part of it, so the length below is 4 and not 3.
  SendMessage(hwndStatus, SB_SETTEXT, 2 | SBT_POPOUT, reinterpret_cast<LPARAM>("\tCAP"));
  SetWindowText(hwndStatus, "Loading film");
  // The length is in the low word and the style in the high word.
  EXPECT_EQ(SendMessage(hwndStatus, SB_GETTEXTLENGTH, 2, 0), MAKELONG(4, SBT_POPOUT));
  SendMessage(hwndStatus, SB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "Loading film");
  RECT rcPart = {};
  ASSERT_TRUE(SendMessage(hwndStatus, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&rcPart)));
  // A part starts 2 pixels after the right edge of the one before: 100 + 2 = 102.
  EXPECT_EQ(rcPart.left, 102);
  EXPECT_EQ(rcPart.right, 180);
  EXPECT_FALSE(SendMessage(hwndStatus, SB_GETRECT, 3, reinterpret_cast<LPARAM>(&rcPart)));
  EXPECT_FALSE(SendMessage(hwndStatus, SB_SETPARTS, 0, reinterpret_cast<LPARAM>(rights)));
  EXPECT_FALSE(SendMessage(hwndStatus, SB_SETPARTS, 2, 0));
  EXPECT_FALSE(SendMessage(hwndStatus, SB_SETTEXT, 7, reinterpret_cast<LPARAM>("x")));
  // In simple mode the bar has a single part, so index 1, which was valid a moment ago, now fails.
  SendMessage(hwndStatus, SB_SIMPLE, TRUE, 0);
  EXPECT_TRUE(SendMessage(hwndStatus, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&rcPart)));
  EXPECT_FALSE(SendMessage(hwndStatus, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&rcPart)));
  SendMessage(hwndStatus, SB_SIMPLE, FALSE, 0);
}

TEST_F(TabControlTest, TabsAndStatusBarScreenshot) {
  SetWindowPos(m_hwndParent, nullptr, 0, 0, 320, 240, SWP_NOZORDER);
  // Paints the parent in the dialog face colour; returning 1 says the background is done, so it is
  // not erased again by default.
  SetHandler([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (hwnd != m_hwndParent || message != WM_ERASEBKGND) return std::nullopt;
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(reinterpret_cast<HDC>(wParam), &rc, GetSysColorBrush(COLOR_3DFACE));
    return 1;
  });
  HWND hwndTab = MakeTabs(0, {"General", "Display", "Sound", "Database"}, 300, 190);
  SendMessage(hwndTab, TCM_SETCURSEL, 1, 0);
  RECT rcDisplay;
  GetClientRect(hwndTab, &rcDisplay);
  SendMessage(hwndTab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rcDisplay));
  // The display area is in the tab control's coordinates, but the check box is placed in the
  // parent's. Passing a count of 2 maps the rectangle as its two corner points.
  MapWindowPoints(hwndTab, m_hwndParent, reinterpret_cast<POINT*>(&rcDisplay), 2);
  HWND hwndCheck = Make(WC_BUTTON, "Show sprites", BS_AUTOCHECKBOX, rcDisplay.left + 8, rcDisplay.top + 8, 120, 18, 5);
  SendMessage(hwndCheck, BM_SETCHECK, BST_CHECKED, 0);
  // The check box overlaps the tab control, so it is raised above it to stay visible.
  SetWindowPos(hwndCheck, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  HWND hwndStatus = Make(STATUSCLASSNAME, "Ready", SBARS_SIZEGRIP, 0, 0, 0, 0, 300);
  int rights[] = {200, 250, -1};
  SendMessage(hwndStatus, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(rights));
  SendMessage(hwndStatus, SB_SETTEXT, 1, reinterpret_cast<LPARAM>("\tNUM"));
  SendMessage(hwndStatus, SB_SETTEXT, 2, reinterpret_cast<LPARAM>("\tCAP"));
  SetFocus(hwndTab);
  PxRunUntilIdle();
  // What is tested is that the picture can be saved; its content is not compared here.
  EXPECT_TRUE(PxTestSaveWindowPng(m_hwndParent, "tab_control.png"));
}

}  // namespace
