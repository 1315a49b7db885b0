// The "ComboBox" class. The edit part (CBS_DROPDOWN, CBS_SIMPLE) is the combo's first child;
// the drop-down list is a "ComboLBox" pop-up owned by the combo's top-level window. The
// combo's parent gets every notification and the WM_CTLCOLOR* of both parts.
//
// Drop-down list:
//   closed   F4, Alt+Down, a press on the button (anywhere on a CBS_DROPDOWNLIST face): open
//            (CBN_DROPDOWN first); Up/Down change the selection at once (CBN_SELCHANGE)
//   open     a release on an item, Enter: accept (CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE
//            when it changed); Escape, F4, a press outside the list, losing the focus:
//            cancel (CBN_SELENDCANCEL, CBN_CLOSEUP), the selection goes back
#include <algorithm>

#include "platform/controls/combo_box.h"
#include "platform/controls/edit.h"
#include "platform/controls/internal/combo_list.h"
#include "platform/controls/internal/control_support.h"
#include "platform/controls/list_box.h"

namespace px::controls {
namespace {

// Builds a combo box from a face it paints itself, an optional edit child and a list window that
// holds the items and the selection. Most CB_* messages are passed to the list as their LB_*
// twins, and notifications of both parts come back through WM_COMMAND to be turned into CBN_*
// codes for the parent. Open and Close frame the time the list is dropped and remember the
// selection so that a cancel can restore it. Calls that send messages may destroy the combo, so
// the state is usually fetched again after them.
constexpr int kBorder = 2;

struct ComboState {
  // Null for CBS_DROPDOWNLIST; much of the code tests this handle to choose between typed text and
  // the selected item.
  HWND hwndEdit = nullptr;
  // A pop-up for the drop-down kinds, a child for CBS_SIMPLE. Null before creation and again after
  // WM_DESTROY.
  HWND hwndList = nullptr;
  bool bDropped = false;
  int droppedHeight = 0;  // the height given at creation: face and list together
  int droppedWidth = 0;   // 0: the combo's width
  int faceHeight = 0;     // 0: from the font
  HFONT hFont = nullptr;
  bool bFocus = false;
  // A counter rather than a flag, so that nested changes stay covered until the outermost one
  // ends.
  int programChange = 0;  // > 0 while the combo itself changes the edit's text
  // Selection index when the list opened: Close goes back to it on cancel and compares with it on
  // accept.
  LRESULT selectionAtDrop = CB_ERR;
  // Makes a plain Down key open the closed list instead of moving the selection.
  bool bExtendedUI = false;
  DWORD dwListScrollBars = 0;  // WS_VSCROLL / WS_HSCROLL given to the combo: the list's
};

// The kinds are the numbers 1 to 3 in the two lowest style bits, so they are compared and not
// tested as flags.
UINT KindOf(HWND hwnd) { return StyleOf(hwnd) & 3; }
bool HasEdit(HWND hwnd) { return KindOf(hwnd) == CBS_DROPDOWN || KindOf(hwnd) == CBS_SIMPLE; }
bool HasDropDown(HWND hwnd) { return KindOf(hwnd) != CBS_SIMPLE; }

// Without a list the answer is CB_ERR (-1), the same value as LB_ERR, so callers need only one
// test for a negative result.
LRESULT ToList(ComboState* pState, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return pState->hwndList ? SendMessage(pState->hwndList, message, wParam, lParam) : CB_ERR;
}

// Total height of the face with its borders. A height set by the program or the owner wins;
// otherwise a font line of 16 gives 16 + 2 * 2 + 2 = 22.
int FaceHeight(HWND hwnd, ComboState* pState) {
  if (pState->faceHeight > 0) return pState->faceHeight;
  HDC hdc = GetDC(hwnd);
  HGDIOBJ hOld = SelectObject(hdc, FontOrDefault(pState->hFont));
  int cy = FontLineHeight(hdc) + 2 * kBorder + 2;
  // The old font goes back in before the device context is released.
  SelectObject(hdc, hOld);
  ReleaseDC(hwnd, hdc);
  return cy;
}

RECT ButtonRect(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  InflateRect(&rc, -kBorder, -kBorder);
  // The button is as wide as a vertical scroll bar, but no wider than the room inside the border:
  // with a client width of 100 and a bar of 16 it covers 82 to 98.
  rc.left = std::max(rc.left, rc.right - GetSystemMetrics(SM_CXVSCROLL));
  return rc;
}

// The area for the edit part or the painted item: inside the border, left of the button and, for
// CBS_SIMPLE, only as high as the face, as the list lies below.
RECT TextRect(HWND hwnd, ComboState* pState) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  InflateRect(&rc, -kBorder, -kBorder);
  if (HasDropDown(hwnd)) rc.right = ButtonRect(hwnd).left;
  if (KindOf(hwnd) == CBS_SIMPLE) rc.bottom = rc.top + FaceHeight(hwnd, pState) - 2 * kBorder;
  return rc;
}

void Layout(HWND hwnd, ComboState* pState) {
  RECT rcText = TextRect(hwnd, pState);
  if (pState->hwndEdit)
    SetWindowPos(pState->hwndEdit, nullptr, rcText.left, rcText.top, rcText.right - rcText.left, rcText.bottom - rcText.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  // Only the list of CBS_SIMPLE is placed here, in the room below the face and never with a
  // negative height. The pop-up list gets its place in Open.
  if (KindOf(hwnd) == CBS_SIMPLE && pState->hwndList) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    int top = FaceHeight(hwnd, pState);
    SetWindowPos(pState->hwndList, nullptr, 0, top, rc.right, std::max(0, static_cast<int>(rc.bottom) - top), SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// The edit shows the selected item; the change is the program's, not the user's.
void ShowSelectionText(HWND hwnd, ComboState* pState) {
  LRESULT sel = ToList(pState, LB_GETCURSEL);
  // Without an edit part the face shows the selection itself, and the repaint reads it from the
  // list.
  if (!pState->hwndEdit) {
    InvalidateRect(hwnd, nullptr, FALSE);
    return;
  }
  std::string text;
  if (sel >= 0) {
    LRESULT len = ToList(pState, LB_GETTEXTLEN, static_cast<WPARAM>(sel));
    if (len >= 0) {
      // One byte more for the terminator that LB_GETTEXT writes, cut off again afterwards. With no
      // selection the text stays empty and so clears the edit.
      text.resize(static_cast<size_t>(len) + 1);
      ToList(pState, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text.data()));
      text.resize(static_cast<size_t>(len));
    }
  }
  // While the count is above zero, EditNotification holds back CBN_EDITCHANGE and CBN_EDITUPDATE.
  ++pState->programChange;
  SetWindowText(pState->hwndEdit, text.c_str());
  if ((pState = StateOf<ComboState>(hwnd))) {
    --pState->programChange;
    // Selects the whole text, so that the next typed character replaces it.
    SendMessage(pState->hwndEdit, EM_SETSEL, 0, -1);
  }
}

// Rectangle of face and list together in screen coordinates. A combo with its top at 100, a face
// of 22 and a dropped height of 200 reaches down to 300; the height is at least that of the
// window.
RECT DroppedRectScreen(HWND hwnd, ComboState* pState) {
  RECT rcWindow;
  GetWindowRect(hwnd, &rcWindow);
  int cx = pState->droppedWidth > 0 ? pState->droppedWidth : rcWindow.right - rcWindow.left;
  int cy = std::max(pState->droppedHeight, static_cast<int>(rcWindow.bottom - rcWindow.top));
  return RECT{rcWindow.left, rcWindow.top, rcWindow.left + cx, rcWindow.top + cy};
}

void Close(HWND hwnd, ComboState* pState, bool bAccept);

void Open(HWND hwnd, ComboState* pState) {
  if (pState->bDropped || !HasDropDown(hwnd) || !pState->hwndList) return;
  // Sent before anything is measured, so the parent can still fill the list in its handler.
  if (!SendCommand(hwnd, NotifyTarget(hwnd), CBN_DROPDOWN) || !(pState = StateOf<ComboState>(hwnd))) return;
  // The focus must be in place before the list counts as dropped, because losing it closes the
  // list. A combo with an edit part passes the focus on to it.
  if (GetFocus() != hwnd && GetFocus() != pState->hwndEdit) SetFocus(hwnd);
  if (!(pState = StateOf<ComboState>(hwnd))) return;
  RECT rcWindow, rcDropped = DroppedRectScreen(hwnd, pState);
  GetWindowRect(hwnd, &rcWindow);
  // The list gets what the face leaves of the dropped height, 200 - 22 = 178, but at least one
  // item plus 2, or 16 when the list gives no item height.
  int cyList = std::max(static_cast<int>(rcDropped.bottom - rcWindow.bottom), ToList(pState, LB_GETITEMHEIGHT) > 0 ? static_cast<int>(ToList(pState, LB_GETITEMHEIGHT)) + 2 : 16);
  int y = rcWindow.bottom;
  // Flips the list above the face if it would leave the bottom of the screen and fits above. On a
  // screen 768 high, a face from 678 to 700 with a list of 178 would reach 878, so the list goes
  // to 500. If it fits neither way it stays below.
  if (y + cyList > GetSystemMetrics(SM_CYSCREEN) && rcWindow.top - cyList >= 0) y = rcWindow.top - cyList;
  // Taken after CBN_DROPDOWN, so that a selection made in that handler counts as the starting
  // point.
  pState->selectionAtDrop = ToList(pState, LB_GETCURSEL);
  pState->bDropped = true;
  SetWindowPos(pState->hwndList, HWND_TOP, rcDropped.left, y, rcDropped.right - rcDropped.left, cyList,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  SetComboListDropped(pState->hwndList, true);
  // With the capture the list also receives mouse input from outside its own rectangle.
  SetCapture(pState->hwndList);
  InvalidateRect(hwnd, nullptr, FALSE);
}

void Close(HWND hwnd, ComboState* pState, bool bAccept) {
  if (!pState->bDropped) return;
  // Cleared first, because the steps below send messages that can lead back here; the nested call
  // then returns at once.
  pState->bDropped = false;
  SetComboListDropped(pState->hwndList, false);
  // Another window may have taken the capture meanwhile and must keep it.
  if (GetCapture() == pState->hwndList) ReleaseCapture();
  ShowWindow(pState->hwndList, SW_HIDE);
  InvalidateRect(hwnd, nullptr, FALSE);
  LRESULT selNow = ToList(pState, LB_GETCURSEL);
  // On cancel the selection from before the drop returns, and with it the text. Index -1 stands
  // for no selection.
  if (!bAccept && selNow != pState->selectionAtDrop) {
    ToList(pState, LB_SETCURSEL, static_cast<WPARAM>(pState->selectionAtDrop));
    ShowSelectionText(hwnd, pState);
    if (!(pState = StateOf<ComboState>(hwnd))) return;
  }
  HWND hwndTarget = NotifyTarget(hwnd);
  if (bAccept) {
    // With an edit part and an unchanged selection the text is left alone, so something the user
    // typed is not overwritten.
    if (selNow != pState->selectionAtDrop || !pState->hwndEdit) ShowSelectionText(hwnd, pState);
    if (!SendCommand(hwnd, hwndTarget, CBN_SELENDOK) || !SendCommand(hwnd, hwndTarget, CBN_CLOSEUP)) return;
    // Moves made while the list is open are not reported one by one, so the result is announced
    // here: from item 2 to item 5 sends CBN_SELCHANGE, away and back to item 2 does not.
    if (selNow != pState->selectionAtDrop) SendCommand(hwnd, hwndTarget, CBN_SELCHANGE);
  } else {
    if (SendCommand(hwnd, hwndTarget, CBN_SELENDCANCEL)) SendCommand(hwnd, hwndTarget, CBN_CLOSEUP);
  }
}

// Up/Down and Page keys move the list's selection; with the list closed the list's
// LBN_SELCHANGE becomes CBN_SELCHANGE (see WM_COMMAND), with it open only the text follows.
void StepSelection(HWND hwnd, ComboState* pState, WPARAM vk) {
  LRESULT before = ToList(pState, LB_GETCURSEL);
  // The list does the moving and so applies its own limits and page size.
  ToList(pState, WM_KEYDOWN, vk);
  if (!(pState = StateOf<ComboState>(hwnd))) return;
  if (pState->bDropped && ToList(pState, LB_GETCURSEL) != before) ShowSelectionText(hwnd, pState);
}

void OnKeyDown(HWND hwnd, ComboState* pState, WPARAM vk, bool bAlt) {
  // F4 and Alt with Up or Down work both ways, opening a closed list and closing an open one; the
  // extended Down key only opens.
  bool bToggle = vk == VK_F4 || (bAlt && (vk == VK_UP || vk == VK_DOWN)) || (pState->bExtendedUI && vk == VK_DOWN && !pState->bDropped);
  if (bToggle) {
    // Closing with these keys accepts the current item, as Enter does.
    if (pState->bDropped) Close(hwnd, pState, true);
    else Open(hwnd, pState);
    return;
  }
  if (pState->bDropped && (vk == VK_RETURN || vk == VK_ESCAPE)) {
    Close(hwnd, pState, vk == VK_RETURN);
    return;
  }
  // Home and End go to the list only when there is no edit part, where they would otherwise move
  // the caret.
  if (vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT ||
      (!HasEdit(hwnd) && (vk == VK_HOME || vk == VK_END)))
    StepSelection(hwnd, pState, vk);
}

void PaintFace(HWND hwnd, ComboState* pState, HDC hdc) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  SelectObject(hdc, FontOrDefault(pState->hFont));
  bool bEnabled = IsWindowEnabled(hwnd) != FALSE;
  HBRUSH hbr = AskCtlColor(hwnd, NotifyTarget(hwnd), bEnabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC, hdc);
  // The parent's colour handler may have destroyed the combo.
  if (!StillAlive(hwnd, pState)) return;
  // The list child of CBS_SIMPLE covers the rest of the client area, so only the face is painted.
  if (KindOf(hwnd) == CBS_SIMPLE) rc.bottom = FaceHeight(hwnd, pState);
  RECT rcInner = rc;
  InflateRect(&rcInner, -kBorder, -kBorder);
  FillWithBrush(hdc, rcInner, hbr);
  DrawEdge(hdc, &rc, EDGE_SUNKEN, BF_RECT);
  if (HasDropDown(hwnd)) {
    RECT rcButton = ButtonRect(hwnd);
    FillRect(hdc, &rcButton, GetSysColorBrush(COLOR_3DFACE));
    DrawEdge(hdc, &rcButton, pState->bDropped ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    // The arrow shifts by one pixel each way with the sunken button.
    int cx = (rcButton.left + rcButton.right) / 2 + (pState->bDropped ? 1 : 0);
    int cy = (rcButton.top + rcButton.bottom) / 2 + (pState->bDropped ? 1 : 0);
    POINT arrow[3] = {{cx - 3, cy - 1}, {cx + 4, cy - 1}, {cx, cy + 3}};
    int nSaved = SaveDC(hdc);
    SelectObject(hdc, GetSysColorBrush(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    SelectObject(hdc, GetStockObject(NULL_PEN));
    Polygon(hdc, arrow, 3);
    RestoreDC(hdc, nSaved);
  }
  // The other kinds have an edit child that shows the text itself.
  if (KindOf(hwnd) != CBS_DROPDOWNLIST) return;
  RECT rcText = TextRect(hwnd, pState);
  LRESULT sel = ToList(pState, LB_GETCURSEL);
  // While the list is open the highlight belongs to the item in the list, not to the face.
  bool bHighlight = pState->bFocus && !pState->bDropped;
  if (StyleOf(hwnd) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_COMBOBOX;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    // Without a selection this becomes the largest UINT, the usual -1 for no item, and itemData
    // stays 0.
    dis.itemID = static_cast<UINT>(sel);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = ODS_COMBOBOXEDIT | (bHighlight ? ODS_SELECTED | ODS_FOCUS : 0) | (bEnabled ? 0 : ODS_DISABLED);
    dis.hwndItem = hwnd;
    dis.hDC = hdc;
    dis.rcItem = rcText;
    dis.itemData = sel >= 0 ? static_cast<ULONG_PTR>(ToList(pState, LB_GETITEMDATA, static_cast<WPARAM>(sel))) : 0;
    // The owner draws the whole item area, highlight included, so nothing more is painted here
    // afterwards.
    if (HWND hwndTarget = NotifyTarget(hwnd)) SendMessage(hwndTarget, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    return;
  }
  std::string text;
  if (sel >= 0) {
    LRESULT len = ToList(pState, LB_GETTEXTLEN, static_cast<WPARAM>(sel));
    if (len > 0) {
      text.resize(static_cast<size_t>(len) + 1);
      ToList(pState, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text.data()));
      text.resize(static_cast<size_t>(len));
    }
  }
  int nSaved = SaveDC(hdc);
  if (bHighlight) {
    FillRect(hdc, &rcText, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetBkColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  RECT rcLabel = rcText;
  rcLabel.left += 2;
  DrawControlText(hdc, text.c_str(), rcLabel, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, bEnabled);
  RestoreDC(hdc, nSaved);
  if (bHighlight) DrawFocusRect(hdc, &rcText);
}

// An owner-drawn combo asks its parent how high its face is: WM_MEASUREITEM with itemID -1.
void MeasureFace(HWND hwnd, ComboState* pState) {
  MEASUREITEMSTRUCT mis = {};
  mis.CtlType = ODT_COMBOBOX;
  mis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  mis.itemID = static_cast<UINT>(-1);
  RECT rc;
  GetClientRect(hwnd, &rc);
  mis.itemWidth = static_cast<UINT>(rc.right);
  // Offers the height from the font without the borders as the default, which stands if the owner
  // leaves the field alone.
  mis.itemHeight = static_cast<UINT>(FaceHeight(hwnd, pState) - 2 * kBorder);
  if (HWND hwndTarget = NotifyTarget(hwnd)) SendMessage(hwndTarget, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  // Only answers from 1 to 255 are taken. The borders are added on storing: 20 becomes a face of
  // 24.
  if ((pState = StateOf<ComboState>(hwnd)) && mis.itemHeight > 0 && mis.itemHeight < 256)
    pState->faceHeight = static_cast<int>(mis.itemHeight) + 2 * kBorder;
}

void Create(HWND hwnd, ComboState* pState, const CREATESTRUCT* pcs) {
  DWORD dwStyle = StyleOf(hwnd);
  // Has to be kept now, because the window of a drop-down kind is cut down to its face at the end
  // of this method.
  pState->droppedHeight = pcs ? pcs->cy : 0;
  HINSTANCE hInstance = pcs ? pcs->hInstance : nullptr;
  if (HasEdit(hwnd)) {
    DWORD dwEditStyle = WS_CHILD | WS_VISIBLE | ES_LEFT;
    if (dwStyle & CBS_AUTOHSCROLL) dwEditStyle |= ES_AUTOHSCROLL;
    if (dwStyle & CBS_UPPERCASE) dwEditStyle |= ES_UPPERCASE;
    if (dwStyle & CBS_LOWERCASE) dwEditStyle |= ES_LOWERCASE;
    // Created without a size; Layout gives it one as soon as the face height is known.
    pState->hwndEdit = CreateWindowEx(0, WC_EDIT, "", dwEditStyle, 0, 0, 0, 0, hwnd,
                                      reinterpret_cast<HMENU>(static_cast<intptr_t>(PX_COMBO_EDIT_ID)), hInstance, nullptr);
    if (!(pState = StateOf<ComboState>(hwnd))) return;
  }
  // LBS_NOTIFY makes the list report selection changes, which WM_COMMAND depends on.
  // LBS_NOINTEGRALHEIGHT keeps the list at the exact height it is given.
  DWORD dwListStyle = pState->dwListScrollBars | LBS_NOTIFY | LBS_COMBOBOX | LBS_NOINTEGRALHEIGHT;
  if (dwStyle & CBS_SORT) dwListStyle |= LBS_SORT;
  if (dwStyle & CBS_HASSTRINGS) dwListStyle |= LBS_HASSTRINGS;
  if (dwStyle & CBS_OWNERDRAWFIXED) dwListStyle |= LBS_OWNERDRAWFIXED;
  if (dwStyle & CBS_OWNERDRAWVARIABLE) dwListStyle |= LBS_OWNERDRAWVARIABLE;
  if (dwStyle & CBS_DISABLENOSCROLL) dwListStyle |= LBS_DISABLENOSCROLL;
  // The pop-up can reach beyond the combo and its parent, which a child window could not. Both
  // kinds get the combo's handle as creation parameter.
  if (HasDropDown(hwnd))
    pState->hwndList = CreateWindowEx(WS_EX_TOOLWINDOW, PX_WC_COMBOLBOX, "", WS_POPUP | WS_BORDER | dwListStyle, 0, 0,
                                      pcs ? pcs->cx : 0, 0, hwnd, nullptr, hInstance, hwnd);
  else
    pState->hwndList = CreateWindowEx(WS_EX_CLIENTEDGE, PX_WC_COMBOLBOX, "", WS_CHILD | WS_VISIBLE | dwListStyle, 0, 0, 0, 0,
                                      hwnd, nullptr, hInstance, hwnd);
  if (!(pState = StateOf<ComboState>(hwnd))) return;
  if (dwStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) MeasureFace(hwnd, pState);
  if (!(pState = StateOf<ComboState>(hwnd))) return;
  // Shrinks the window to its face; the list's share of the height lives on in droppedHeight.
  if (HasDropDown(hwnd)) {
    RECT rcWindow;
    GetWindowRect(hwnd, &rcWindow);
    SetWindowPos(hwnd, nullptr, 0, 0, rcWindow.right - rcWindow.left, FaceHeight(hwnd, pState),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Needed even after the resize above, since CBS_SIMPLE skips it and an unchanged size would not
  // bring a WM_SIZE.
  if ((pState = StateOf<ComboState>(hwnd))) Layout(hwnd, pState);
}

// Serves WM_GETTEXT and WM_GETTEXTLENGTH for a combo without an edit part. Without a selection the
// buffer gets an empty string and the length is 0.
LRESULT TextOfSelection(ComboState* pState, WPARAM cchMax, LPARAM lParam, bool bLengthOnly) {
  LRESULT sel = ToList(pState, LB_GETCURSEL);
  if (sel < 0) {
    if (!bLengthOnly && lParam && cchMax > 0) *reinterpret_cast<char*>(lParam) = '\0';
    return 0;
  }
  LRESULT len = ToList(pState, LB_GETTEXTLEN, static_cast<WPARAM>(sel));
  if (len < 0) return 0;
  if (bLengthOnly) return len;
  if (!lParam || cchMax == 0) return 0;
  // LB_GETTEXT knows no buffer size, so the full text goes into a string of its own before it is
  // cut to the caller's size.
  std::string text(static_cast<size_t>(len) + 1, '\0');
  ToList(pState, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text.data()));
  // Leaves room for the terminator, then steps back so that no UTF-8 character is split. For the
  // three bytes of "aé" and a buffer of 3, n starts at 2, falls on a continuation byte and becomes
  // 1, which gives "a".
  size_t n = std::min<size_t>(static_cast<size_t>(len), cchMax - 1);
  while (n > 0 && n < static_cast<size_t>(len) && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::copy_n(text.data(), n, reinterpret_cast<char*>(lParam));
  reinterpret_cast<char*>(lParam)[n] = '\0';
  return static_cast<LRESULT>(n);
}

// Notifications of the edit part become the combo's own.
void EditNotification(HWND hwnd, ComboState* pState, UINT code) {
  HWND hwndTarget = NotifyTarget(hwnd);
  switch (code) {
    case EN_CHANGE:
      if (pState->programChange == 0) SendCommand(hwnd, hwndTarget, CBN_EDITCHANGE);
      break;
    case EN_UPDATE:
      if (pState->programChange == 0) SendCommand(hwnd, hwndTarget, CBN_EDITUPDATE);
      break;
    case EN_SETFOCUS:
      // Combo and edit count as one for the focus, so the parent hears of it only on the way in
      // from outside.
      if (!pState->bFocus) {
        pState->bFocus = true;
        SendMessage(pState->hwndEdit, EM_SETSEL, 0, -1);
        SendCommand(hwnd, hwndTarget, CBN_SETFOCUS);
      }
      break;
    case EN_KILLFOCUS: {
      HWND hwndFocus = GetFocus();
      // A move to the combo itself or to its list is not a loss of focus.
      if (hwndFocus == hwnd || hwndFocus == pState->hwndList) break;
      // The list closes first, so the parent gets the cancel notifications before CBN_KILLFOCUS.
      Close(hwnd, pState, false);
      if (!(pState = StateOf<ComboState>(hwnd))) break;
      pState->bFocus = false;
      SendCommand(hwnd, hwndTarget, CBN_KILLFOCUS);
      break;
    }
    default: break;
  }
}

}  // namespace

// Lets the list end its drop-down with an accept or a cancel. Does nothing if the combo has no
// state any more or is already closed.
void ComboListFinished(HWND hwndCombo, bool bAccept) {
  if (ComboState* pState = StateOf<ComboState>(hwndCombo)) Close(hwndCombo, pState, bAccept);
}

}  // namespace px::controls

using namespace px::controls;

LRESULT CALLBACK PxComboBoxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ComboState* pState = StateForMessage<ComboState>(hwnd, message);
  if (!pState) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_NCCREATE: {
      // The scroll bars asked for belong to the list, not to the combo's own frame.
      DWORD dwStyle = StyleOf(hwnd);
      // Noted before WM_CREATE, where Create hands these bits to the list.
      pState->dwListScrollBars = dwStyle & (WS_VSCROLL | WS_HSCROLL);
      if (pState->dwListScrollBars)
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(dwStyle & ~static_cast<DWORD>(WS_VSCROLL | WS_HSCROLL)));
      return DefWindowProc(hwnd, message, wParam, lParam);
    }
    case WM_CREATE: Create(hwnd, pState, reinterpret_cast<const CREATESTRUCT*>(lParam)); return 0;
    case WM_DESTROY:
      // The pop-up is no child and has to be destroyed by hand; the list of CBS_SIMPLE goes with
      // its parent.
      if (pState->hwndList && HasDropDown(hwnd)) DestroyWindow(pState->hwndList);
      // From here on ToList answers CB_ERR instead of sending to a window that is gone.
      if ((pState = StateOf<ComboState>(hwnd))) pState->hwndList = nullptr;
      return 0;
    case WM_NCDESTROY:
      DeleteState<ComboState>(hwnd);
      return DefWindowProc(hwnd, message, wParam, lParam);
    // Keeps the dialog manager from using the arrow keys to move between controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      PaintDC dc(hwnd, message, wParam);
      if (dc.hdc()) PaintFace(hwnd, pState, dc.hdc());
      return 0;
    }
    case WM_SIZE: Layout(hwnd, pState); return 0;
    case WM_ENABLE:
      if (pState->hwndEdit) EnableWindow(pState->hwndEdit, wParam != 0);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_SETFONT:
      pState->hFont = reinterpret_cast<HFONT>(wParam);
      if (pState->hwndEdit) SendMessage(pState->hwndEdit, WM_SETFONT, wParam, lParam);
      // The list needs the font too, as its item height can depend on it.
      ToList(pState, WM_SETFONT, wParam, lParam);
      if (!(pState = StateOf<ComboState>(hwnd))) return 0;
      // A new font can change the face height, so the window is fitted again; a height that was
      // set explicitly stays as it is.
      if (HasDropDown(hwnd)) {
        RECT rcWindow;
        GetWindowRect(hwnd, &rcWindow);
        SetWindowPos(hwnd, nullptr, 0, 0, rcWindow.right - rcWindow.left, FaceHeight(hwnd, pState),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      if ((pState = StateOf<ComboState>(hwnd)) && LOWORD(lParam)) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(pState->hFont);
    case WM_SETFOCUS:
      // The edit part takes over the focus, and its EN_SETFOCUS then leads to CBN_SETFOCUS.
      if (pState->hwndEdit) {
        SetFocus(pState->hwndEdit);
        return 0;
      }
      if (!pState->bFocus) {
        pState->bFocus = true;
        InvalidateRect(hwnd, nullptr, FALSE);
        SendCommand(hwnd, NotifyTarget(hwnd), CBN_SETFOCUS);
      }
      return 0;
    case WM_KILLFOCUS: {
      HWND hwndNew = reinterpret_cast<HWND>(wParam);
      // With an edit part the loss is handled by EN_KILLFOCUS, and a move to the own list is none.
      if (pState->hwndEdit || hwndNew == pState->hwndList) return 0;
      Close(hwnd, pState, false);
      if (!(pState = StateOf<ComboState>(hwnd))) return 0;
      pState->bFocus = false;
      InvalidateRect(hwnd, nullptr, FALSE);
      SendCommand(hwnd, NotifyTarget(hwnd), CBN_KILLFOCUS);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      HWND hwndFocusTarget = pState->hwndEdit ? pState->hwndEdit : hwnd;
      if (GetFocus() != hwndFocusTarget) SetFocus(hwndFocusTarget);
      if (!(pState = StateOf<ComboState>(hwnd))) return 0;
      RECT rcButton = ButtonRect(hwnd);
      // CBS_DROPDOWNLIST reacts on its whole face, the other kinds only on the button. A press
      // while the list is open closes it with the current item accepted.
      if (KindOf(hwnd) == CBS_DROPDOWNLIST || PtInRect(&rcButton, PointOf(lParam))) {
        if (pState->bDropped) Close(hwnd, pState, true);
        else Open(hwnd, pState);
      }
      return 0;
    }
    case WM_KEYDOWN: OnKeyDown(hwnd, pState, wParam, false); return 0;
    case WM_SYSKEYDOWN:
      // Other Alt combinations must reach DefWindowProc, which handles system keys such as Alt+F4.
      if (wParam == VK_UP || wParam == VK_DOWN) {
        OnKeyDown(hwnd, pState, wParam, true);
        return 0;
      }
      break;
    case WM_CHAR:
      // Without an edit part a typed character is passed to the list to pick an item; codes below
      // 0x20, such as Enter and Escape, are left out.
      if (!pState->hwndEdit && wParam >= 0x20) {
        LRESULT before = ToList(pState, LB_GETCURSEL);
        ToList(pState, WM_CHAR, wParam);
        if ((pState = StateOf<ComboState>(hwnd)) && ToList(pState, LB_GETCURSEL) != before) {
          InvalidateRect(hwnd, nullptr, FALSE);
          if (!pState->bDropped) SendCommand(hwnd, NotifyTarget(hwnd), CBN_SELCHANGE);
        }
      }
      return 0;
    case WM_COMMAND: {
      HWND hwndFrom = reinterpret_cast<HWND>(lParam);
      if (hwndFrom && hwndFrom == pState->hwndEdit) EditNotification(hwnd, pState, HIWORD(wParam));
      else if (hwndFrom && hwndFrom == pState->hwndList && HIWORD(wParam) == LBN_SELCHANGE && !pState->bDropped) {
        // Reached only with the list closed. The text is updated before the parent is told, so its
        // handler reads the new one.
        ShowSelectionText(hwnd, pState);
        if ((pState = StateOf<ComboState>(hwnd))) SendCommand(hwnd, NotifyTarget(hwnd), CBN_SELCHANGE);
      } else if (hwndFrom && hwndFrom == pState->hwndList && HIWORD(wParam) == LBN_DBLCLK) {
        SendCommand(hwnd, NotifyTarget(hwnd), CBN_DBLCLK);
      }
      return 0;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORSCROLLBAR:
      // Passed on unchanged, so lParam still names the part that asks and the parent can colour
      // the parts separately.
      if (HWND hwndTarget = NotifyTarget(hwnd)) return SendMessage(hwndTarget, message, wParam, lParam);
      break;
    case WM_SETTEXT:
      if (pState->hwndEdit) {
        ++pState->programChange;
        LRESULT result = SendMessage(pState->hwndEdit, WM_SETTEXT, wParam, lParam);
        if ((pState = StateOf<ComboState>(hwnd))) --pState->programChange;
        return result;
      } else {
        // Without an edit part, setting the text means selecting the item that matches it fully,
        // searched from the start of the list. No match gives CB_ERR and keeps the selection.
        LRESULT found = lParam ? ToList(pState, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam) : CB_ERR;
        if (found < 0) return CB_ERR;
        ToList(pState, LB_SETCURSEL, static_cast<WPARAM>(found));
        InvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
      }
    case WM_GETTEXT:
      if (pState->hwndEdit) return SendMessage(pState->hwndEdit, WM_GETTEXT, wParam, lParam);
      return TextOfSelection(pState, wParam, lParam, false);
    case WM_GETTEXTLENGTH:
      if (pState->hwndEdit) return SendMessage(pState->hwndEdit, WM_GETTEXTLENGTH, 0, 0);
      return TextOfSelection(pState, 0, 0, true);
    case CB_ADDSTRING: return ToList(pState, LB_ADDSTRING, wParam, lParam);
    case CB_INSERTSTRING: return ToList(pState, LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING: return ToList(pState, LB_DELETESTRING, wParam, lParam);
    case CB_RESETCONTENT:
      ToList(pState, LB_RESETCONTENT);
      // The selection went with the items, so this also empties the edit part.
      if ((pState = StateOf<ComboState>(hwnd))) ShowSelectionText(hwnd, pState);
      return CB_OKAY;
    case CB_GETCOUNT: return ToList(pState, LB_GETCOUNT);
    case CB_GETCURSEL: return ToList(pState, LB_GETCURSEL);
    case CB_SETCURSEL: {
      LRESULT result = ToList(pState, LB_SETCURSEL, wParam);
      // Done whatever the result, so that clearing the selection with -1 clears the shown text as
      // well.
      if ((pState = StateOf<ComboState>(hwnd))) ShowSelectionText(hwnd, pState);
      return result;
    }
    case CB_SELECTSTRING: {
      LRESULT result = ToList(pState, LB_SELECTSTRING, wParam, lParam);
      // Only on a match; a failed search leaves the text in the edit part as it was.
      if (result >= 0 && (pState = StateOf<ComboState>(hwnd))) ShowSelectionText(hwnd, pState);
      return result;
    }
    case CB_GETLBTEXT: return ToList(pState, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return ToList(pState, LB_GETTEXTLEN, wParam, lParam);
    case CB_GETITEMDATA: return ToList(pState, LB_GETITEMDATA, wParam, lParam);
    case CB_SETITEMDATA: return ToList(pState, LB_SETITEMDATA, wParam, lParam);
    case CB_FINDSTRING: return ToList(pState, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT: return ToList(pState, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_GETTOPINDEX: return ToList(pState, LB_GETTOPINDEX);
    case CB_SETTOPINDEX: return ToList(pState, LB_SETTOPINDEX, wParam);
    case CB_DIR: return ToList(pState, LB_DIR, wParam, lParam);
    case CB_SHOWDROPDOWN:
      if (wParam) Open(hwnd, pState);
      else Close(hwnd, pState, false);
      return TRUE;
    case CB_GETDROPPEDSTATE: return pState->bDropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT:
      if (!lParam) return CB_ERR;
      *reinterpret_cast<RECT*>(lParam) = DroppedRectScreen(hwnd, pState);
      return CB_OKAY;
    case CB_SETDROPPEDWIDTH: {
      // The cast to int brings back the sign of a negative width, which is then refused. A width
      // of 0 returns to the combo's own.
      long cx = static_cast<long>(static_cast<int>(wParam));
      if (cx < 0) return CB_ERR;
      pState->droppedWidth = static_cast<int>(cx);
      RECT rc = DroppedRectScreen(hwnd, pState);
      return rc.right - rc.left;
    }
    case CB_GETDROPPEDWIDTH: {
      RECT rc = DroppedRectScreen(hwnd, pState);
      return rc.right - rc.left;
    }
    case CB_SETITEMHEIGHT: {
      long index = static_cast<long>(static_cast<int>(wParam));
      int cy = static_cast<int>(lParam);
      if (cy <= 0 || cy > 255) return CB_ERR;
      // Index -1 means the face. The height is given without borders, so 20 is stored as 24, and
      // CB_GETITEMHEIGHT takes the 4 off again.
      if (index == -1) {
        pState->faceHeight = cy + 2 * kBorder;
        if (HasDropDown(hwnd)) {
          RECT rcWindow;
          GetWindowRect(hwnd, &rcWindow);
          SetWindowPos(hwnd, nullptr, 0, 0, rcWindow.right - rcWindow.left, pState->faceHeight,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return CB_OKAY;
      }
      // Other negative indexes are treated as item 0.
      return ToList(pState, LB_SETITEMHEIGHT, static_cast<WPARAM>(std::max(index, 0L)), MAKELPARAM(cy, 0));
    }
    case CB_GETITEMHEIGHT: {
      long index = static_cast<long>(static_cast<int>(wParam));
      if (index == -1) return FaceHeight(hwnd, pState) - 2 * kBorder;
      return ToList(pState, LB_GETITEMHEIGHT, static_cast<WPARAM>(std::max(index, 0L)));
    }
    case CB_LIMITTEXT:
      if (!pState->hwndEdit) return CB_ERR;
      SendMessage(pState->hwndEdit, EM_LIMITTEXT, wParam, 0);
      return TRUE;
    case CB_GETEDITSEL:
      if (!pState->hwndEdit) return CB_ERR;
      return SendMessage(pState->hwndEdit, EM_GETSEL, wParam, lParam);
    case CB_SETEDITSEL: {
      if (!pState->hwndEdit) return CB_ERR;
      // Both halves are read as signed, so a high word of 0xFFFF becomes -1 and selects to the end
      // of the text.
      int start = static_cast<short>(LOWORD(lParam)), end = static_cast<short>(HIWORD(lParam));
      SendMessage(pState->hwndEdit, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
      return TRUE;
    }
    case CB_SETEXTENDEDUI: pState->bExtendedUI = wParam != 0; return CB_OKAY;
    case CB_GETEXTENDEDUI: return pState->bExtendedUI ? TRUE : FALSE;
    default: break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}
