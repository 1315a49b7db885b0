#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "control_test_support.h"
#include "tests/common/temp_folder.h"

namespace {

class ListBoxTest : public ControlTest {
 protected:
  HWND MakeList(DWORD dwStyle, std::initializer_list<const char*> items) {
    HWND hwnd = Make(WC_LISTBOX, "", WS_BORDER | WS_VSCROLL | LBS_NOTIFY | dwStyle, 10, 10, 120, 100, 6);
    for (const char* item : items) SendMessage(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    PxRunUntilIdle();
    ClearLog();
    return hwnd;
  }
  static std::string ItemText(HWND hwnd, int index) {
    char buffer[64] = {};
    SendMessage(hwnd, LB_GETTEXT, index, reinterpret_cast<LPARAM>(buffer));
    return buffer;
  }
  static int ItemY(HWND hwnd, int index) {
    RECT rc;
    SendMessage(hwnd, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rc));
    return (rc.top + rc.bottom) / 2;
  }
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
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ItemText(hwnd, i), expected[i]);
  EXPECT_EQ(SendMessage(hwnd, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zzz")), 0);  // insert ignores sorting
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
        SetFocus(hwnd);
        if (step.kind == kShiftKey) PxTestKeyDown(VK_SHIFT);
        PxTestKeyPress(step.value);
        if (step.kind == kShiftKey) PxTestKeyUp(VK_SHIFT);
        PxRunUntilIdle();
        continue;
      }
      int vkModifier = step.kind == kCtrlClick ? VK_CONTROL : step.kind == kShiftClick ? VK_SHIFT : 0;
      if (vkModifier) PxTestKeyDown(vkModifier);
      ClickAt(hwnd, 20, ItemY(hwnd, step.value));
      if (vkModifier) PxTestKeyUp(vkModifier);
      PxRunUntilIdle();
    }
    std::vector<int> selected;
    for (int i = 0; i < 6; ++i)
      if (SendMessage(hwnd, LB_GETSEL, i, 0) > 0) selected.push_back(i);
    EXPECT_EQ(selected, c.selected) << c.name;
    EXPECT_EQ(SelChanges(), c.selChanges) << c.name;
    DestroyWindow(hwnd);
    ClearLog();
  }
}

TEST_F(ListBoxTest, DoubleClickFocusAndTypeToFind) {
  HWND hwnd = MakeList(LBS_SORT, {"cherry", "apple", "banana", "blueberry"});
  POINT pt = ToScreen(hwnd, 20, ItemY(hwnd, 1));
  PxTestDoubleClick(pt.x, pt.y, PX_BUTTON_LEFT);
  std::vector<Notification> expected = {{6, LBN_SETFOCUS}, {6, LBN_SELCHANGE}, {6, LBN_DBLCLK}};
  EXPECT_EQ(Notifications(), expected);
  PxTestType("b");
  EXPECT_EQ(SendMessage(hwnd, LB_GETCURSEL, 0, 0), 2);  // "blueberry" after "banana"
  PxTestType("l");
  EXPECT_EQ(SendMessage(hwnd, LB_GETCURSEL, 0, 0), 2);  // "bl" stays on it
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
  EXPECT_GT(top, 30);
  EXPECT_LE(top, 40);
  SendMessage(hwnd, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(SendMessage(hwnd, LB_GETTOPINDEX, 0, 0), 0);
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
  SetHandler([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message == WM_MEASUREITEM) {
      ++nMeasures;
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 20;
      return TRUE;
    }
    if (message == WM_DRAWITEM) drawn.push_back(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->itemID);
    return std::nullopt;
  });
  HWND hwnd = Make(WC_LISTBOX, "", LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT, 0, 0, 100, 60, 3);
  for (int i = 0; i < 10; ++i) SendMessage(hwnd, LB_ADDSTRING, 0, 100 + i);
  drawn.clear();
  PxRunUntilIdle();
  EXPECT_EQ(nMeasures, 1);
  EXPECT_EQ(SendMessage(hwnd, LB_GETITEMHEIGHT, 0, 0), 20);
  EXPECT_EQ(drawn, (std::vector<UINT>{0, 1, 2}));
  EXPECT_EQ(SendMessage(hwnd, LB_GETITEMDATA, 4, 0), 104);
  EXPECT_EQ(SendMessage(hwnd, LB_FINDSTRING, static_cast<WPARAM>(-1), 105), 5);  // by item data
  SetHandler(nullptr);
}

TEST_F(ListBoxTest, DirListsTheFileSystem) {
  test_support::TempFolder folder("pxlb");
  const std::filesystem::path dir = folder.Path();
  std::filesystem::create_directories(dir / "sub");
  for (const char* name : {"b.txt", "a.txt", "c.dat"}) std::fclose(std::fopen((dir / name).c_str(), "w"));
  HWND hwnd = MakeList(LBS_SORT, {});
  std::string spec = (dir / "*.txt").string();
  EXPECT_GE(SendMessage(hwnd, LB_DIR, DDL_DIRECTORY, reinterpret_cast<LPARAM>(spec.c_str())), 0);
  ASSERT_EQ(SendMessage(hwnd, LB_GETCOUNT, 0, 0), 4);
  EXPECT_EQ(ItemText(hwnd, 0), "[..]");
  EXPECT_EQ(ItemText(hwnd, 1), "[sub]");
  EXPECT_EQ(ItemText(hwnd, 2), "a.txt");
  EXPECT_EQ(ItemText(hwnd, 3), "b.txt");
  SendMessage(hwnd, LB_RESETCONTENT, 0, 0);
  EXPECT_GE(SendMessage(hwnd, LB_DIR, DDL_DIRECTORY | DDL_EXCLUSIVE, reinterpret_cast<LPARAM>(spec.c_str())), 0);
  EXPECT_EQ(SendMessage(hwnd, LB_GETCOUNT, 0, 0), 2);  // "[..]" and "[sub]"
  EXPECT_EQ(SendMessage(hwnd, LB_DIR, 0, reinterpret_cast<LPARAM>("/no/such/dir/*")), LB_ERR);
}

TEST_F(ListBoxTest, BadInputFailsQuietly) {
  HWND hwnd = MakeList(0, {"x"});
  EXPECT_EQ(SendMessage(hwnd, LB_SETCURSEL, 5, 0), LB_ERR);
  EXPECT_EQ(SendMessage(hwnd, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessage(hwnd, LB_DELETESTRING, static_cast<WPARAM>(-3), 0), LB_ERR);
  EXPECT_EQ(SendMessage(hwnd, LB_INSERTSTRING, 7, reinterpret_cast<LPARAM>("y")), LB_ERR);
  EXPECT_EQ(SendMessage(hwnd, LB_GETTEXT, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessage(hwnd, LB_GETTEXTLEN, 9, 0), LB_ERR);
  EXPECT_EQ(SendMessage(hwnd, LB_SETITEMDATA, 9, 1), LB_ERR);
  EXPECT_EQ(SendMessage(hwnd, LB_GETSELITEMS, 5, 0), LB_ERR);
  EXPECT_EQ(SendMessage(hwnd, LB_ADDSTRING, 0, 0), 1);  // a null string adds an empty item
  EXPECT_EQ(SendMessage(hwnd, LB_DIR, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessage(hwnd, LB_SETITEMHEIGHT, 0, 0), LB_ERR);
  HWND hwndEmpty = MakeList(0, {});
  EXPECT_EQ(SendMessage(hwndEmpty, LB_SETCURSEL, 0, 0), LB_ERR);  // nothing to select
  PxTestKeyPress(VK_DOWN);
  DestroyWindow(hwnd);
  EXPECT_EQ(SendMessage(hwnd, LB_GETCOUNT, 0, 0), 0);
}

}  // namespace
