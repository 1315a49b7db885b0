// Every control kind in one window, saved as a picture for a person to look at.
#include "control_test_support.h"

namespace {

// Fills one parent window with buttons, statics, edits, a list box, combo boxes and a scroll bar,
// puts them into fixed states by messages and saves two pictures. The test checks only that the
// pictures were saved; how the controls look is left to a person. The queue is run until idle
// before each capture so that pending painting is in the picture. The first picture is of the
// parent, the second of the screen with one combo box dropped down.
class GalleryTest : public ControlTest {};

TEST_F(GalleryTest, EveryControlKindInOneWindow) {
  SetWindowPos(m_hwndParent, nullptr, 0, 0, 320, 240, SWP_NOZORDER);
  // The parent answers only its own background erase, with the dialog face colour; the 1 says the
  // background is done. Other messages get no answer from here.
  SetHandler([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (hwnd == m_hwndParent && message == WM_ERASEBKGND) {
      RECT rc;
      GetClientRect(hwnd, &rc);
      FillRect(reinterpret_cast<HDC>(wParam), &rc, GetSysColorBrush(COLOR_3DFACE));
      return 1;
    }
    return std::nullopt;
  });
  Make(WC_BUTTON, "Options", BS_GROUPBOX, 8, 4, 150, 112, 1);
  HWND hwndCheck = Make(WC_BUTTON, "&Check box", BS_AUTOCHECKBOX | WS_TABSTOP, 16, 22, 130, 18, 2);
  HWND hwnd3State = Make(WC_BUTTON, "Three state", BS_AUTO3STATE, 16, 42, 130, 18, 3);
  // WS_GROUP starts a new group, so this button and the next one exclude each other.
  HWND hwndRadio = Make(WC_BUTTON, "Radio one", BS_AUTORADIOBUTTON | WS_GROUP, 16, 62, 130, 18, 4);
  Make(WC_BUTTON, "Radio 2", BS_AUTORADIOBUTTON, 16, 82, 64, 18, 5);
  Make(WC_BUTTON, "Disabled", BS_AUTOCHECKBOX | WS_DISABLED, 84, 82, 70, 18, 6);
  Make(WC_BUTTON, "OK", BS_DEFPUSHBUTTON, 168, 8, 68, 24, 7);
  HWND hwndPush = Make(WC_BUTTON, "Cancel", BS_PUSHBUTTON, 244, 8, 68, 24, 8);
  Make(WC_STATIC, "&Name:", SS_LEFT, 168, 42, 40, 16, 9);
  HWND hwndEdit = Make(WC_EDIT, "Edit text", WS_TABSTOP | ES_AUTOHSCROLL, 210, 40, 102, 20, 10, WS_EX_CLIENTEDGE);
  HWND hwndMulti = Make(WC_EDIT, "Multi-line\r\nedit with\r\na scroll bar\r\nand more\r\nlines",
                        ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, 168, 66, 144, 50, 11, WS_EX_CLIENTEDGE);
  HWND hwndList = Make(WC_LISTBOX, "", LBS_NOTIFY | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 8, 124, 100, 80, 12,
                       WS_EX_CLIENTEDGE);
  for (const char* item : {"Apple", "Banana", "Cherry", "Damson", "Elder", "Fig", "Grape"})
    SendMessage(hwndList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  // The height of 100 takes in the dropped list. Closed, the box is much lower, so the next one
  // can start only 28 pixels down.
  HWND hwndCombo = Make(WC_COMBOBOX, "", CBS_DROPDOWN | CBS_HASSTRINGS, 116, 124, 110, 100, 13);
  HWND hwndComboList = Make(WC_COMBOBOX, "", CBS_DROPDOWNLIST | CBS_HASSTRINGS, 116, 152, 110, 100, 14);
  for (HWND hwnd : {hwndCombo, hwndComboList})
    for (const char* item : {"Red", "Green", "Blue"}) SendMessage(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  SendMessage(hwndCombo, CB_SETCURSEL, 0, 0);
  SendMessage(hwndComboList, CB_SETCURSEL, 1, 0);
  Make(WC_STATIC, "", SS_ETCHEDHORZ, 116, 184, 196, 2, 15);
  Make(WC_STATIC, "Centered static text", SS_CENTER, 116, 190, 196, 16, 16);
  Make(WC_STATIC, "", SS_GRAYFRAME, 234, 124, 78, 54, 17);
  Make(WC_STATIC, "", SS_BLACKRECT, 242, 132, 20, 20, 18);
  Make(WC_STATIC, "", SS_WHITERECT, 270, 132, 20, 20, 19);
  Make(WC_STATIC, "Disabled", SS_LEFT | WS_DISABLED, 242, 158, 64, 16, 20);
  HWND hwndPushLike = Make(WC_BUTTON, "Push-like", BS_AUTOCHECKBOX | BS_PUSHLIKE, 216, 211, 96, 22, 22);
  SendMessage(hwndPushLike, BM_SETCHECK, BST_CHECKED, 0);
  HWND hwndBar = Make(WC_SCROLLBAR, "", SBS_HORZ, 8, 214, 200, 16, 21);
  // With a range of 0 to 100 and a page of 20 the thumb can go up to 100 - 20 + 1 = 81, so 30 is a
  // valid place.
  SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 20, 30, 0};
  SendMessage(hwndBar, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&si));
  SendMessage(hwndCheck, BM_SETCHECK, BST_CHECKED, 0);
  SendMessage(hwnd3State, BM_SETCHECK, BST_INDETERMINATE, 0);
  SendMessage(hwndRadio, BM_SETCHECK, BST_CHECKED, 0);
  SendMessage(hwndList, LB_SETCURSEL, 2, 0);
  // Shows the button pressed without a click, so no command is triggered.
  SendMessage(hwndPush, BM_SETSTATE, TRUE, 0);
  // The focus comes first: an edit control without ES_NOHIDESEL shows its selection only while
  // focused. The range 0 to 4 marks "Edit".
  SetFocus(hwndEdit);
  SendMessage(hwndEdit, EM_SETSEL, 0, 4);
  SendMessage(hwndMulti, EM_SETSEL, 0, 0);
  PxRunUntilIdle();
  EXPECT_TRUE(PxTestSaveWindowPng(m_hwndParent, "controls_gallery.png"));
  // The dropped list can reach below the parent (152 + 100 is more than 240), so this picture is
  // taken of the screen.
  SendMessage(hwndComboList, CB_SHOWDROPDOWN, TRUE, 0);
  PxRunUntilIdle();
  EXPECT_TRUE(PxTestSaveScreenPng(nullptr, "controls_gallery_dropped.png"));
  SetHandler(nullptr);
}

}  // namespace
