/*
 * Checks the combo box control from the outside: it sends messages, simulated keys and mouse
 * clicks, then compares the window structure, the selection and the notifications the parent
 * received. Tests mostly start from a combo with id 8 and four color names, whose creation
 * messages are already cleared from the log. What the log holds afterwards therefore comes from
 * the test's own steps. Tests that install a parent handler take it out again at the end, because
 * it refers to their local variables.
 */
#include <string>

#include "control_test_support.h"

namespace {

class ComboBoxTest : public ControlTest {
 protected:
  // The id 8 is the one Codes() filters on, so both must change together. cyDropped is the height
  // with the list open; the closed combo is much lower.
  HWND MakeCombo(DWORD dwKind, int cyDropped = 120) {
    HWND hwnd = Make(WC_COMBOBOX, "", dwKind | CBS_HASSTRINGS | WS_VSCROLL, 20, 20, 120, cyDropped, 8);
    for (const char* item : {"red", "green", "blue", "cyan"}) SendMessage(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    // Pending messages must run before the log is cleared, or creation traffic would show up in
    // the codes a test compares.
    PxRunUntilIdle();
    ClearLog();
    return hwnd;
  }
  // The search goes by class name alone, so a test should have one combo with a pop-up list alive
  // when it calls this. FindWindow looks at top-level windows, so the child list of a CBS_SIMPLE
  // combo is not found this way.
  static HWND ListOf(HWND hwndCombo) {
    // The drop-down list is a pop-up owned by the combo's top-level window.
    return FindWindow("ComboLBox", nullptr) ? FindWindow("ComboLBox", nullptr) : nullptr;
  }
  static std::string TextOf(HWND hwnd) {
    char buffer[64] = {};
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
  }
  // Returns the codes logged since the last ClearLog, in order. Other controls on the same parent,
  // such as the button with id 99, are left out.
  std::vector<UINT> Codes() const {
    std::vector<UINT> codes;
    for (const Notification& n : Notifications())
      if (n.id == 8) codes.push_back(n.code);
    return codes;
  }
  // Aims 5 pixels inside the right edge at half height, where the drop-down arrow is. The client
  // area covers just the closed face, so this also holds while the list is open.
  static void ClickButtonOf(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    ClickAt(hwnd, rc.right - 5, rc.bottom / 2);
  }
};

TEST_F(ComboBoxTest, EditIsTheFirstChildAndTheListAPopup) {
  HWND hwnd = MakeCombo(CBS_DROPDOWN);
  HWND hwndEdit = GetWindow(hwnd, GW_CHILD);
  ASSERT_NE(hwndEdit, nullptr);
  char szClass[16] = {};
  GetClassName(hwndEdit, szClass, sizeof szClass);
  EXPECT_STREQ(szClass, "Edit");
  EXPECT_EQ(GetDlgCtrlID(hwndEdit), PX_COMBO_EDIT_ID);
  HWND hwndList = ListOf(hwnd);
  ASSERT_NE(hwndList, nullptr);
  EXPECT_TRUE(GetWindowLong(hwndList, GWL_STYLE) & WS_POPUP);
  EXPECT_FALSE(IsWindowVisible(hwndList));
  RECT rcWindow;
  GetWindowRect(hwnd, &rcWindow);
  // The combo was created 120 high, so a height below 40 shows that the list part was taken out of
  // the window.
  EXPECT_LT(rcWindow.bottom - rcWindow.top, 40);  // only the closed face
}

TEST_F(ComboBoxTest, ScrollBarStylesGoToTheList) {
  for (DWORD dwKind : {CBS_DROPDOWN, CBS_DROPDOWNLIST, CBS_SIMPLE}) {
    for (DWORD dwScroll : {DWORD{0}, DWORD{WS_VSCROLL}}) {
      // CBS_DISABLENOSCROLL keeps a list's bar while nothing needs it.
      HWND hwnd = Make(WC_COMBOBOX, "", dwKind | CBS_HASSTRINGS | CBS_DISABLENOSCROLL | dwScroll, 20, 20, 120, 100, 9);
      // A simple combo keeps its list as a child that follows the edit, while the other two kinds
      // have a pop-up list.
      HWND hwndList = dwKind == CBS_SIMPLE ? GetWindow(GetWindow(hwnd, GW_CHILD), GW_HWNDNEXT) : ListOf(hwnd);
      ASSERT_NE(hwndList, nullptr);
      EXPECT_FALSE(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL) << dwKind;
      // dwScroll is either 0 or WS_VSCROLL, so one comparison checks both that the style is passed
      // on and that it is not invented.
      EXPECT_EQ(static_cast<DWORD>(GetWindowLong(hwndList, GWL_STYLE)) & WS_VSCROLL, dwScroll) << dwKind;
      RECT rcWindow, rcClient;
      GetWindowRect(hwnd, &rcWindow);
      GetClientRect(hwnd, &rcClient);
      EXPECT_EQ(rcClient.right, rcWindow.right - rcWindow.left) << "no bar in the combo's own frame";
      // Each round removes its combo so that ListOf finds the list of the next one.
      DestroyWindow(hwnd);
    }
  }
}

// Without CBS_HASSTRINGS the values 100 to 102 are item data, not text pointers. The face, item
// -1, is measured at creation and each item when it is added; all these requests carry the combo's
// control type, not that of its inner list.
TEST_F(ComboBoxTest, VariableOwnerDrawItemsAreMeasuredAndDeletedAsTheCombos) {
  std::vector<std::pair<UINT, UINT>> measured;  // control type, item
  std::vector<std::pair<HWND, UINT>> deleted;
  SetHandler([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message == WM_MEASUREITEM) {
      auto* pmis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      measured.emplace_back(pmis->CtlType, pmis->itemID);
      // Gives every part its own height, so a mix-up shows: the face gets 18 and items 0, 1 and 2
      // get 12, 16 and 20.
      pmis->itemHeight = pmis->itemID == static_cast<UINT>(-1) ? 18 : 12 + pmis->itemID * 4;
      return TRUE;
    }
    if (message == WM_DELETEITEM) {
      auto* pdis = reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
      EXPECT_EQ(pdis->CtlType, static_cast<UINT>(ODT_COMBOBOX));
      deleted.emplace_back(pdis->hwndItem, pdis->itemID);
    }
    return std::nullopt;
  });
  HWND hwnd = Make(WC_COMBOBOX, "", CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | WS_VSCROLL, 20, 20, 120, 100, 8);
  for (int i = 0; i < 3; ++i) SendMessage(hwnd, CB_ADDSTRING, 0, 100 + i);
  const UINT kFace = static_cast<UINT>(-1);
  EXPECT_EQ(measured, (std::vector<std::pair<UINT, UINT>>{{ODT_COMBOBOX, kFace}, {ODT_COMBOBOX, 0}, {ODT_COMBOBOX, 1},
                                                          {ODT_COMBOBOX, 2}}));
  EXPECT_EQ(SendMessage(hwnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 18);
  EXPECT_EQ(SendMessage(hwnd, CB_GETITEMHEIGHT, 2, 0), 20);
  // Changing item 1 to 30 must leave item 0 at its measured 12.
  EXPECT_EQ(SendMessage(hwnd, CB_SETITEMHEIGHT, 1, 30), CB_OKAY);
  EXPECT_EQ(SendMessage(hwnd, CB_GETITEMHEIGHT, 1, 0), 30);
  EXPECT_EQ(SendMessage(hwnd, CB_GETITEMHEIGHT, 0, 0), 12);
  SendMessage(hwnd, CB_DELETESTRING, 0, 0);
  DestroyWindow(hwnd);
  // The first entry comes from CB_DELETESTRING. The two items left are then renumbered 0 and 1,
  // and destroying the combo reports them under those numbers.
  EXPECT_EQ(deleted, (std::vector<std::pair<HWND, UINT>>{{hwnd, 0}, {hwnd, 0}, {hwnd, 1}}));
  // The handler holds references to measured and deleted, so it must be gone before they are.
  SetHandler(nullptr);
}

TEST_F(ComboBoxTest, DroppedControlRectHasTheCreationHeight) {
  HWND hwnd = MakeCombo(CBS_DROPDOWNLIST, 150);
  RECT rcWindow, rcDropped;
  GetWindowRect(hwnd, &rcWindow);
  ASSERT_EQ(SendMessage(hwnd, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rcDropped)), CB_OKAY);
  EXPECT_EQ(rcDropped.left, rcWindow.left);
  EXPECT_EQ(rcDropped.top, rcWindow.top);
  EXPECT_EQ(rcDropped.right - rcDropped.left, 120);
  EXPECT_EQ(rcDropped.bottom - rcDropped.top, 150);
  // The message returns the new width. The rectangle then widens from 120 to 200 while its height
  // stays at 150, also with the list open.
  EXPECT_EQ(SendMessage(hwnd, CB_SETDROPPEDWIDTH, 200, 0), 200);
  SendMessage(hwnd, CB_SHOWDROPDOWN, TRUE, 0);
  SendMessage(hwnd, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rcDropped));
  EXPECT_EQ(rcDropped.right - rcDropped.left, 200);
  EXPECT_EQ(rcDropped.bottom - rcDropped.top, 150);
  // A null rectangle pointer is refused with CB_ERR.
  EXPECT_EQ(SendMessage(hwnd, CB_GETDROPPEDCONTROLRECT, 0, 0), CB_ERR);
}

// Runs each action list on a fresh combo of both drop-down kinds, starting at item 0. The expected
// codes fix the order too: accepting gives CBN_SELENDOK, CBN_CLOSEUP and then CBN_SELCHANGE,
// whereas cancelling gives CBN_SELENDCANCEL and CBN_CLOSEUP and restores the selection. For
// example F4, Down, Escape moves the highlight to item 1 but ends with item 0 selected.
TEST_F(ComboBoxTest, DropDownOpenAndCloseRules) {
  enum Action { kClickButton, kF4, kAltDown, kEscape, kEnter, kDown, kClickItem2, kClickOutside, kFocusAway };
  struct {
    const char* name;
    std::vector<Action> actions;
    bool bDroppedAfter;
    LRESULT selAfter;
    std::vector<UINT> codes;
  } cases[] = {
      {"button opens", {kClickButton}, true, 0, {CBN_SETFOCUS, CBN_DROPDOWN}},
      {"f4 opens and closes", {kF4, kF4}, false, 0, {CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP}},
      {"alt+down opens", {kAltDown}, true, 0, {CBN_SETFOCUS, CBN_DROPDOWN}},
      {"escape cancels", {kF4, kDown, kEscape}, false, 0, {CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}},
      {"enter accepts", {kF4, kDown, kEnter}, false, 1,
       {CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}},
      {"click on an item accepts", {kClickButton, kClickItem2}, false, 2,
       {CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}},
      {"click outside cancels", {kClickButton, kClickOutside}, false, 0,
       {CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}},
      {"losing the focus cancels", {kF4, kFocusAway}, false, 0,
       {CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}},
      {"down while closed selects at once", {kDown}, false, 1, {CBN_SETFOCUS, CBN_SELCHANGE}},
  };
  for (const auto& c : cases) {
    for (DWORD dwKind : {CBS_DROPDOWN, CBS_DROPDOWNLIST}) {
      HWND hwnd = MakeCombo(dwKind);
      HWND hwndOther = Make(WC_BUTTON, "other", BS_PUSHBUTTON, 20, 180, 60, 20, 99);
      // Selecting by message sends no notification, which is why the expected lists start with
      // CBN_SETFOCUS.
      SendMessage(hwnd, CB_SETCURSEL, 0, 0);
      // Simulated keys go to the focus window, so key cases need the focus first. In the button
      // cases the click itself has to bring it, and CBN_SETFOCUS is still expected.
      if (c.actions.front() != kClickButton) SetFocus(hwnd);
      PxRunUntilIdle();
      // The list window exists while hidden, so its handle can be taken before anything opens it.
      HWND hwndList = ListOf(hwnd);
      for (Action action : c.actions) {
        switch (action) {
          case kClickButton: ClickButtonOf(hwnd); break;
          case kF4: PxTestKeyPress(VK_F4); break;
          // Alt is held around the Down key; Down alone on a closed combo changes the selection
          // instead of opening the list.
          case kAltDown:
            PxTestKeyDown(VK_MENU);
            PxTestKeyPress(VK_DOWN);
            PxTestKeyUp(VK_MENU);
            break;
          case kEscape: PxTestKeyPress(VK_ESCAPE); break;
          case kEnter: PxTestKeyPress(VK_RETURN); break;
          case kDown: PxTestKeyPress(VK_DOWN); break;
          case kClickItem2: {
            RECT rcItem;
            // The item rectangle is in the list's client coordinates, which is what ClickAt
            // expects for that window.
            SendMessage(hwndList, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rcItem));
            ClickAt(hwndList, 10, (rcItem.top + rcItem.bottom) / 2);
            break;
          }
          // This point lies in the parent but right of the combo, its open list and the other
          // button, which all end at x 140 or less.
          case kClickOutside: ClickAt(m_hwndParent, 280, 200); break;
          case kFocusAway: SetFocus(hwndOther); break;
        }
        PxRunUntilIdle();
      }
      EXPECT_EQ(SendMessage(hwnd, CB_GETDROPPEDSTATE, 0, 0) != 0, c.bDroppedAfter) << c.name << " " << dwKind;
      EXPECT_EQ(IsWindowVisible(hwndList) != FALSE, c.bDroppedAfter) << c.name << " " << dwKind;
      EXPECT_EQ(SendMessage(hwnd, CB_GETCURSEL, 0, 0), c.selAfter) << c.name << " " << dwKind;
      EXPECT_EQ(Codes(), c.codes) << c.name << " " << dwKind;
      // The text is compared once the list is closed. The check for a negative selection guards
      // the array index.
      if (c.selAfter >= 0 && !c.bDroppedAfter) {
        const char* kNames[] = {"red", "green", "blue", "cyan"};
        EXPECT_EQ(TextOf(hwnd), kNames[c.selAfter]) << c.name << " " << dwKind;
      }
      DestroyWindow(hwnd);
      DestroyWindow(hwndOther);
      // Notifications caused by the destruction are processed and dropped here, so they cannot
      // leak into the next case.
      PxRunUntilIdle();
      ClearLog();
    }
  }
}

// The click that closes the list must not also press the button beneath it. The button starts at x
// 200, clear of the open list, so the click lands on the button's area and the missing
// notification is due to the combo.
TEST_F(ComboBoxTest, ClickOutsideIsConsumed) {
  HWND hwnd = MakeCombo(CBS_DROPDOWNLIST);
  HWND hwndButton = Make(WC_BUTTON, "under", BS_PUSHBUTTON, 200, 150, 80, 30, 77);
  ClickButtonOf(hwnd);
  ASSERT_TRUE(SendMessage(hwnd, CB_GETDROPPEDSTATE, 0, 0));
  ClearLog();
  ClickAt(hwndButton, 10, 10);
  EXPECT_FALSE(SendMessage(hwnd, CB_GETDROPPEDSTATE, 0, 0));
  for (const Notification& n : Notifications()) EXPECT_NE(n.id, 77);
}

TEST_F(ComboBoxTest, OnlyTheUsersEditsSendEditChange) {
  HWND hwnd = MakeCombo(CBS_DROPDOWN);
  SetWindowText(hwnd, "typed by the program");
  SendMessage(hwnd, CB_SETCURSEL, 2, 0);
  SendMessage(hwnd, CB_RESETCONTENT, 0, 0);
  // Setting text, selecting and clearing by message must all stay silent.
  EXPECT_TRUE(Codes().empty());
  SetFocus(hwnd);
  // Drops the CBN_SETFOCUS just caused, leaving the codes of the typed character alone.
  ClearLog();
  PxTestType("a");
  EXPECT_EQ(Codes(), (std::vector<UINT>{CBN_EDITUPDATE, CBN_EDITCHANGE}));
  EXPECT_EQ(TextOf(hwnd), "a");
  DWORD start = 0, end = 0;
  SendMessage(hwnd, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 1u);
  EXPECT_EQ(end, 1u);
}

// The focus sits in the inner edit, yet key presses must pass through the combo's own window
// procedure, so that subclassing the combo is enough to intercept them.
TEST_F(ComboBoxTest, KeysReachTheCombosWindowProcedure) {
  HWND hwnd = MakeCombo(CBS_DROPDOWN);
  // A window procedure cannot capture, so the lambda uses statics. They also stay valid for
  // messages that arrive after the test body has returned, and keys is cleared because it would
  // survive a repeated run.
  static std::vector<WPARAM> keys;
  static WNDPROC previous = nullptr;
  keys.clear();
  previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(
      hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_KEYDOWN) {
          keys.push_back(w);
          if (w == VK_F4) return 0;  // a subclass that replaces the combo's own list
        }
        return CallWindowProc(previous, h, m, w, l);
      })));
  SetFocus(hwnd);
  EXPECT_EQ(GetFocus(), GetWindow(hwnd, GW_CHILD));
  PxTestKeyPress(VK_F4);
  PxTestKeyPress(VK_DOWN);
  EXPECT_EQ(keys, (std::vector<WPARAM>{VK_F4, VK_DOWN}));
  // F4 was swallowed above before it reached the original procedure, so the list stays closed.
  EXPECT_FALSE(SendMessage(hwnd, CB_GETDROPPEDSTATE, 0, 0));
}

TEST_F(ComboBoxTest, ColorsOfThePartsGoToTheCombosParent) {
  HWND hwnd = MakeCombo(CBS_DROPDOWN);
  HWND hwndEdit = GetWindow(hwnd, GW_CHILD);
  // The first paint was logged before MakeCombo cleared the log, so a new one is forced to make
  // the edit ask for its colors again.
  InvalidateRect(hwndEdit, nullptr, TRUE);
  PxRunUntilIdle();
  EXPECT_FALSE(CtlColorsFor(hwndEdit).empty());
  ClickButtonOf(hwnd);
  HWND hwndList = ListOf(hwnd);
  std::vector<UINT> colors = CtlColorsFor(hwndList);
  ASSERT_FALSE(colors.empty());
  EXPECT_EQ(colors.back(), static_cast<UINT>(WM_CTLCOLORLISTBOX));
}

// Calls CreateWindowEx directly and without WS_VISIBLE, so measuring has to happen during
// creation, not at a first paint or in the message loop. The fixed style asks once for item 0,
// standing for all items, and then for the face.
TEST_F(ComboBoxTest, OwnerDrawMeasuresFaceAndItemsWhileBeingMade) {
  std::vector<std::pair<UINT, UINT>> measured;  // CtlID, itemID
  std::vector<UINT> drawnStates;
  SetHandler([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message == WM_MEASUREITEM) {
      auto* pmis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      measured.push_back({pmis->CtlID, pmis->itemID});
      pmis->itemHeight = pmis->itemID == static_cast<UINT>(-1) ? 24 : 18;
      return TRUE;
    }
    if (message == WM_DRAWITEM) drawnStates.push_back(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->itemState);
    return std::nullopt;
  });
  HWND hwnd = CreateWindowEx(0, WC_COMBOBOX, "", WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 10, 10, 100, 120,
                             m_hwndParent, reinterpret_cast<HMENU>(static_cast<intptr_t>(8)), nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  std::vector<std::pair<UINT, UINT>> expected = {{8u, 0u}, {8u, static_cast<UINT>(-1)}};
  EXPECT_EQ(measured, expected);
  EXPECT_EQ(SendMessage(hwnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 24);
  EXPECT_EQ(SendMessage(hwnd, CB_GETITEMHEIGHT, 0, 0), 18);
  SendMessage(hwnd, CB_ADDSTRING, 0, 7);
  SendMessage(hwnd, CB_SETCURSEL, 0, 0);
  ShowWindow(hwnd, SW_SHOW);
  PxRunUntilIdle();
  ASSERT_FALSE(drawnStates.empty());
  // The closed face is drawn as an item too, and this state flag lets the owner tell it from a
  // list row.
  EXPECT_TRUE(drawnStates.back() & ODS_COMBOBOXEDIT);
  SetHandler(nullptr);
}

TEST_F(ComboBoxTest, BadInputFailsQuietly) {
  HWND hwnd = MakeCombo(CBS_DROPDOWNLIST);
  EXPECT_EQ(SendMessage(hwnd, CB_SETCURSEL, 10, 0), CB_ERR);
  EXPECT_EQ(SendMessage(hwnd, CB_GETLBTEXT, 10, 0), CB_ERR);
  EXPECT_EQ(SendMessage(hwnd, CB_GETEDITSEL, 0, 0), CB_ERR);  // no edit part
  EXPECT_EQ(SendMessage(hwnd, CB_LIMITTEXT, 5, 0), CB_ERR);
  EXPECT_EQ(SendMessage(hwnd, CB_SETITEMHEIGHT, 0, -4), CB_ERR);
  // A drop-down list has no free text: setting text selects the matching item or fails. "blue" is
  // item 2.
  EXPECT_EQ(SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("not there")), CB_ERR);
  EXPECT_EQ(SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("blue")), TRUE);
  EXPECT_EQ(SendMessage(hwnd, CB_GETCURSEL, 0, 0), 2);
  char small[3] = {};
  // Three bytes hold two characters and the terminating null.
  EXPECT_EQ(GetWindowText(hwnd, small, sizeof small), 2);
  EXPECT_STREQ(small, "bl");
  DestroyWindow(hwnd);
  // A message to a destroyed window returns 0, and the pop-up list must have gone with its combo.
  EXPECT_EQ(SendMessage(hwnd, CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(FindWindow("ComboLBox", nullptr), nullptr);
}

}  // namespace
