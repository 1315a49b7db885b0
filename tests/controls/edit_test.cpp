/*
 * Checks the edit control by sending it messages, keys, mouse input and clipboard commands, then
 * reading back text, selection, line layout and parent notifications. Positions are byte offsets
 * into UTF-8 text, and several tests use multi-byte characters to show that no character is ever
 * cut. The usual route is to make a focused edit with a cleared log, act on it, and compare. Input
 * goes to the focus window, so tests with several edits must set the focus back themselves.
 */
#include <algorithm>
#include <cstring>
#include <string>

#include "control_test_support.h"

namespace {

class EditTest : public ControlTest {
 protected:
  // Gives the new edit the focus, so a second call takes it away from the first edit. The log is
  // cleared last, which also drops the EN_SETFOCUS this causes.
  HWND MakeEdit(const char* pszText, DWORD dwStyle = ES_AUTOHSCROLL, int cx = 150, int cy = 20) {
    HWND hwnd = Make(WC_EDIT, pszText, WS_BORDER | dwStyle, 10, 10, cx, cy, 5);
    SetFocus(hwnd);
    PxRunUntilIdle();
    ClearLog();
    return hwnd;
  }
  static std::string TextOf(HWND hwnd) {
    char buffer[256] = {};
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
  }
  // Returns start and end in ascending order whichever side the caret is on, so it does not tell
  // the direction of a selection.
  static std::pair<DWORD, DWORD> Sel(HWND hwnd) {
    DWORD start = 0, end = 0;
    SendMessage(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }
  // Modifiers are held around the key and released in reverse order, leaving the keyboard state
  // clean for the next call.
  static void Press(int vk, bool bShift = false, bool bCtrl = false) {
    if (bShift) PxTestKeyDown(VK_SHIFT);
    if (bCtrl) PxTestKeyDown(VK_CONTROL);
    PxTestKeyPress(vk);
    if (bCtrl) PxTestKeyUp(VK_CONTROL);
    if (bShift) PxTestKeyUp(VK_SHIFT);
    PxRunUntilIdle();
  }
  // Does not filter by control id: with several edits on the parent their codes come back mixed,
  // in the order of arrival.
  std::vector<UINT> EditCodes() const {
    std::vector<UINT> codes;
    for (const Notification& n : Notifications()) codes.push_back(n.code);
    return codes;
  }
};

struct Key {
  int vk;
  bool bShift = false;
  bool bCtrl = false;
};

TEST_F(EditTest, CaretAndSelectionKeysStopOnCharacterBoundaries) {
  // "a é € 𝄞 b" in UTF-8: 1, 2, 3 and 4 bytes, so every boundary is at a different step.
  const char* kText = "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E" "b";
  // The character boundaries of kText are 0, 1, 3, 6, 10 and 11. Three steps right from 0 thus end
  // at 6, and a sixth step from 11 stays there. Moving without Shift from a selection goes to its
  // near edge instead of a further character: 1 to 6 with Left gives 1. In "hello big world" the
  // word starts are 0, 6 and 10, so Ctrl+Left from 15 gives 10, and a second one gives 6.
  struct {
    const char* name;
    const char* text;
    int selStart, selEnd;  // before the keys (caret at selEnd)
    std::vector<Key> keys;
    DWORD expectStart, expectEnd;
  } cases[] = {
      {"right over multi-byte", kText, 0, 0, {{VK_RIGHT}, {VK_RIGHT}, {VK_RIGHT}}, 6, 6},
      {"right to the end", kText, 0, 0, {{VK_RIGHT}, {VK_RIGHT}, {VK_RIGHT}, {VK_RIGHT}, {VK_RIGHT}, {VK_RIGHT}}, 11, 11},
      {"left from the end", kText, 11, 11, {{VK_LEFT}, {VK_LEFT}}, 6, 6},
      {"shift+right selects a character", kText, 1, 1, {{VK_RIGHT, true}}, 1, 3},
      {"shift+left then right collapses", kText, 6, 6, {{VK_LEFT, true}, {VK_RIGHT}}, 6, 6},
      {"left collapses to the start", kText, 1, 6, {{VK_LEFT}}, 1, 1},
      {"home end", "hello world", 3, 3, {{VK_END}}, 11, 11},
      {"shift+home", "hello world", 5, 5, {{VK_HOME, true}}, 0, 5},
      {"ctrl+right by words", "hello big world", 0, 0, {{VK_RIGHT, false, true}, {VK_RIGHT, false, true}}, 10, 10},
      {"ctrl+left by words", "hello big world", 15, 15, {{VK_LEFT, false, true}}, 10, 10},
      {"ctrl+shift+left", "hello big world", 15, 15, {{VK_LEFT, true, true}, {VK_LEFT, true, true}}, 6, 15},
      {"backspace removes a whole character", kText, 6, 6, {{VK_BACK}}, 3, 3},
      {"delete removes a whole character", kText, 6, 6, {{VK_DELETE}}, 6, 6},
  };
  for (const auto& c : cases) {
    HWND hwnd = MakeEdit(c.text);
    SendMessage(hwnd, EM_SETSEL, c.selStart, c.selEnd);
    for (const Key& key : c.keys) Press(key.vk, key.bShift, key.bCtrl);
    EXPECT_EQ(Sel(hwnd), std::make_pair(c.expectStart, c.expectEnd)) << c.name;
    DestroyWindow(hwnd);
  }
}

// The euro sign takes bytes 0 to 2 and the whole text 6 bytes. Offsets 1 and 2 fall inside the
// sign and snap back to 0, 100 and 200 are clamped to 6, and the reversed pair 4, 1 becomes 0, 4
// after snapping and ordering. An end of -1 means the end of the text.
TEST_F(EditTest, SelectionMessagesSnapAndClamp) {
  HWND hwnd = MakeEdit("\xE2\x82\xAC" "abc");  // "€abc"
  struct {
    WPARAM start;
    LPARAM end;
    DWORD expectStart, expectEnd;
  } cases[] = {{0, static_cast<LPARAM>(-1), 0, 6}, {1, 2, 0, 0}, {2, 5, 0, 5}, {100, 200, 6, 6}, {4, 1, 0, 4}};
  for (const auto& c : cases) {
    SendMessage(hwnd, EM_SETSEL, c.start, c.end);
    EXPECT_EQ(Sel(hwnd), std::make_pair(c.expectStart, c.expectEnd)) << c.start << "," << c.end;
  }
  // The caret is at 6, the end of this selection, so removing the selection must leave 6, 6 and
  // not 4, 4.
  SendMessage(hwnd, EM_SETSEL, 4, 6);
  SendMessage(hwnd, EM_SETSEL, static_cast<WPARAM>(-1), 0);  // no selection, caret stays
  EXPECT_EQ(Sel(hwnd), std::make_pair(DWORD{6}, DWORD{6}));
}

// The limit counts bytes: with a limit of 2, "a" fits, but the two-byte character after it would
// make 3 and is refused whole with EN_MAXTEXT. A limit of 0 in the table means that none is set.
TEST_F(EditTest, TypingNotifiesAndKeepsToLimitAndStyles) {
  struct {
    const char* name;
    DWORD style;
    int limit;
    const char* typed;
    const char* expectText;
    bool bMaxText;
  } cases[] = {
      {"plain", ES_AUTOHSCROLL, 0, "ab\xC3\xA9", "ab\xC3\xA9", false},
      {"limit", ES_AUTOHSCROLL, 3, "abcd", "abc", true},
      {"limit never splits a character", ES_AUTOHSCROLL, 2, "a\xC3\xA9", "a", true},
      {"number", ES_AUTOHSCROLL | ES_NUMBER, 0, "1a2", "12", false},
      {"uppercase", ES_AUTOHSCROLL | ES_UPPERCASE, 0, "abC", "ABC", false},
      {"lowercase", ES_AUTOHSCROLL | ES_LOWERCASE, 0, "AbC", "abc", false},
      {"password keeps the real text", ES_AUTOHSCROLL | ES_PASSWORD, 0, "pw", "pw", false},
      {"read-only", ES_AUTOHSCROLL | ES_READONLY, 0, "x", "", false},
      {"single line takes no line break", ES_AUTOHSCROLL, 0, "a\rb", "ab", false},
  };
  for (const auto& c : cases) {
    HWND hwnd = MakeEdit("", c.style);
    if (c.limit) SendMessage(hwnd, EM_LIMITTEXT, c.limit, 0);
    PxTestType(c.typed);
    EXPECT_EQ(TextOf(hwnd), c.expectText) << c.name;
    std::vector<UINT> codes = EditCodes();
    bool bMaxText = std::find(codes.begin(), codes.end(), static_cast<UINT>(EN_MAXTEXT)) != codes.end();
    EXPECT_EQ(bMaxText, c.bMaxText) << c.name;
    // A case that expects no text, like the read-only one, has no change to report, so the order
    // of the codes is checked just for the others. The log was empty before typing, so the first
    // two codes belong to the first accepted character.
    if (std::strlen(c.expectText) > 0) {
      ASSERT_GE(codes.size(), 2u) << c.name;
      EXPECT_EQ(codes[0], static_cast<UINT>(EN_UPDATE)) << c.name;
      EXPECT_EQ(codes[1], static_cast<UINT>(EN_CHANGE)) << c.name;
      EXPECT_TRUE(SendMessage(hwnd, EM_GETMODIFY, 0, 0)) << c.name;
    }
    DestroyWindow(hwnd);
  }
}

// ES_NUMBER applies to typed characters, not to text set by the program. After "x7" replaces
// everything the caret is behind it; typing "-3" then drops the minus and adds the 3, giving
// "x73".
TEST_F(EditTest, NumberFiltersOnlyWhatIsTyped) {
  HWND hwnd = MakeEdit("-5", ES_AUTOHSCROLL | ES_NUMBER);
  EXPECT_EQ(TextOf(hwnd), "-5");
  SetWindowText(hwnd, "-12.5");
  EXPECT_EQ(TextOf(hwnd), "-12.5");
  SendMessage(hwnd, EM_SETSEL, 0, -1);
  SendMessage(hwnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("x7"));
  EXPECT_EQ(TextOf(hwnd), "x7");
  PxTestType("-3");
  EXPECT_EQ(TextOf(hwnd), "x73");
}

TEST_F(EditTest, ReadOnlyAndDisabledAskForStaticColors) {
  struct {
    DWORD style;
    bool bDisabled;
    UINT message;
  } cases[] = {{0, false, WM_CTLCOLOREDIT}, {ES_READONLY, false, WM_CTLCOLORSTATIC}, {0, true, WM_CTLCOLORSTATIC}};
  for (const auto& c : cases) {
    // The log is cleared before creation and Make is used instead of MakeEdit, because MakeEdit
    // would discard the color request of the first paint that is examined here.
    ClearLog();
    HWND hwnd = Make(WC_EDIT, "x", c.style | (c.bDisabled ? WS_DISABLED : 0), 0, 0, 60, 20, 1);
    std::vector<UINT> colors = CtlColorsFor(hwnd);
    ASSERT_FALSE(colors.empty());
    EXPECT_EQ(colors.back(), c.message) << c.style << c.bDisabled;
    DestroyWindow(hwnd);
  }
  HWND hwnd = Make(WC_EDIT, "x", 0, 0, 0, 60, 20, 1);
  SendMessage(hwnd, EM_SETREADONLY, TRUE, 0);
  // Clearing comes before the message loop runs, so the request found below stems from the repaint
  // that switching to read-only must trigger.
  ClearLog();
  PxRunUntilIdle();
  ASSERT_FALSE(CtlColorsFor(hwnd).empty());
  EXPECT_EQ(CtlColorsFor(hwnd).back(), static_cast<UINT>(WM_CTLCOLORSTATIC));
}

// Line breaks count as two bytes, so the lines start at 0, 5 and 10. EM_LINELENGTH takes a
// character position rather than a line number: position 10 lies in "three" and gives 5. A line
// index past the last line gives -1.
TEST_F(EditTest, MultiLineLinesAndVerticalMoves) {
  HWND hwnd = MakeEdit("one\r\ntwo\r\nthree", ES_MULTILINE | ES_AUTOVSCROLL, 150, 80);
  EXPECT_EQ(SendMessage(hwnd, EM_GETLINECOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessage(hwnd, EM_LINEINDEX, 1, 0), 5);
  EXPECT_EQ(SendMessage(hwnd, EM_LINEINDEX, 3, 0), -1);
  EXPECT_EQ(SendMessage(hwnd, EM_LINELENGTH, 10, 0), 5);
  EXPECT_EQ(SendMessage(hwnd, EM_LINEFROMCHAR, 6, 0), 1);
  char line[16] = {};
  *reinterpret_cast<WORD*>(line) = 3;
  // The first WORD of the buffer tells the control how many bytes fit, here 3. The copied text has
  // no terminating null, so the string is built with an explicit length.
  EXPECT_EQ(SendMessage(hwnd, EM_GETLINE, 2, reinterpret_cast<LPARAM>(line)), 3);
  EXPECT_EQ(std::string(line, 3), "thr");

  // From "on|e" Down must keep the horizontal position, which gives offset 5 + 2 = 7.
  SendMessage(hwnd, EM_SETSEL, 2, 2);
  Press(VK_DOWN);
  EXPECT_EQ(Sel(hwnd).first, 7u);  // "tw|o"
  Press(VK_DOWN);
  EXPECT_EQ(SendMessage(hwnd, EM_LINEFROMCHAR, Sel(hwnd).first, 0), 2);
  Press(VK_END);
  PxTestKeyPress(VK_RETURN);
  PxTestType("x");
  EXPECT_EQ(TextOf(hwnd), "one\r\ntwo\r\nthree\r\nx");
  EXPECT_EQ(SendMessage(hwnd, EM_GETLINECOUNT, 0, 0), 4);
  // Ctrl+Home goes to the start of the text, not just of the line.
  Press(VK_HOME, false, true);
  EXPECT_EQ(Sel(hwnd).first, 0u);
}

// Lists the start offset of each displayed line, counting lines made by wrapping as well as by
// line breaks, so that two layouts can be compared as a whole.
std::vector<LRESULT> LineStarts(HWND hwnd) {
  std::vector<LRESULT> starts;
  for (LRESULT i = 0; i < SendMessage(hwnd, EM_GETLINECOUNT, 0, 0); ++i) starts.push_back(SendMessage(hwnd, EM_LINEINDEX, i, 0));
  return starts;
}

// First checks where a 60 pixel wide edit breaks its lines, then that editing it piece by piece
// gives the same lines as a fresh layout. The third paragraph is a run of euro signs without a
// space, so it has to break inside a word, though still between characters.
TEST_F(EditTest, MultiLineWrapsAtWordsAndRewrapsOnlyWhatChanged) {
  const char* kText = "alpha beta gamma delta epsilon\r\nzeta eta theta\r\n\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"
                      "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC";
  HWND hwnd = MakeEdit(kText, ES_MULTILINE | ES_AUTOVSCROLL, 60, 120);
  std::string text = kText;
  std::vector<LRESULT> starts = LineStarts(hwnd);
  // The text has three hard lines, so more than four lines prove that wrapping took place.
  ASSERT_GT(starts.size(), 4u);
  for (LRESULT start : starts) {
    ASSERT_LE(static_cast<size_t>(start), text.size());
    char before = start > 0 ? text[static_cast<size_t>(start) - 1] : '\n';
    unsigned char at = static_cast<unsigned char>(text[static_cast<size_t>(start)]);
    // UTF-8 continuation bytes have the form 10xxxxxx: 0x82 & 0xC0 is 0x80, so a line starting
    // there would have split a character.
    EXPECT_TRUE(before == ' ' || before == '\n' || (at & 0xC0) != 0x80) << start;  // a word or a character start
  }
  EXPECT_EQ(TextOf(hwnd).size(), text.size());  // soft breaks are not in the text

  // Typing re-wraps in place: the same lines as laying the final text out afresh.
  struct {
    int pos;
    const char* typed;
  } edits[] = {{0, "more words "}, {40, "x"}, {5, "\r"}, {static_cast<int>(text.size()), " tail"}};
  // The edits add up in the same control, so each position refers to the text as the earlier ones
  // left it.
  for (const auto& edit : edits) {
    SendMessage(hwnd, EM_SETSEL, edit.pos, edit.pos);
    PxTestType(edit.typed);
    std::vector<LRESULT> incremental = LineStarts(hwnd);
    char buffer[512] = {};
    GetWindowText(hwnd, buffer, sizeof buffer);
    // A new edit of the same style and size lays out the current text from scratch and serves as
    // the reference.
    HWND hwndFresh = MakeEdit(buffer, ES_MULTILINE | ES_AUTOVSCROLL, 60, 120);
    EXPECT_EQ(incremental, LineStarts(hwndFresh)) << edit.typed;
    DestroyWindow(hwndFresh);
    // Making the reference edit moved the focus there; without this the next typed text would not
    // reach the edit under test.
    SetFocus(hwnd);
  }
  Press(VK_BACK);
  SendMessage(hwnd, EM_SETSEL, 0, -1);
  Press(VK_DELETE);
  // An empty edit still counts one line.
  EXPECT_EQ(SendMessage(hwnd, EM_GETLINECOUNT, 0, 0), 1);
}

// Both edits report to the same parent and EditCodes takes codes from either, so a single pair
// shows that the multi-line edit stayed silent.
TEST_F(EditTest, SetTextNotifiesExceptInMultiLineEdits) {
  HWND hwndSingle = MakeEdit("");
  HWND hwndMulti = MakeEdit("", ES_MULTILINE);
  ClearLog();
  SetWindowText(hwndSingle, "a");
  SetWindowText(hwndMulti, "b");
  EXPECT_EQ(EditCodes(), (std::vector<UINT>{EN_UPDATE, EN_CHANGE}));
}

// There is one undo step, and undoing is itself a change that can be undone. Typing X over "b"
// gives "aXc"; the undos then alternate between "abc" and "aXc", with Ctrl+Z as the third.
TEST_F(EditTest, UndoTakesBackTheLastChangeAndItself) {
  HWND hwnd = MakeEdit("abc");
  EXPECT_FALSE(SendMessage(hwnd, EM_CANUNDO, 0, 0));
  SendMessage(hwnd, EM_SETSEL, 1, 2);
  PxTestType("X");
  EXPECT_EQ(TextOf(hwnd), "aXc");
  EXPECT_TRUE(SendMessage(hwnd, EM_UNDO, 0, 0));
  EXPECT_EQ(TextOf(hwnd), "abc");
  EXPECT_TRUE(SendMessage(hwnd, EM_UNDO, 0, 0));
  EXPECT_EQ(TextOf(hwnd), "aXc");
  PxTestKeyDown(VK_CONTROL);
  PxTestKeyPress('Z');
  PxTestKeyUp(VK_CONTROL);
  PxRunUntilIdle();
  EXPECT_EQ(TextOf(hwnd), "abc");
  SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("new"));
  // Setting the whole text drops the undo step and clears the modified flag.
  EXPECT_FALSE(SendMessage(hwnd, EM_CANUNDO, 0, 0));
  EXPECT_FALSE(SendMessage(hwnd, EM_GETMODIFY, 0, 0));
}

TEST_F(EditTest, MouseDragSelectsAndDoubleClickSelectsAWord) {
  HWND hwnd = MakeEdit("alpha beta gamma", ES_AUTOHSCROLL, 200, 20);
  // The position comes packed as two 16-bit values. x can be negative in a scrolled edit, hence
  // the cast to short wherever it is used.
  LRESULT posB = SendMessage(hwnd, EM_POSFROMCHAR, 6, 0);
  LRESULT posG = SendMessage(hwnd, EM_POSFROMCHAR, 11, 0);
  int yMid = 10;
  // One pixel past the left edge of a letter is still nearest to the boundary before it, so the
  // press lands on 6 and the drag ends on 11.
  MouseDownAt(hwnd, static_cast<short>(LOWORD(posB)) + 1, yMid);
  // The edit needs the mouse capture to follow a drag beyond its own window, and has to give it
  // back on release.
  EXPECT_EQ(GetCapture(), hwnd);
  MouseMoveTo(hwnd, static_cast<short>(LOWORD(posG)) + 1, yMid);
  MouseUp();
  EXPECT_EQ(Sel(hwnd), std::make_pair(DWORD{6}, DWORD{11}));
  EXPECT_EQ(GetCapture(), nullptr);
  POINT pt = ToScreen(hwnd, static_cast<short>(LOWORD(posB)) + 6, yMid);
  PxTestDoubleClick(pt.x, pt.y, PX_BUTTON_LEFT);
  // A double click takes the word without the space behind it, so the end is 10, while the drag to
  // the next word reached 11.
  EXPECT_EQ(Sel(hwnd), std::make_pair(DWORD{6}, DWORD{10}));
  LRESULT hit = SendMessage(hwnd, EM_CHARFROMPOS, 0, MAKELPARAM(LOWORD(posG), yMid));
  EXPECT_EQ(LOWORD(hit), 11);
}

TEST_F(EditTest, DragHeldBelowKeepsScrollingOnATimer) {
  std::string text;
  for (int i = 0; i < 20; ++i) text += "line " + std::to_string(i) + "\r\n";
  HWND hwnd = MakeEdit(text.c_str(), ES_MULTILINE | ES_AUTOVSCROLL, 120, 50);
  RECT rcClient;
  GetClientRect(hwnd, &rcClient);
  MouseDownAt(hwnd, 5, 3);
  DWORD anchor = Sel(hwnd).first;
  // After this move the mouse stays still, so any further scrolling can come only from a timer,
  // which the test clock drives.
  MouseMoveTo(hwnd, 5, rcClient.bottom + 5);  // below the edit, and held there
  LRESULT firstAfterMove = SendMessage(hwnd, EM_GETFIRSTVISIBLELINE, 0, 0);
  PxTestAdvanceClock(500);
  LRESULT firstAfterWait = SendMessage(hwnd, EM_GETFIRSTVISIBLELINE, 0, 0);
  // The bound is a minimum of four lines, leaving the exact timer period open.
  EXPECT_GE(firstAfterWait, firstAfterMove + 4) << "about one line per tick";
  EXPECT_EQ(Sel(hwnd).first, anchor);
  // The selection has to grow with the scrolling: its end lies beyond the start of the first
  // visible line, while the anchor keeps its place.
  EXPECT_GT(Sel(hwnd).second, static_cast<DWORD>(SendMessage(hwnd, EM_LINEINDEX, firstAfterWait, 0)));

  // Back inside, or released: the scrolling stops.
  MouseMoveTo(hwnd, 5, rcClient.bottom / 2);
  LRESULT firstInside = SendMessage(hwnd, EM_GETFIRSTVISIBLELINE, 0, 0);
  PxTestAdvanceClock(500);
  EXPECT_EQ(SendMessage(hwnd, EM_GETFIRSTVISIBLELINE, 0, 0), firstInside);
  // Holding the mouse above the edit would scroll upward; the release has to end that too.
  MouseMoveTo(hwnd, 5, -10);
  MouseUp();
  LRESULT firstReleased = SendMessage(hwnd, EM_GETFIRSTVISIBLELINE, 0, 0);
  PxTestAdvanceClock(500);
  EXPECT_EQ(SendMessage(hwnd, EM_GETFIRSTVISIBLELINE, 0, 0), firstReleased);
}

// The two letters "b" are at offsets 2 and 10, since the second line starts at 5. Texts of
// different width before the tab must still put them at the same x.
TEST_F(EditTest, TabStopsPlaceTheTextAfterATab) {
  HWND hwnd = MakeEdit("a\tb\r\nwide\tb", ES_MULTILINE, 200, 50);
  auto xOfB = [&](int pos) { return static_cast<short>(LOWORD(SendMessage(hwnd, EM_POSFROMCHAR, pos, 0))); };
  int xLine0 = xOfB(2), xLine1 = xOfB(10);
  EXPECT_EQ(xLine0, xLine1) << "both after the default stop";
  int stops[] = {80};  // every 20 average characters
  EXPECT_FALSE(SendMessage(MakeEdit(""), EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops))) << "single-line";
  // A count of 1 with a null array is refused.
  EXPECT_FALSE(SendMessage(hwnd, EM_SETTABSTOPS, 1, 0));
  ASSERT_TRUE(SendMessage(hwnd, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops)));
  // The new stop is wider than the default one, so both letters move right and stay aligned.
  EXPECT_GT(xOfB(2), xLine0);
  EXPECT_EQ(xOfB(2), xOfB(10));
  // The caret lands after the tab, and a click right of the tab's start finds the boundary there.
  LRESULT hit = SendMessage(hwnd, EM_CHARFROMPOS, 0, MAKELPARAM(xOfB(2) + 1, 3));
  EXPECT_EQ(LOWORD(hit), 2);
}

TEST_F(EditTest, ScrollNotificationComesBeforeTheScroll) {
  std::vector<std::pair<UINT, LRESULT>> seen;  // code, first visible line / caret x at that time
  HWND hwnd = nullptr;
  // Records the first visible line at the moment the notification arrives, which shows whether the
  // edit has scrolled yet. hwnd is captured by reference: it is null until the first edit is made,
  // so nothing matches during creation, and it can be pointed at another edit later.
  SetHandler([&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    if (message == WM_COMMAND && reinterpret_cast<HWND>(lParam) == hwnd &&
        (HIWORD(wParam) == EN_VSCROLL || HIWORD(wParam) == EN_HSCROLL))
      seen.push_back({HIWORD(wParam), SendMessage(hwnd, EM_GETFIRSTVISIBLELINE, 0, 0)});
    return std::nullopt;
  });
  hwnd = MakeEdit("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8", ES_MULTILINE | ES_AUTOVSCROLL, 100, 30);
  SendMessage(hwnd, EM_SETSEL, 0, 0);
  for (int i = 0; i < 7; ++i) Press(VK_DOWN);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), std::make_pair(static_cast<UINT>(EN_VSCROLL), LRESULT{0}));
  LRESULT first = SendMessage(hwnd, EM_GETFIRSTVISIBLELINE, 0, 0);
  EXPECT_GT(first, 0);
  seen.clear();
  SendMessage(hwnd, EM_LINESCROLL, 0, -100);
  EXPECT_EQ(SendMessage(hwnd, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].second, first);

  HWND hwndSingle = MakeEdit("", ES_AUTOHSCROLL, 40, 20);
  seen.clear();
  // From here on the handler watches the single-line edit, whose typing scrolls sideways.
  hwnd = hwndSingle;
  PxTestType("a long line that passes the right edge");
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().first, static_cast<UINT>(EN_HSCROLL));
  SetHandler(nullptr);
}

// With no automatic scrolling, typing is refused once the 40 pixels are full. The text kept must
// be a beginning of what was typed, which rfind with position 0 tests as a prefix.
TEST_F(EditTest, WithoutAutoScrollASingleLineTakesWhatItShows) {
  HWND hwnd = MakeEdit("", 0, 40, 20);
  PxTestType("a long line that passes the right edge");
  std::string text = TextOf(hwnd);
  EXPECT_FALSE(text.empty());
  EXPECT_LT(text.size(), 20u);
  EXPECT_EQ(std::string("a long line that passes the right edge").rfind(text, 0), 0u);
}

TEST_F(EditTest, PaintsIntoAGivenDcWithoutValidatingAndRepaintsWhenRedrawReturns) {
  HWND hwnd = MakeEdit("paint me");
  PxRunUntilIdle();
  HDC hdcScreen = GetDC(nullptr);
  HDC hdcMem = CreateCompatibleDC(hdcScreen);
  HBITMAP hbm = CreateCompatibleBitmap(hdcScreen, 150, 20);
  ReleaseDC(nullptr, hdcScreen);
  HGDIOBJ hOld = SelectObject(hdcMem, hbm);
  InvalidateRect(hwnd, nullptr, FALSE);
  // A device context in wParam asks the edit to paint there rather than on the screen. Its own
  // update region must survive, so that the normal paint still follows.
  SendMessage(hwnd, WM_PAINT, reinterpret_cast<WPARAM>(hdcMem), 0);
  RECT rcUpdate;
  EXPECT_TRUE(GetUpdateRect(hwnd, &rcUpdate, FALSE));  // nothing validated
  int nText = 0;
  // Counts pixels in the text color as proof that the letters reached the bitmap and not just the
  // background.
  for (int x = 0; x < 150; ++x)
    for (int y = 0; y < 20; ++y) nText += GetPixel(hdcMem, x, y) == GetSysColor(COLOR_WINDOWTEXT);
  EXPECT_GT(nText, 10);
  ASSERT_FALSE(CtlColorsFor(hwnd).empty());
  // The old bitmap goes back first, because a bitmap cannot be deleted while it is selected into a
  // device context.
  SelectObject(hdcMem, hOld);
  DeleteObject(hbm);
  DeleteDC(hdcMem);

  // Lets the pending paint finish, so the update region found below can only come from turning
  // redraw back on.
  PxRunUntilIdle();
  SendMessage(hwnd, WM_SETREDRAW, FALSE, 0);
  SendMessage(hwnd, WM_SETREDRAW, TRUE, 0);
  EXPECT_TRUE(GetUpdateRect(hwnd, &rcUpdate, FALSE));
}

TEST_F(EditTest, FocusNotificationsIncludingDestruction) {
  HWND hwnd = MakeEdit("x");
  HWND hwndOther = Make(WC_BUTTON, "b", BS_PUSHBUTTON, 0, 100, 40, 20, 9);
  SetFocus(hwndOther);
  SetFocus(hwnd);
  DestroyWindow(hwnd);
  // Focus goes to the button, returns, and is lost again when the focused edit is destroyed; that
  // last loss must still reach the parent.
  std::vector<Notification> expected = {{5, EN_KILLFOCUS}, {5, EN_SETFOCUS}, {5, EN_KILLFOCUS}};
  std::vector<Notification> got;
  for (const Notification& n : Notifications())
    if (n.id == 5) got.push_back(n);
  EXPECT_EQ(got, expected);
}

TEST_F(EditTest, DialogCodeAndFont) {
  HWND hwndSingle = MakeEdit("");
  HWND hwndMulti = MakeEdit("", ES_MULTILINE);
  EXPECT_EQ(SendMessage(hwndSingle, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
  EXPECT_EQ(SendMessage(hwndMulti, WM_GETDLGCODE, 0, 0),
            DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | DLGC_WANTALLKEYS);
  // No font set means 0, the system font.
  EXPECT_EQ(SendMessage(hwndSingle, WM_GETFONT, 0, 0), 0);
  HFONT hFont = CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SendMessage(hwndSingle, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
  EXPECT_EQ(SendMessage(hwndSingle, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(hFont));
  // The edit goes first, as it still uses the font; the caller owns the font and deletes it.
  DestroyWindow(hwndSingle);
  DeleteObject(hFont);
}

TEST_F(EditTest, CutCopyAndPasteThroughTheClipboard) {
  HWND hwndFrom = MakeEdit("hello world");
  HWND hwndMulti = MakeEdit("", ES_MULTILINE, 150, 60);
  HWND hwndPassword = MakeEdit("secret", ES_AUTOHSCROLL | ES_PASSWORD);
  struct {
    const char* name;
    HWND hwnd;
    int selStart, selEnd;
    int key;  // with Ctrl
  } script[] = {
      {"copy", hwndFrom, 0, 5, 'C'},
      {"paste at the end", hwndFrom, 11, 11, 'V'},
      {"cut", hwndFrom, 0, 6, 'X'},
      {"password copies nothing", hwndPassword, 0, -1, 'C'},
      {"paste into multi-line", hwndMulti, 0, 0, 'V'},
  };
  for (const auto& step : script) {
    // The shortcuts are sent as real keys and so act on whichever edit has the focus.
    SetFocus(step.hwnd);
    SendMessage(step.hwnd, EM_SETSEL, step.selStart, step.selEnd);
    Press(step.key, false, true);
  }
  EXPECT_EQ(TextOf(hwndFrom), "worldhello");
  EXPECT_EQ(TextOf(hwndPassword), "secret");
  EXPECT_EQ(TextOf(hwndMulti), "hello ");  // the cut text, not the password
  SendMessage(hwndMulti, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("one\ntwo"));
  EXPECT_EQ(TextOf(hwndMulti), "one\r\ntwo");  // bare line feeds become line breaks
  SendMessage(hwndMulti, EM_SETSEL, 0, -1);
  SendMessage(hwndMulti, WM_COPY, 0, 0);
  SendMessage(hwndFrom, EM_SETSEL, 0, -1);
  SendMessage(hwndFrom, WM_PASTE, 0, 0);
  EXPECT_EQ(TextOf(hwndFrom), "one");  // a single line keeps the first line
}

// A password character given later hides the text as the style does from the start; 0 shows it.
TEST_F(EditTest, PasswordCharacterTurnsAPlainEditIntoAPasswordField) {
  HWND hwndStyled = MakeEdit("secret", ES_AUTOHSCROLL | ES_PASSWORD);
  HWND hwndLater = MakeEdit("secret");
  // MakeEdit puts both edits in the same place, so one is moved down to make both visible on the
  // screen.
  SetWindowPos(hwndLater, nullptr, 10, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // Compares the two edits on the screen pixel by pixel after pending paints have run, leaving out
  // 2 pixels at each side for the border.
  auto sameLook = [&] {
    PxRunUntilIdle();
    RECT rcStyled, rcLater;
    GetWindowRect(hwndStyled, &rcStyled);
    GetWindowRect(hwndLater, &rcLater);
    for (int y = 2; y < rcStyled.bottom - rcStyled.top - 2; ++y)
      for (int x = 2; x < rcStyled.right - rcStyled.left - 2; ++x)
        if (PxTestScreenPixel(rcStyled.left + x, rcStyled.top + y) != PxTestScreenPixel(rcLater.left + x, rcLater.top + y))
          return false;
    return true;
  };
  // Takes the focus away so that a blinking caret cannot make the pictures differ.
  SetFocus(nullptr);
  // Plain and hidden text must look different to begin with, or the equality below would prove
  // nothing.
  ASSERT_FALSE(sameLook());
  SendMessage(hwndLater, EM_SETPASSWORDCHAR, '*', 0);
  // The window style has to follow the password character, both when it is set and when it is
  // removed.
  EXPECT_NE(GetWindowLong(hwndLater, GWL_STYLE) & ES_PASSWORD, 0);
  EXPECT_TRUE(sameLook());
  SendMessage(hwndLater, EM_SETPASSWORDCHAR, 0, 0);
  EXPECT_EQ(GetWindowLong(hwndLater, GWL_STYLE) & ES_PASSWORD, 0);
  EXPECT_FALSE(sameLook());
  EXPECT_EQ(TextOf(hwndLater), "secret");
}

TEST_F(EditTest, BadInputFailsQuietly) {
  HWND hwnd = MakeEdit("\xE2\x82\xAC\xE2\x82\xAC");  // "€€"
  char small[5] = {};
  // Five bytes leave room for four and the null. The second euro sign would need bytes 4 to 6, so
  // the copy stops after 3.
  EXPECT_EQ(GetWindowText(hwnd, small, sizeof small), 3);  // never half a character
  EXPECT_STREQ(small, "\xE2\x82\xAC");
  EXPECT_EQ(SendMessage(hwnd, EM_GETLINE, 0, 0), 0);
  EXPECT_EQ(SendMessage(hwnd, EM_GETLINE, 99, reinterpret_cast<LPARAM>(small)), 0);
  EXPECT_EQ(SendMessage(hwnd, EM_POSFROMCHAR, 1000, 0), -1);
  // A negative limit must not become a tiny or negative one that blocks input.
  SendMessage(hwnd, EM_LIMITTEXT, static_cast<WPARAM>(-5), 0);
  EXPECT_GT(SendMessage(hwnd, EM_GETLIMITTEXT, 0, 0), 1000);
  SendMessage(hwnd, EM_REPLACESEL, TRUE, 0);
  // A null text empties the edit.
  SendMessage(hwnd, WM_SETTEXT, 0, 0);
  EXPECT_EQ(GetWindowTextLength(hwnd), 0);
  std::string huge(100000, 'x');
  SendMessage(hwnd, EM_LIMITTEXT, 10, 0);
  SendMessage(hwnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(huge.c_str()));
  // The limit also cuts text inserted by EM_REPLACESEL, here from 100000 bytes to 10.
  EXPECT_EQ(GetWindowTextLength(hwnd), 10);
  DestroyWindow(hwnd);
  EXPECT_EQ(SendMessage(hwnd, EM_GETLINECOUNT, 0, 0), 0);
}

}  // namespace
