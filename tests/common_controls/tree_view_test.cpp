// The tree view: expansion by button and keys, hit-test flags across a row, selection
// notifications and their timing, deletion notices and bad handles.
#include <cstring>

#include "common_control_test_support.h"

namespace {

// SetUp gives each case the same small tree with nothing expanded or selected. The helpers wrap
// the messages the cases use to read it back.
class TreeViewTest : public CommonControlTest {
 protected:
  // Fruit (1) holds Apple (2) and Pear (3), Pear holds Seed (4), and Vegetables (5) is a second
  // root. The base SetUp runs first because the tree is made as a child of its parent window, and
  // the records are cleared last so that a case sees just its own notifications.
  void SetUp() override {
    CommonControlTest::SetUp();
    m_hwndTree = Make(WC_TREEVIEW, "", TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 0, 0, 200,
                      150, 300);
    m_hFruit = Add(TVI_ROOT, "Fruit", 1);
    m_hApple = Add(m_hFruit, "Apple", 2);
    m_hPear = Add(m_hFruit, "Pear", 3);
    m_hSeed = Add(m_hPear, "Seed", 4);
    m_hVeg = Add(TVI_ROOT, "Vegetables", 5);
    PxRunUntilIdle();
    ClearRecords();
  }
  // Returns the new handle, or null if the insert is refused. hAfter takes a sibling or one of the
  // special positions such as TVI_SORT and TVI_FIRST; by default the item goes to the end.
  HTREEITEM Add(HTREEITEM hParent, const char* pszText, LPARAM lParam, HTREEITEM hAfter = TVI_LAST) {
    TVINSERTSTRUCT insert = {};
    insert.hParent = hParent;
    insert.hInsertAfter = hAfter;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<LPSTR>(pszText);
    insert.item.lParam = lParam;
    return reinterpret_cast<HTREEITEM>(SendMessage(m_hwndTree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert)));
  }
  // TVM_GETITEMRECT expects the item handle in the first bytes of the rectangle it is about to
  // fill. memcpy puts it there without treating the RECT as a pointer. A hidden item has no
  // rectangle, which callers see as -1 on all sides. With bLabel TRUE the result covers the text,
  // with FALSE the whole row.
  RECT LabelRect(HTREEITEM hItem, BOOL bLabel = TRUE) {
    RECT rc = {};
    std::memcpy(&rc, &hItem, sizeof hItem);
    if (!SendMessage(m_hwndTree, TVM_GETITEMRECT, bLabel, reinterpret_cast<LPARAM>(&rc))) return RECT{-1, -1, -1, -1};
    return rc;
  }
  // Reads all 16 state bits. The structure starts zeroed, so a failed read that writes nothing
  // looks like an item with no state set.
  UINT ItemState(HTREEITEM hItem) {
    TVITEM item = {};
    item.mask = TVIF_STATE | TVIF_HANDLE;
    item.hItem = hItem;
    item.stateMask = 0xFFFF;
    SendMessage(m_hwndTree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
    return item.state;
  }
  // Null means that no item is selected.
  HTREEITEM Caret() {
    return reinterpret_cast<HTREEITEM>(SendMessage(m_hwndTree, TVM_GETNEXTITEM, TVGN_CARET, 0));
  }
  HWND m_hwndTree = nullptr;
  // Filled by SetUp, parents before their children. The handles of deleted items keep their old
  // values, which the deletion case uses as stale handles.
  HTREEITEM m_hFruit, m_hApple, m_hPear, m_hSeed, m_hVeg;
};

// Clicks the same button three times: the first expands, the second is refused, the third
// collapses. The caret must not move to the item on the way.
TEST_F(TreeViewTest, ButtonClickTogglesWithoutSelecting) {
  RECT rcFruit = LabelRect(m_hFruit);
  // With lines at the root, a root item has its button in the first indent column, so half an
  // indent is the middle of it.
  int indent = static_cast<int>(SendMessage(m_hwndTree, TVM_GETINDENT, 0, 0));
  int yMid = (rcFruit.top + rcFruit.bottom) / 2;
  ClickAt(m_hwndTree, indent / 2, yMid);
  EXPECT_TRUE(ItemState(m_hFruit) & TVIS_EXPANDED);
  EXPECT_EQ(Caret(), nullptr);
  // NM_SETFOCUS comes first because the tree did not have the focus before this click.
  EXPECT_EQ(Codes(), (std::vector<int>{NM_SETFOCUS, TVN_ITEMEXPANDING, TVN_ITEMEXPANDED, NM_CLICK}));
  EXPECT_EQ(NotifiesOf(TVN_ITEMEXPANDING)[0].action, static_cast<UINT>(TVE_EXPAND));
  EXPECT_EQ(NotifiesOf(TVN_ITEMEXPANDED)[0].hNew, m_hFruit);
  EXPECT_EQ(LabelRect(m_hApple).top, rcFruit.bottom);  // the children show under it

  // A refused expansion leaves it as it is.
  m_answers[TVN_ITEMEXPANDING] = TRUE;
  ClickAt(m_hwndTree, indent / 2, yMid);
  EXPECT_TRUE(ItemState(m_hFruit) & TVIS_EXPANDED);
  // The refusal has to be withdrawn before the third click, as collapsing asks through
  // TVN_ITEMEXPANDING as well.
  m_answers.clear();
  ClearRecords();
  ClickAt(m_hwndTree, indent / 2, yMid);
  EXPECT_FALSE(ItemState(m_hFruit) & TVIS_EXPANDED);
  EXPECT_EQ(NotifiesOf(TVN_ITEMEXPANDED)[0].action, static_cast<UINT>(TVE_COLLAPSE));
  EXPECT_EQ(LabelRect(m_hApple).top, -1);  // hidden items have no rectangle
}

TEST_F(TreeViewTest, KeysMoveExpandAndCollapse) {
  // Gives the key sequence a known starting point, Fruit selected and collapsed.
  SendMessage(m_hwndTree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(m_hFruit));
  SetFocus(m_hwndTree);
  PxRunUntilIdle();
  struct Step {
    int vk;
    // Points at a fixture handle, so the table names its expected items by member.
    HTREEITEM* phCaret;
    bool bFruitExpanded;
  };
  // Right first expands Fruit and then enters it at Apple; Down reaches Pear. Left on the
  // collapsed Pear goes to its parent, and Left again collapses that. With the children hidden,
  // Down jumps to Vegetables. Home, plus and minus work on Fruit, the multiply key opens the whole
  // branch, and End goes to the last visible item.
  const Step steps[] = {
      {VK_RIGHT, &m_hFruit, true},  {VK_RIGHT, &m_hApple, true}, {VK_DOWN, &m_hPear, true},
      {VK_LEFT, &m_hFruit, true},   {VK_LEFT, &m_hFruit, false}, {VK_DOWN, &m_hVeg, false},
      {VK_HOME, &m_hFruit, false},  {VK_ADD, &m_hFruit, true},   {VK_SUBTRACT, &m_hFruit, false},
      {VK_MULTIPLY, &m_hFruit, true}, {VK_END, &m_hVeg, true},
  };
  for (const Step& step : steps) {
    PxTestKeyPress(step.vk);
    PxRunUntilIdle();
    EXPECT_EQ(Caret(), *step.phCaret) << step.vk;
    EXPECT_EQ((ItemState(m_hFruit) & TVIS_EXPANDED) != 0, step.bFruitExpanded) << step.vk;
  }
  EXPECT_TRUE(ItemState(m_hPear) & TVIS_EXPANDED);  // * opened the whole branch
  ClearRecords();
  // The two letters are one search prefix. Taken singly, the "p" would move the caret on to Pear,
  // so ending at Apple shows that the letters were joined.
  PxTestType("ap");
  PxRunUntilIdle();
  EXPECT_EQ(Caret(), m_hApple);
  for (const NotifyRecord& r : NotifiesOf(TVN_SELCHANGED)) EXPECT_EQ(r.action, static_cast<UINT>(TVC_BYKEYBOARD));
  ClearRecords();
  PxTestKeyPress(VK_DOWN);
  PxRunUntilIdle();
  // One arrow key gives exactly this order: the key itself, the question, then the finished
  // change.
  EXPECT_EQ(Codes(), (std::vector<int>{TVN_KEYDOWN, TVN_SELCHANGING, TVN_SELCHANGED}));
}

// Walks along Pear's row through indent, button, state image, image, label and the space to the
// right, then tries points off the items and outside the client area.
TEST_F(TreeViewTest, HitTestFlagsAcrossARow) {
  // No pictures are added to either list; the layout depends on the sizes, 16 for the image and 12
  // for the state image.
  HIMAGELIST himl = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
  HIMAGELIST himlState = ImageList_Create(12, 12, ILC_COLOR32, 1, 1);
  SendMessage(m_hwndTree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(himl));
  SendMessage(m_hwndTree, TVM_SETIMAGELIST, TVSIL_STATE, reinterpret_cast<LPARAM>(himlState));
  SendMessage(m_hwndTree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(m_hFruit));
  TVITEM stateItem = {};
  stateItem.mask = TVIF_STATE;
  stateItem.hItem = m_hPear;
  // State image 0 means none, so the item needs index 1 before it gets a column for it.
  stateItem.state = INDEXTOSTATEIMAGEMASK(1);
  stateItem.stateMask = TVIS_STATEIMAGEMASK;
  SendMessage(m_hwndTree, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&stateItem));
  int indent = static_cast<int>(SendMessage(m_hwndTree, TVM_GETINDENT, 0, 0));
  RECT rcPear = LabelRect(m_hPear);  // level 2 with lines at root: items start at 2 * indent
  int y = (rcPear.top + rcPear.bottom) / 2;
  RECT rcClient;
  GetClientRect(m_hwndTree, &rcClient);
  int cyItem = static_cast<int>(SendMessage(m_hwndTree, TVM_GETITEMHEIGHT, 0, 0));
  struct Case {
    int x, y;
    UINT flags;
    bool bItem;
  };
  // With an indent of 20, say, the button column is 20 to 39, the state image 40 to 51 and the
  // image 52 to 67, so 2 * 20 + 12 + 5 = 57 falls in the image. The label's right edge is
  // exclusive: right - 1 is still on it, right is not. Four rows are visible, so a point in the
  // seventh row is inside the window but on no item.
  const Case cases[] = {
      {indent / 2, y, TVHT_ONITEMINDENT, true},
      {indent + indent / 2, y, TVHT_ONITEMBUTTON, true},
      {2 * indent + 5, y, TVHT_ONITEMSTATEICON, true},
      {2 * indent + 12 + 5, y, TVHT_ONITEMICON, true},
      {static_cast<int>(rcPear.left) + 1, y, TVHT_ONITEMLABEL, true},
      {static_cast<int>(rcPear.right) - 1, y, TVHT_ONITEMLABEL, true},
      {static_cast<int>(rcPear.right), y, TVHT_ONITEMRIGHT, true},
      {10, 6 * cyItem + 2, TVHT_NOWHERE, false},
      {10, -1, TVHT_ABOVE, false},
      {10, static_cast<int>(rcClient.bottom), TVHT_BELOW, false},
      {-1, y, TVHT_TOLEFT, false},
      {static_cast<int>(rcClient.right), y, TVHT_TORIGHT, false},
  };
  for (const Case& c : cases) {
    TVHITTESTINFO info = {{c.x, c.y}, 0, nullptr};
    HTREEITEM hHit = reinterpret_cast<HTREEITEM>(SendMessage(m_hwndTree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(info.flags, c.flags) << c.x << "," << c.y;
    EXPECT_EQ(hHit, c.bItem ? m_hPear : nullptr) << c.x << "," << c.y;
  }
  // Apple has no children: where Pear has its button, Apple is indentation.
  RECT rcApple = LabelRect(m_hApple);
  // The same x as the button case above, taken on Apple's row.
  TVHITTESTINFO info = {{indent + indent / 2, (rcApple.top + rcApple.bottom) / 2}, 0, nullptr};
  SendMessage(m_hwndTree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.flags, static_cast<UINT>(TVHT_ONITEMINDENT));
  // The tree goes first because it still uses the image lists, and the test destroys those itself.
  DestroyWindow(m_hwndTree);
  ImageList_Destroy(himl);
  ImageList_Destroy(himlState);
}

// No queue is drained between sending the selection message and checking the records, so both
// notifications must have arrived during the call.
TEST_F(TreeViewTest, SelectionNotifiesBeforeTheCallReturns) {
  // A marker that is neither null nor a real handle. Null is the expected answer from inside
  // TVN_SELCHANGING, so the start value has to differ from it to prove that the handler ran.
  HTREEITEM hSeenDuring = reinterpret_cast<HTREEITEM>(1);
  SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (hwnd != m_hwndParent || message != WM_NOTIFY) return std::nullopt;
    const NMTREEVIEW* pnm = reinterpret_cast<const NMTREEVIEW*>(lParam);
    int code = static_cast<int>(pnm->hdr.code);
    // Other notifications, such as those of a branch being expanded, are allowed with 0 and not
    // recorded, which keeps the count below at two.
    if (code != TVN_SELCHANGING && code != TVN_SELCHANGED) return 0;
    NotifyRecord r = {code, -1, -1, 0, 0, 0};
    r.action = pnm->action;
    r.hOld = pnm->itemOld.hItem;
    r.hNew = pnm->itemNew.hItem;
    r.lParam = pnm->itemNew.lParam;
    m_notifies.push_back(r);
    // Asked while the change is still pending, the tree must name the old selection.
    if (code == TVN_SELCHANGING) hSeenDuring = Caret();
    return m_answers[code];
  });
  // Seed is two levels down in a collapsed branch, so selecting it also has to expand Fruit and
  // Pear.
  EXPECT_TRUE(SendMessage(m_hwndTree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(m_hSeed)));
  ASSERT_EQ(m_notifies.size(), 2u);
  EXPECT_EQ(m_notifies[1].code, TVN_SELCHANGED);
  EXPECT_EQ(m_notifies[1].hNew, m_hSeed);
  EXPECT_EQ(m_notifies[1].lParam, 4);
  EXPECT_EQ(m_notifies[1].action, static_cast<UINT>(TVC_UNKNOWN));
  EXPECT_EQ(hSeenDuring, nullptr);
  EXPECT_TRUE(ItemState(m_hPear) & TVIS_EXPANDED);  // made visible
  // By mouse, and refused.
  m_notifies.clear();
  // Measured at this point because the expansion has just moved Vegetables further down.
  RECT rcVeg = LabelRect(m_hVeg);
  ClickAt(m_hwndTree, rcVeg.left + 2, (rcVeg.top + rcVeg.bottom) / 2);
  ASSERT_EQ(m_notifies.size(), 2u);
  EXPECT_EQ(m_notifies[1].action, static_cast<UINT>(TVC_BYMOUSE));
  EXPECT_EQ(m_notifies[1].hOld, m_hSeed);
  m_answers[TVN_SELCHANGING] = TRUE;
  // The refusal comes back as FALSE, and the caret stays on the item chosen by mouse.
  EXPECT_FALSE(SendMessage(m_hwndTree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(m_hApple)));
  EXPECT_EQ(Caret(), m_hVeg);
  // Collapsing the branch that holds the caret moves it to the collapsed item.
  m_answers.clear();
  SendMessage(m_hwndTree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(m_hSeed));
  SendMessage(m_hwndTree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(m_hFruit));
  EXPECT_EQ(Caret(), m_hFruit);
}

// Deletes Pear and its child, then uses their old handles and other bad parameters in one message
// after another. None of these may succeed or change the tree.
TEST_F(TreeViewTest, DeletionAnnouncesEveryItemAndStaleHandlesFail) {
  EXPECT_TRUE(SendMessage(m_hwndTree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(m_hPear)));
  std::vector<HTREEITEM> deleted;
  // For a deletion the item is reported as the old one, so hOld holds its handle.
  for (const NotifyRecord& r : NotifiesOf(TVN_DELETEITEM)) deleted.push_back(r.hOld);
  // The child is announced before its parent, so an owner freeing its data can still rely on the
  // parent's.
  EXPECT_EQ(deleted, (std::vector<HTREEITEM>{m_hSeed, m_hPear}));
  // Five items less Pear and Seed leaves three.
  EXPECT_EQ(SendMessage(m_hwndTree, TVM_GETCOUNT, 0, 0), 3);
  TVITEM item = {};
  item.mask = TVIF_TEXT;
  item.hItem = m_hPear;
  // The rows mix stale handles (Pear, Seed), null pointers, codes of 99 that name nothing, and a
  // number that is no handle. The last column is what the message must return.
  const std::tuple<UINT, WPARAM, LPARAM, LRESULT> cases[] = {
      {TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item), FALSE},
      {TVM_GETITEM, 0, 0, FALSE},
      {TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item), FALSE},
      {TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(m_hSeed), FALSE},
      {TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(m_hPear), FALSE},
      {TVM_EXPAND, 0, reinterpret_cast<LPARAM>(m_hFruit), FALSE},
      {TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(m_hApple), FALSE},  // no children
      {TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(m_hPear), FALSE},
      {TVM_SELECTITEM, 99, reinterpret_cast<LPARAM>(m_hFruit), FALSE},
      {TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(m_hSeed), 0},
      {TVM_GETNEXTITEM, 99, reinterpret_cast<LPARAM>(m_hFruit), 0},
      {TVM_ENSUREVISIBLE, 0, LPARAM{0x12345}, FALSE},
      {TVM_INSERTITEM, 0, 0, 0},
      {TVM_HITTEST, 0, 0, 0},
      {TVM_GETITEMRECT, TRUE, 0, FALSE},
      {TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(m_hPear), FALSE},
  };
  for (const auto& [msg, wParam, lParam, failure] : cases)
    EXPECT_EQ(SendMessage(m_hwndTree, msg, wParam, lParam), failure) << std::hex << msg;
  TVINSERTSTRUCT orphan = {};
  // The first insert fails because its parent is gone; the second has a live parent but a position
  // item from another branch.
  orphan.hParent = m_hPear;
  orphan.hInsertAfter = TVI_LAST;
  EXPECT_EQ(SendMessage(m_hwndTree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&orphan)), 0);
  orphan.hParent = m_hFruit;
  orphan.hInsertAfter = m_hVeg;  // not a child of Fruit
  EXPECT_EQ(SendMessage(m_hwndTree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&orphan)), 0);

  ClearRecords();
  DestroyWindow(m_hwndTree);
  // Destroying the window announces the items still there: Fruit, Apple and Vegetables. A count of
  // three also shows that the refused inserts left nothing behind.
  EXPECT_EQ(NotifiesOf(TVN_DELETEITEM).size(), 3u);
}

// Builds the order Zest, Apple, banana, Cherry, Pear under Fruit, reads it through the navigation
// codes, then sorts and reads again.
TEST_F(TreeViewTest, SortedInsertAndNavigation) {
  // The lower-case name tests that case is ignored. By character code "Cherry" would come before
  // "banana"; here it must follow it.
  HTREEITEM hBanana = Add(m_hFruit, "banana", 6, TVI_SORT);
  HTREEITEM hCherry = Add(m_hFruit, "Cherry", 7, TVI_SORT);
  // TVI_FIRST puts the item at the front whatever its text, so the list is no longer sorted until
  // TVM_SORTCHILDREN runs.
  HTREEITEM hFirst = Add(m_hFruit, "Zest", 8, TVI_FIRST);
  auto next = [&](UINT code, HTREEITEM h) {
    return reinterpret_cast<HTREEITEM>(SendMessage(m_hwndTree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(h)));
  };
  EXPECT_EQ(next(TVGN_CHILD, m_hFruit), hFirst);
  EXPECT_EQ(next(TVGN_NEXT, m_hApple), hBanana);
  EXPECT_EQ(next(TVGN_NEXT, hBanana), hCherry);
  EXPECT_EQ(next(TVGN_NEXT, hCherry), m_hPear);
  EXPECT_EQ(next(TVGN_PARENT, hCherry), m_hFruit);
  EXPECT_EQ(next(TVGN_PARENT, m_hFruit), nullptr);
  EXPECT_EQ(next(TVGN_ROOT, nullptr), m_hFruit);
  // Fruit is collapsed, so its children are skipped and the next visible item is the other root.
  EXPECT_EQ(next(TVGN_NEXTVISIBLE, m_hFruit), m_hVeg);
  EXPECT_TRUE(SendMessage(m_hwndTree, TVM_SORTCHILDREN, FALSE, reinterpret_cast<LPARAM>(m_hFruit)));
  EXPECT_EQ(next(TVGN_CHILD, m_hFruit), m_hApple);
  // Sorting moved Zest from first to last, right after Pear.
  EXPECT_EQ(next(TVGN_PREVIOUS, hFirst), m_hPear);
  char text[4] = {'x', 'x', 'x', 'x'};
  TVITEM item = {};
  item.mask = TVIF_TEXT | TVIF_PARAM;
  item.hItem = hCherry;
  item.pszText = text;
  // Room for two characters and the terminator, so "Cherry" is cut to "Ch" and the fourth byte
  // stays untouched.
  item.cchTextMax = 3;
  ASSERT_TRUE(SendMessage(m_hwndTree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)));
  EXPECT_STREQ(text, "Ch");
  EXPECT_EQ(text[3], 'x');
  EXPECT_EQ(item.lParam, 7);
}

TEST_F(TreeViewTest, LabelEditOnTheSelectedLabel) {
  // The new bit is added to the style the tree already has, so that its buttons and lines are
  // kept.
  SetWindowLong(m_hwndTree, GWL_STYLE, GetWindowLong(m_hwndTree, GWL_STYLE) | TVS_EDITLABELS);
  RECT rcVeg = LabelRect(m_hVeg);
  POINT pt = {rcVeg.left + 3, (rcVeg.top + rcVeg.bottom) / 2};
  ClickAt(m_hwndTree, pt.x, pt.y);  // focus and selection
  // Moves the test clock past the double-click time, so the next click counts as a second single
  // click.
  PxTestAdvanceClock(GetDoubleClickTime() + 1);
  ClickAt(m_hwndTree, pt.x, pt.y);  // arms
  EXPECT_TRUE(NotifiesOf(TVN_BEGINLABELEDIT).empty());
  // Editing waits until a double click is no longer possible. Once that time has passed, the edit
  // opens without further input.
  PxTestAdvanceClock(GetDoubleClickTime() + 1);
  ASSERT_EQ(NotifiesOf(TVN_BEGINLABELEDIT).size(), 1u);
  EXPECT_EQ(NotifiesOf(TVN_BEGINLABELEDIT)[0].text, "Vegetables");
  HWND hwndEdit = reinterpret_cast<HWND>(SendMessage(m_hwndTree, TVM_GETEDITCONTROL, 0, 0));
  ASSERT_NE(hwndEdit, nullptr);
  // The result is "Greens" alone, so typing replaced the old label, which was selected when the
  // edit opened.
  PxTestType("Greens");
  // TRUE accepts the new text. It must be set before Return, which ends the edit and asks the
  // parent.
  m_answers[TVN_ENDLABELEDIT] = TRUE;
  PxTestKeyPress(VK_RETURN);
  PxRunUntilIdle();
  ASSERT_EQ(NotifiesOf(TVN_ENDLABELEDIT).size(), 1u);
  EXPECT_EQ(NotifiesOf(TVN_ENDLABELEDIT)[0].text, "Greens");
  EXPECT_EQ(NotifiesOf(TVN_ENDLABELEDIT)[0].hNew, m_hVeg);
  EXPECT_FALSE(IsWindow(hwndEdit));
  char text[32] = {};
  TVITEM item = {};
  item.mask = TVIF_TEXT;
  item.hItem = m_hVeg;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessage(m_hwndTree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(text, "Greens");
  // Opened by message, the edit goes with its item; the end says "cancelled".
  ClearRecords();
  ASSERT_NE(SendMessage(m_hwndTree, TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(m_hFruit)), 0);
  SendMessage(m_hwndTree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(m_hFruit));
  ASSERT_EQ(NotifiesOf(TVN_ENDLABELEDIT).size(), 1u);
  EXPECT_EQ(NotifiesOf(TVN_ENDLABELEDIT)[0].text, "<null>");
  EXPECT_EQ(SendMessage(m_hwndTree, TVM_GETEDITCONTROL, 0, 0), 0);
}

TEST_F(TreeViewTest, TreeScreenshot) {
  SetWindowPos(m_hwndTree, nullptr, 8, 8, 220, 200, SWP_NOZORDER);
  // Two 16 x 16 images: a folder-yellow one and a page-white one.
  HDC hdcScreen = GetDC(nullptr);
  // Made from the screen DC, since a new memory DC holds a monochrome bitmap and would give a
  // bitmap without colour.
  HBITMAP hbm = CreateCompatibleBitmap(hdcScreen, 32, 16);
  HDC hdcMem = CreateCompatibleDC(hdcScreen);
  HGDIOBJ hOld = SelectObject(hdcMem, hbm);
  RECT rcAll = {0, 0, 32, 16};
  FillRect(hdcMem, &rcAll, GetSysColorBrush(COLOR_WINDOW));
  HBRUSH hYellow = CreateSolidBrush(RGB(230, 190, 60)), hPage = CreateSolidBrush(RGB(120, 150, 210));
  // Both rectangles are in strip coordinates: the second image starts at x = 16, so 19 to 29 is 3
  // to 13 within it.
  RECT rcFolder = {1, 4, 15, 14}, rcPage = {19, 1, 29, 15};
  FillRect(hdcMem, &rcFolder, hYellow);
  FillRect(hdcMem, &rcPage, hPage);
  // The bitmap is taken out of the DC before it is handed to the image list, because it should not
  // be selected anywhere while the list reads it.
  SelectObject(hdcMem, hOld);
  DeleteDC(hdcMem);
  ReleaseDC(nullptr, hdcScreen);
  HIMAGELIST himl = ImageList_Create(16, 16, ILC_COLOR32, 2, 2);
  // The list cuts the 32 pixel strip by its image width of 16, which gives images 0 and 1.
  ImageList_Add(himl, hbm, nullptr);
  SendMessage(m_hwndTree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(himl));
  // Apple and Seed, the items without children, get the second image; the others stay at index 0.
  for (HTREEITEM h : {m_hApple, m_hSeed}) {
    TVITEM item = {};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = h;
    item.iImage = item.iSelectedImage = 1;
    SendMessage(m_hwndTree, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item));
  }
  Add(m_hVeg, "Carrot", 9);
  Add(m_hVeg, "Leek", 10);
  SendMessage(m_hwndTree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(m_hFruit));
  SendMessage(m_hwndTree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(m_hPear));
  SendMessage(m_hwndTree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(m_hPear));
  SetFocus(m_hwndTree);
  PxRunUntilIdle();
  EXPECT_TRUE(PxTestSaveWindowPng(m_hwndParent, "tree_view.png"));
  // The tree is destroyed before the image list it draws from. The bitmap and brushes go last and
  // are the test's own to free.
  DestroyWindow(m_hwndTree);
  ImageList_Destroy(himl);
  DeleteObject(hbm);
  DeleteObject(hYellow);
  DeleteObject(hPage);
}

}  // namespace
