/*
 * Drives the list box through window messages and simulated mouse and keyboard input, then checks
 * its items, selection, scrolling, drawing and the notifications its parent receives. Plain lists
 * come from MakeList, which empties the log after setup so that only the test's own steps are
 * counted. Tests where the parent plays the owner install a handler first and then create the list
 * with Make, because the list may ask its questions while it is being created or filled. Those
 * handlers write to locals of the test, so they are removed before the locals go away.
 */
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>

#include "control_test_support.h"
#include "tests/common/temp_folder.h"

namespace {

// The helpers ask the control for its texts and item positions, so tests that use them need not
// know the height of a row in the current font.
class ListBoxTest : public ControlTest {
 protected:
  // The control id is fixed at 6, which is the id that expected notifications name. Items are
  // added one by one after creation, so LBS_SORT decides their places. Lists made here share one
  // position, so two alive at once lie on top of each other.
  HWND MakeList(DWORD dwStyle, std::initializer_list<const char*> items) {
    HWND hwnd = Make(WC_LISTBOX, "", WS_BORDER | WS_VSCROLL | LBS_NOTIFY | dwStyle, 10, 10, 120, 100, 6);
    for (const char* item : items) SendMessage(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    PxRunUntilIdle();
    ClearLog();
    return hwnd;
  }
  // LB_GETTEXT takes no buffer size, so a text must fit into 64 bytes with its ending null. The
  // buffer starts zeroed, so it reads as an empty string if nothing is written.
  static std::string ItemText(HWND hwnd, int index) {
    char buffer[64] = {};
    SendMessage(hwnd, LB_GETTEXT, index, reinterpret_cast<LPARAM>(buffer));
    return buffer;
  }
  // Gives the middle of the row in client coordinates, ready to be passed to a click. The item
  // must be scrolled into view, or the point lies outside the list.
  static int ItemY(HWND hwnd, int index) {
    RECT rc;
    SendMessage(hwnd, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rc));
    return (rc.top + rc.bottom) / 2;
  }
  // Counts since the last ClearLog, by adding each comparison as 0 or 1. The control id is not
  // looked at, so only one list should be in use.
  int SelChanges() const {
    int n = 0;
    for (const Notification& c : Notifications()) n += c.code == LBN_SELCHANGE;
    return n;
  }
};

TEST_F(ListBoxTest, SortedInsertionIsCaseInsensitive) {
  HWND hwnd = MakeList(LBS_SORT, {"pear", "Apple", "banana", "apple"});
  const char* expected[] = {"Apple", "apple", "banana", "pear"};
  ASSERT_EQ(SendMessage(hwnd, LB_GETCOUNT, 0, 0), 4);
  // "Apple" and "apple" compare equal, and the one added first stays first.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ItemText(hwnd, i), expected[i]);
  EXPECT_EQ(SendMessage(hwnd, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zzz")), 0);  // insert ignores sorting
  // With "zzz" at 0 the others have moved down by one, so "banana" is at 3 instead of 2. A start
  // of -1 searches from the first item.
  EXPECT_EQ(SendMessage(hwnd, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("BAN")), 3);
  EXPECT_EQ(SendMessage(hwnd, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("APPLE")), 1);
  EXPECT_EQ(SendMessage(hwnd, LB_FINDSTRINGEXACT, 1, reinterpret_cast<LPARAM>("APPLE")), 2);  // after 1, wrapping
  EXPECT_EQ(SendMessage(hwnd, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("kiwi")), LB_ERR);
}

TEST_F(ListBoxTest, InputScriptsBySelectionKind) {
  enum Kind { kClick, kCtrlClick, kShiftClick, kKey, kShiftKey };
  struct Step {
    Kind kind;
    int value;  // item index for clicks, virtual key for keys
  };
  // Each case plays its steps on a new list and compares the final selection and the number of
  // LBN_SELCHANGE. In "multiple space" the click selects item 0, Down moves only the caret and
  // Space toggles item 1: two items, two changes. In "extended shift keys" the click sets the
  // anchor at 2 and each Shift+Down stretches the range by one, giving 2 to 4 and three changes. A
  // second click on the selected item of a single-selection list is no change, hence 1.
  struct {
    const char* name;
    DWORD style;
    std::vector<Step> steps;
    std::vector<int> selected;
    int selChanges;
  } cases[] = {
      {"single click", 0, {{kClick, 2}}, {2}, 1},
      {"single click same item twice", 0, {{kClick, 2}, {kClick, 2}}, {2}, 1},
      {"single keys", 0, {{kClick, 1}, {kKey, VK_DOWN}, {kKey, VK_DOWN}, {kKey, VK_UP}}, {2}, 4},
      {"single home end", 0, {{kKey, VK_END}, {kKey, VK_HOME}}, {0}, 2},
      {"multiple toggles", LBS_MULTIPLESEL, {{kClick, 1}, {kClick, 3}, {kClick, 1}}, {3}, 3},
      {"multiple space", LBS_MULTIPLESEL, {{kClick, 0}, {kKey, VK_DOWN}, {kKey, VK_SPACE}}, {0, 1}, 2},
      {"extended click", LBS_EXTENDEDSEL, {{kClick, 1}, {kClick, 3}}, {3}, 2},
      {"extended ctrl", LBS_EXTENDEDSEL, {{kClick, 1}, {kCtrlClick, 3}}, {1, 3}, 2},
      {"extended shift", LBS_EXTENDEDSEL, {{kClick, 1}, {kShiftClick, 3}}, {1, 2, 3}, 2},
      {"extended shift keys", LBS_EXTENDEDSEL, {{kClick, 2}, {kShiftKey, VK_DOWN}, {kShiftKey, VK_DOWN}}, {2, 3, 4}, 3},
  };
  for (const auto& c : cases) {
    HWND hwnd = MakeList(c.style, {"a0", "a1", "a2", "a3", "a4", "a5"});
    for (const Step& step : c.steps) {
      if (step.kind == kKey || step.kind == kShiftKey) {
        // A script may begin with a key, as "single home end" does, so no earlier click can be
        // relied on to have given the list the focus.
        SetFocus(hwnd);
        if (step.kind == kShiftKey) PxTestKeyDown(VK_SHIFT);
        PxTestKeyPress(step.value);
        if (step.kind == kShiftKey) PxTestKeyUp(VK_SHIFT);
        PxRunUntilIdle();
        continue;
      }
      // Zero stands for a plain click. The modifier is released again within the step, so it
      // cannot leak into the next one.
      int vkModifier = step.kind == kCtrlClick ? VK_CONTROL : step.kind == kShiftClick ? VK_SHIFT : 0;
      if (vkModifier) PxTestKeyDown(vkModifier);
      ClickAt(hwnd, 20, ItemY(hwnd, step.value));
      if (vkModifier) PxTestKeyUp(vkModifier);
      PxRunUntilIdle();
    }
    std::vector<int> selected;
    // LB_GETSEL is above 0 only for a selected item; 0 is unselected and LB_ERR is negative. It
    // works for single and multiple selection alike, so one loop serves all the cases.
    for (int i = 0; i < 6; ++i)
      if (SendMessage(hwnd, LB_GETSEL, i, 0) > 0) selected.push_back(i);
    EXPECT_EQ(selected, c.selected) << c.name;
    EXPECT_EQ(SelChanges(), c.selChanges) << c.name;
    // The next case puts its list in the same place, so this one must go or it could be in the way
    // of the clicks.
    DestroyWindow(hwnd);
    ClearLog();
  }
}

TEST_F(ListBoxTest, DoubleClickFocusAndTypeToFind) {
  // Sorted, the items are "apple", "banana", "blueberry", "cherry", so the double click on index 1
  // hits "banana".
  HWND hwnd = MakeList(LBS_SORT, {"cherry", "apple", "banana", "blueberry"});
  POINT pt = ToScreen(hwnd, 20, ItemY(hwnd, 1));
  PxTestDoubleClick(pt.x, pt.y, PX_BUTTON_LEFT);
  // The second press of the double click reports LBN_DBLCLK but no second LBN_SELCHANGE, as the
  // selection is already there.
  std::vector<Notification> expected = {{6, LBN_SETFOCUS}, {6, LBN_SELCHANGE}, {6, LBN_DBLCLK}};
  EXPECT_EQ(Notifications(), expected);
  // A first letter is searched from after the selected item, so "b" leaves "banana" at 1 for the
  // next match at 2. A longer prefix may stay on the current item.
  PxTestType("b");
  EXPECT_EQ(SendMessage(hwnd, LB_GETCURSEL, 0, 0), 2);  // "blueberry" after "banana"
  PxTestType("l");
  EXPECT_EQ(SendMessage(hwnd, LB_GETCURSEL, 0, 0), 2);  // "bl" stays on it
  // The pause ends the typed prefix. Without it "c" would make "blc", which matches nothing, and
  // the selection would stay at 2.
  PxTestAdvanceClock(2000);
  PxTestType("c");
  EXPECT_EQ(SendMessage(hwnd, LB_GETCURSEL, 0, 0), 3);
  PxTestType("x");
  EXPECT_EQ(SendMessage(hwnd, LB_GETCURSEL, 0, 0), 3);  // no "cx": nothing moves
}

TEST_F(ListBoxTest, ScrollsWithItsScrollBarAndKeepsTheCaretVisible) {
  HWND hwnd = MakeList(0, {});
  for (int i = 0; i < 50; ++i) SendMessage(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
  EXPECT_TRUE(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL);
  SendMessage(hwnd, LB_SETCURSEL, 40, 0);
  LRESULT top = SendMessage(hwnd, LB_GETTOPINDEX, 0, 0);
  // The number of rows that fit depends on the font, so only a range is checked. If item 40 is the
  // last row shown, a top of 31 means ten rows and a higher top means fewer.
  EXPECT_GT(top, 30);
  EXPECT_LE(top, 40);
  SendMessage(hwnd, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(SendMessage(hwnd, LB_GETTOPINDEX, 0, 0), 0);
  // The bar's position is counted in items, so it must equal the top index after each scroll, here
  // and after the page down.
  EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 0);
  SendMessage(hwnd, WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_GT(SendMessage(hwnd, LB_GETTOPINDEX, 0, 0), 0);
  EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), SendMessage(hwnd, LB_GETTOPINDEX, 0, 0));
  RECT rcClient;
  GetClientRect(hwnd, &rcClient);
  EXPECT_EQ(rcClient.bottom % SendMessage(hwnd, LB_GETITEMHEIGHT, 0, 0), 0);  // integral height

  // Not needed, the bar goes; with LBS_DISABLENOSCROLL it stays, disabled.
  SendMessage(hwnd, LB_RESETCONTENT, 0, 0);
  EXPECT_FALSE(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL);
  HWND hwndKeep = MakeList(LBS_DISABLENOSCROLL, {"one"});
  EXPECT_TRUE(GetWindowLong(hwndKeep, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(ListBoxTest, OwnerDrawMeasuresOnceAndDrawsVisibleItems) {
  std::vector<UINT> drawn;
  int nMeasures = 0;
  // Installed before the list exists, because a list with fixed item height asks for that height
  // once, at creation.
  SetHandler([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message == WM_MEASUREITEM) {
      ++nMeasures;
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 20;
      return TRUE;
    }
    if (message == WM_DRAWITEM) drawn.push_back(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->itemID);
    return std::nullopt;
  });
  // Rows of 20 in a height of 60 show exactly three items, and LBS_NOINTEGRALHEIGHT keeps the 60
  // as given.
  HWND hwnd = Make(WC_LISTBOX, "", LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT, 0, 0, 100, 60, 3);
  // Without LBS_HASSTRINGS the value passed as the string is stored as the item's data, so item 4
  // carries 104.
  for (int i = 0; i < 10; ++i) SendMessage(hwnd, LB_ADDSTRING, 0, 100 + i);
  // Forgets drawing done while filling, so that the list below comes from the idle run alone and
  // shows each visible item drawn once, in order.
  drawn.clear();
  PxRunUntilIdle();
  EXPECT_EQ(nMeasures, 1);
  EXPECT_EQ(SendMessage(hwnd, LB_GETITEMHEIGHT, 0, 0), 20);
  EXPECT_EQ(drawn, (std::vector<UINT>{0, 1, 2}));
  EXPECT_EQ(SendMessage(hwnd, LB_GETITEMDATA, 4, 0), 104);
  EXPECT_EQ(SendMessage(hwnd, LB_FINDSTRING, static_cast<WPARAM>(-1), 105), 5);  // by item data
  SetHandler(nullptr);
}

TEST_F(ListBoxTest, VariableHeightItemsAreMeasuredEachAndLaidOutByTheirHeights) {
  std::vector<std::pair<UINT, ULONG_PTR>> measured;
  std::vector<std::pair<UINT, int>> drawn;  // item, top
  SetHandler([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message == WM_MEASUREITEM) {
      auto* pmis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      measured.emplace_back(pmis->itemID, pmis->itemData);
      pmis->itemHeight = static_cast<UINT>(pmis->itemData);  // the data is the height
      return TRUE;
    }
    if (message == WM_DRAWITEM) {
      auto* pdis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      drawn.emplace_back(pdis->itemID, pdis->rcItem.top);
    }
    return std::nullopt;
  });
  // With LBS_OWNERDRAWVARIABLE each item is measured as it is added, and its data already reaches
  // the owner in the question.
  HWND hwnd = Make(WC_LISTBOX, "", LBS_OWNERDRAWVARIABLE | LBS_NOTIFY, 0, 0, 100, 60, 3);
  for (int cy : {10, 30, 15, 25, 40}) SendMessage(hwnd, LB_ADDSTRING, 0, cy);
  EXPECT_EQ(measured, (std::vector<std::pair<UINT, ULONG_PTR>>{{0, 10}, {1, 30}, {2, 15}, {3, 25}, {4, 40}}));
  RECT rcClient;
  GetClientRect(hwnd, &rcClient);
  EXPECT_EQ(rcClient.bottom, 60) << "no rounding to whole items of varying height";
  drawn.clear();
  PxRunUntilIdle();
  // The tops are running sums of the heights: 0, 10, 10 + 30 = 40, 40 + 15 = 55. Item 3 is cut off
  // at 60 but still drawn; item 4 would start at 80 and is not.
  EXPECT_EQ(drawn, (std::vector<std::pair<UINT, int>>{{0, 0}, {1, 10}, {2, 40}, {3, 55}}));
  // Item 4 lies below the visible 60, yet its rectangle is still given, from 80 to 80 + 40 = 120.
  struct {
    int index;
    int top, bottom;
  } rects[] = {{0, 0, 10}, {2, 40, 55}, {4, 80, 120}};
  for (const auto& r : rects) {
    RECT rc = {};
    ASSERT_NE(SendMessage(hwnd, LB_GETITEMRECT, r.index, reinterpret_cast<LPARAM>(&rc)), LB_ERR);
    EXPECT_EQ(rc.top, r.top) << r.index;
    EXPECT_EQ(rc.bottom, r.bottom) << r.index;
    EXPECT_EQ(SendMessage(hwnd, LB_GETITEMHEIGHT, r.index, 0), r.bottom - r.top) << r.index;
  }
  // The low word is the item: 45 falls between 40 and 55, so it is 2. By the same layout the click
  // at 12 falls in item 1, from 10 to 40.
  EXPECT_EQ(LOWORD(SendMessage(hwnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 45))), 2);
  ClickAt(hwnd, 5, 12);
  EXPECT_EQ(SendMessage(hwnd, LB_GETCURSEL, 0, 0), 1);

  // Scrolled so that the selected item is the last one shown whole.
  SendMessage(hwnd, LB_SETCURSEL, 4, 0);
  EXPECT_EQ(SendMessage(hwnd, LB_GETTOPINDEX, 0, 0), 4) << "25 + 40 do not fit in 60: only item 4";
  EXPECT_EQ(SendMessage(hwnd, LB_SETITEMHEIGHT, 3, MAKELPARAM(20, 0)), 0);
  // Item 4 is in view while it is the top item, so selecting it again need not scroll. Going back
  // to the top first makes the list work out a new top index from the changed heights.
  SendMessage(hwnd, LB_SETTOPINDEX, 0, 0);
  SendMessage(hwnd, LB_SETCURSEL, 4, 0);
  EXPECT_EQ(SendMessage(hwnd, LB_GETTOPINDEX, 0, 0), 3) << "20 + 40 fill the 60 exactly";
  // The list has five items, so index 9 is refused both for setting and for reading a height.
  EXPECT_EQ(SendMessage(hwnd, LB_SETITEMHEIGHT, 9, MAKELPARAM(20, 0)), LB_ERR);
  EXPECT_EQ(SendMessage(hwnd, LB_GETITEMHEIGHT, 9, 0), LB_ERR);
  SetHandler(nullptr);
}

TEST_F(ListBoxTest, OwnerComparesSortedItemsWithoutStringsAndHearsOfDeletedOnes) {
  std::vector<std::pair<ULONG_PTR, ULONG_PTR>> compared;
  std::vector<std::tuple<UINT, UINT, ULONG_PTR>> deleted;  // control id, item, data
  SetHandler([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message == WM_COMPAREITEM) {
      auto* pcis = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
      EXPECT_EQ(pcis->CtlType, static_cast<UINT>(ODT_LISTBOX));
      // The second item is the one being added or looked for. It has no place in the list, so its
      // index is -1.
      EXPECT_EQ(pcis->itemID2, static_cast<UINT>(-1));
      compared.emplace_back(pcis->itemData1, pcis->itemData2);
      // Descending order, so that a list that sorted by itself would show.
      return pcis->itemData1 > pcis->itemData2 ? -1 : pcis->itemData1 < pcis->itemData2 ? 1 : 0;
    }
    if (message == WM_DELETEITEM) {
      auto* pdis = reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
      EXPECT_EQ(pdis->CtlType, static_cast<UINT>(ODT_LISTBOX));
      deleted.emplace_back(pdis->CtlID, pdis->itemID, pdis->itemData);
    }
    return std::nullopt;
  });
  HWND hwnd = Make(WC_LISTBOX, "", LBS_OWNERDRAWFIXED | LBS_SORT, 0, 0, 100, 60, 3);
  for (ULONG_PTR data : {20, 50, 10, 40, 20}) SendMessage(hwnd, LB_ADDSTRING, 0, static_cast<LPARAM>(data));
  std::vector<LRESULT> order;
  for (int i = 0; i < 5; ++i) order.push_back(SendMessage(hwnd, LB_GETITEMDATA, i, 0));
  EXPECT_EQ(order, (std::vector<LRESULT>{50, 40, 20, 20, 10}));
  EXPECT_FALSE(compared.empty());
  // Emptied so that the next check shows that the search itself asked the owner, not the earlier
  // insertions.
  compared.clear();
  EXPECT_EQ(SendMessage(hwnd, LB_FINDSTRING, static_cast<WPARAM>(-1), 40), 1) << "found by the owner's comparison";
  EXPECT_FALSE(compared.empty());
  // The search starts after item 2, so it passes the first 20 and finds the second one at 3.
  EXPECT_EQ(SendMessage(hwnd, LB_FINDSTRINGEXACT, 2, 20), 3);
  EXPECT_EQ(SendMessage(hwnd, LB_INSERTSTRING, 0, 99), 0) << "inserting keeps the place asked for";

  // The list was 99, 50, 40, 20, 20, 10. Deleting index 1 takes out the 50, and the result is the
  // number of items left.
  EXPECT_EQ(SendMessage(hwnd, LB_DELETESTRING, 1, 0), 5);
  using Deleted = std::vector<std::tuple<UINT, UINT, ULONG_PTR>>;
  EXPECT_EQ(deleted, (Deleted{{3, 1, 50}}));
  deleted.clear();
  SendMessage(hwnd, LB_RESETCONTENT, 0, 0);
  // Items are reported from first to last under the indexes they had before the reset; they do not
  // count down as items go.
  EXPECT_EQ(deleted, (Deleted{{3, 0, 99}, {3, 1, 40}, {3, 2, 20}, {3, 3, 20}, {3, 4, 10}}));

  // At destruction too; a plain list tells only of items that carry data.
  deleted.clear();
  SendMessage(hwnd, LB_ADDSTRING, 0, 7);
  HWND hwndPlain = MakeList(0, {"a", "b", "c"});
  // The handler is still installed and hears both lists. Only this item of the plain list gets
  // data, so it alone is reported from there, under control id 6.
  SendMessage(hwndPlain, LB_SETITEMDATA, 2, 77);
  DestroyWindow(hwnd);
  DestroyWindow(hwndPlain);
  EXPECT_EQ(deleted, (Deleted{{3, 0, 7}, {6, 2, 77}}));
  SetHandler(nullptr);
}

TEST_F(ListBoxTest, AnOwnerThatDestroysTheListWhileAnsweringEndsTheCallCleanly) {
  // The loop variable is a copy that the handler reads by reference, so changing it in the body
  // arms or disarms the handler.
  for (UINT killer : {UINT{WM_COMPAREITEM}, UINT{WM_DELETEITEM}, UINT{WM_MEASUREITEM}, UINT{WM_VKEYTOITEM}}) {
    HWND hwnd = nullptr;
    int nDeleted = 0;
    SetHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (message == WM_DELETEITEM) ++nDeleted;
      // While Make runs, hwnd is still null, so a question asked during creation cannot destroy
      // the list. IsWindow keeps a later message, such as the report of the second deleted item,
      // from destroying it again.
      if (message == killer && hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);
      // For a comparison 1 is an order, and for a key it names an item to act on. Either way the
      // list gets an answer that calls for more work after its window is gone.
      return message == WM_COMPAREITEM || message == WM_VKEYTOITEM ? std::optional<LRESULT>(1) : std::nullopt;
    });
    // A list of fixed height asks for it only at creation, when the handler is not yet able to
    // act. The variable kind asks again for each added item.
    DWORD dwStyle = killer == WM_MEASUREITEM ? LBS_OWNERDRAWVARIABLE : LBS_OWNERDRAWFIXED | LBS_SORT;
    hwnd = Make(WC_LISTBOX, "", dwStyle | LBS_WANTKEYBOARDINPUT, 0, 0, 100, 60, 3);
    HWND hwndKept = hwnd;
    // The measuring case stays empty, because its first item would already destroy the list. The
    // add further down is what triggers it there.
    if (killer != WM_MEASUREITEM) {
      UINT saved = killer;
      killer = 0;  // let the first items in
      for (LPARAM data : {1, 2}) SendMessage(hwnd, LB_ADDSTRING, 0, data);
      killer = saved;
    }
    if (killer == WM_VKEYTOITEM) {
      SetFocus(hwnd);
      PxTestKeyPress(VK_DOWN);
    } else if (killer == WM_DELETEITEM) {
      SendMessage(hwnd, LB_RESETCONTENT, 0, 0);
      // Both items are reported exactly once, although the window is destroyed during the first
      // report.
      EXPECT_EQ(nDeleted, 2) << "the items taken out are still reported";
    } else {
      // The list vanished in the middle of the call, so there is no index to return and the result
      // must be an error.
      EXPECT_EQ(SendMessage(hwnd, LB_ADDSTRING, 0, 3), LB_ERR) << killer;
    }
    EXPECT_FALSE(IsWindow(hwndKept)) << killer;
    SetHandler(nullptr);
  }
}

TEST_F(ListBoxTest, KeyboardInputGoesToTheOwnerFirst) {
  // An answer of -1 asks for the default action and -2 for none; 0 or more names an item.
  // Selection starts at 1, so Down gives 2 by default and stays at 1 after -2. After an answer of
  // 3 the key acts from that item and gives 4, while a character answer of 0 selects item 0
  // itself.
  struct Case {
    const char* name;
    LRESULT keyAnswer;
    LRESULT charAnswer;
    LRESULT selAfterDown;
    LRESULT selAfterChar;
  };
  const Case cases[] = {
      {"default handling", -1, -1, 2, 2},  // no strings: the character finds nothing
      {"owner did it all", -2, -2, 1, 1},
      {"act on the item named", 3, 0, 4, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<UINT, WPARAM>> asked;
    SetHandler([&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
      if (message == WM_VKEYTOITEM || message == WM_CHARTOITEM) {
        asked.emplace_back(message, wParam);
        return message == WM_VKEYTOITEM ? c.keyAnswer : c.charAnswer;
      }
      return std::nullopt;
    });
    HWND hwnd = Make(WC_LISTBOX, "", LBS_OWNERDRAWFIXED | LBS_WANTKEYBOARDINPUT | LBS_NOTIFY, 0, 0, 100, 90, 3);
    for (int i = 0; i < 6; ++i) SendMessage(hwnd, LB_ADDSTRING, 0, 10 + i);
    SendMessage(hwnd, LB_SETCURSEL, 1, 0);
    SetFocus(hwnd);
    PxTestKeyPress(VK_DOWN);
    EXPECT_EQ(SendMessage(hwnd, LB_GETCURSEL, 0, 0), c.selAfterDown) << c.name;
    PxTestType("x");
    EXPECT_EQ(SendMessage(hwnd, LB_GETCURSEL, 0, 0), c.selAfterChar) << c.name;
    // One question for each input: the key press asks about the key, and typing "x" asks only
    // about the character.
    ASSERT_EQ(asked.size(), 2u) << c.name;
    // The low word holds the key and the high word the caret's item, which is 1 from the
    // LB_SETCURSEL above.
    EXPECT_EQ(asked[0], (std::pair<UINT, WPARAM>{WM_VKEYTOITEM, MAKEWPARAM(VK_DOWN, 1)})) << c.name;
    EXPECT_EQ(asked[1].first, static_cast<UINT>(WM_CHARTOITEM)) << c.name;
    EXPECT_EQ(LOWORD(asked[1].second), 'x') << c.name;
    DestroyWindow(hwnd);
  }
  // A list with strings asks only about keys; a parent that does not answer gets the default.
  SetHandler(nullptr);
  HWND hwnd = MakeList(LBS_WANTKEYBOARDINPUT, {"apple", "banana", "cherry"});
  SetFocus(hwnd);
  PxTestType("c");
  EXPECT_EQ(SendMessage(hwnd, LB_GETCURSEL, 0, 0), 2);
  PxTestKeyPress(VK_UP);
  EXPECT_EQ(SendMessage(hwnd, LB_GETCURSEL, 0, 0), 1);
  // Typing "c" raised no question, since the list searched its own strings; the one counted here
  // is from VK_UP.
  EXPECT_EQ(CountOf(m_hwndParent, WM_VKEYTOITEM), 1);
  EXPECT_EQ(CountOf(m_hwndParent, WM_CHARTOITEM), 0);
}

TEST_F(ListBoxTest, TabStopsLineUpColumns) {
  HWND hwnd = MakeList(LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT, {"a\tb", "wide text\tb"});
  EXPECT_FALSE(SendMessage(MakeList(0, {}), LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(std::array<int, 1>{40}.data())))
      << "only with LBS_USETABSTOPS";
  int stops[] = {64};  // 16 average characters
  // A count of 1 without an array and a negative count are both refused.
  EXPECT_FALSE(SendMessage(hwnd, LB_SETTABSTOPS, 1, 0));
  EXPECT_FALSE(SendMessage(hwnd, LB_SETTABSTOPS, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(stops)));
  // A stop this close to the edge lies left of the end of the text, but it is still accepted. The
  // next call replaces it, so the pixels below must show the stop at 64.
  int tooNear[] = {1};
  ASSERT_TRUE(SendMessage(hwnd, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(tooNear)));
  ASSERT_TRUE(SendMessage(hwnd, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops)));
  PxRunUntilIdle();
  // The "b" of both rows starts in the same column, past "wide text".
  auto firstInkX = [&](int row) {
    // Looks for the leftmost pixel in the text colour, column by column, in a band of nine pixels
    // around the middle of the row. Starting at 60 skips the text of the first column, and
    // stopping before 118 stays inside the list's width of 120. The result is relative to the
    // client area, or -1 if there is no ink.
    RECT rc;
    SendMessage(hwnd, LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rc));
    POINT ptOrigin = ToScreen(hwnd, 0, 0);
    int yMid = ptOrigin.y + (rc.top + rc.bottom) / 2;
    for (int x = ptOrigin.x + 60; x < ptOrigin.x + 118; ++x)
      for (int y = yMid - 4; y <= yMid + 4; ++y)
        if (PxTestScreenPixel(x, y) == GetSysColor(COLOR_WINDOWTEXT)) return x - ptOrigin.x;
    return -1;
  };
  int xRow0 = firstInkX(0), xRow1 = firstInkX(1);
  // Two rows without ink would both give -1 and pass as equal, so this check is needed as well.
  // Exactly 60 is refused too, since ink there may have begun further left.
  EXPECT_GT(xRow0, 60);
  EXPECT_EQ(xRow0, xRow1);
}

TEST_F(ListBoxTest, DirListsTheFileSystem) {
  test_support::TempFolder folder("pxlb");
  const std::filesystem::path dir = folder.Path();
  std::filesystem::create_directories(dir / "sub");
  // Opening for writing creates the empty files. They are made out of order so that the sorting
  // shows.
  for (const char* name : {"b.txt", "a.txt", "c.dat"}) std::fclose(std::fopen((dir / name).c_str(), "w"));
  HWND hwnd = MakeList(LBS_SORT, {});
  std::string wildcard = (dir / "*.txt").string();
  // The wildcard applies to files only: "c.dat" is left out, while the directories are added
  // whatever their names, which makes four items. The result is an index when it succeeds, hence
  // the check for 0 or more.
  EXPECT_GE(SendMessage(hwnd, LB_DIR, DDL_DIRECTORY, reinterpret_cast<LPARAM>(wildcard.c_str())), 0);
  ASSERT_EQ(SendMessage(hwnd, LB_GETCOUNT, 0, 0), 4);
  EXPECT_EQ(ItemText(hwnd, 0), "[..]");
  EXPECT_EQ(ItemText(hwnd, 1), "[sub]");
  EXPECT_EQ(ItemText(hwnd, 2), "a.txt");
  EXPECT_EQ(ItemText(hwnd, 3), "b.txt");
  SendMessage(hwnd, LB_RESETCONTENT, 0, 0);
  // DDL_EXCLUSIVE drops the ordinary files, although two of them match the wildcard.
  EXPECT_GE(SendMessage(hwnd, LB_DIR, DDL_DIRECTORY | DDL_EXCLUSIVE, reinterpret_cast<LPARAM>(wildcard.c_str())), 0);
  EXPECT_EQ(SendMessage(hwnd, LB_GETCOUNT, 0, 0), 2);  // "[..]" and "[sub]"
  EXPECT_EQ(SendMessage(hwnd, LB_DIR, 0, reinterpret_cast<LPARAM>("/no/such/dir/*")), LB_ERR);
}

TEST_F(ListBoxTest, BadInputFailsQuietly) {
  HWND hwnd = MakeList(0, {"x"});
  EXPECT_EQ(SendMessage(hwnd, LB_SETCURSEL, 5, 0), LB_ERR);
  // The failed selection must not leave an item selected.
  EXPECT_EQ(SendMessage(hwnd, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessage(hwnd, LB_DELETESTRING, static_cast<WPARAM>(-3), 0), LB_ERR);
  EXPECT_EQ(SendMessage(hwnd, LB_INSERTSTRING, 7, reinterpret_cast<LPARAM>("y")), LB_ERR);
  EXPECT_EQ(SendMessage(hwnd, LB_GETTEXT, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessage(hwnd, LB_GETTEXTLEN, 9, 0), LB_ERR);
  EXPECT_EQ(SendMessage(hwnd, LB_SETITEMDATA, 9, 1), LB_ERR);
  // The list allows a single selection only, so it has no set of selected items to give.
  EXPECT_EQ(SendMessage(hwnd, LB_GETSELITEMS, 5, 0), LB_ERR);
  // The index 1 also shows that the refused insertions and deletions above left the list with its
  // one item.
  EXPECT_EQ(SendMessage(hwnd, LB_ADDSTRING, 0, 0), 1);  // a null string adds an empty item
  EXPECT_EQ(SendMessage(hwnd, LB_DIR, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessage(hwnd, LB_SETITEMHEIGHT, 0, 0), LB_ERR);
  HWND hwndEmpty = MakeList(0, {});
  EXPECT_EQ(SendMessage(hwndEmpty, LB_SETCURSEL, 0, 0), LB_ERR);  // nothing to select
  PxTestKeyPress(VK_DOWN);
  DestroyWindow(hwnd);
  // The window is gone, so no list box is there to answer, and the result is a plain 0 and not
  // LB_ERR.
  EXPECT_EQ(SendMessage(hwnd, LB_GETCOUNT, 0, 0), 0);
}

}  // namespace
