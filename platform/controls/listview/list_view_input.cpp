// List view mouse, keyboard, scrolling and label editing.
//
// Mouse (what a press does before the parent hears of it):
//   left press on a row      focus to the list; Ctrl: toggle the row (multi-selection);
//                            Shift: select anchor..row; else: only this row selected and
//                            focused (a press on the label of the focused, selected row of a
//                            list that had the focus, LVS_EDITLABELS, arms a label edit)
//   left press elsewhere     focus to the list; without Ctrl every row is deselected
//   move, pressed on a row   past SM_CXDRAG / SM_CYDRAG: LVN_BEGINDRAG, the press ends
//   left release             NM_CLICK; an armed edit starts after the double-click time
//   left double click        the press above, then NM_DBLCLK (an armed edit is dropped)
//   right press / release    the row is selected unless it already was; NM_RCLICK on release
// Keys (each first sent as LVN_KEYDOWN):
//   Up Down Home End PgUp PgDn   move the focus; selection follows (Shift: range from anchor,
//                                Ctrl: focus only); the focused row is scrolled into view
//   Space                        selects the focused row (Ctrl+Space toggles it)
//   Left Right                   horizontal scroll in report view
//   Return                       NM_RETURN;  F2: label edit (LVS_EDITLABELS)
//   characters                   type-ahead: the next row whose text starts with what was typed
#include <algorithm>
#include <cstring>

#include "platform/controls/common/label_edit.h"
#include "platform/controls/internal/control_support.h"
#include "platform/controls/listview/list_view_state.h"

namespace px::controls {
namespace {

// One horizontal step, for the arrow keys and the scroll bar alike. Vertical scrolling counts in
// rows instead.
constexpr int kLineScrollPixels = 8;

bool IsMultiSelect(HWND hwnd) { return !(StyleOf(hwnd) & LVS_SINGLESEL); }

void SendClick(HWND hwnd, int code, long iItem, int iSubItem, POINT pt) {
  SendListNotify(hwnd, code, iItem, iSubItem, 0, pt);
}

// Callers take a negative result as a point that is on no row.
long RowAt(HWND hwnd, ListViewState* pState, POINT pt, int* piSubItem) {
  LVHITTESTINFO info = {};
  info.pt = pt;
  long iItem = HitTest(hwnd, pState, &info, false);
  *piSubItem = info.iSubItem;
  return iItem;
}

// Selection for a press on iItem with the modifier keys now down; false if the list died.
bool SelectForPress(HWND hwnd, ListViewState* pState, long iItem) {
  bool bCtrl = KeyDown(VK_CONTROL), bShift = KeyDown(VK_SHIFT);
  // A press beside the rows clears the selection, unless Ctrl is down, which leaves it as it was.
  if (iItem < 0) return bCtrl || SelectOnly(hwnd, pState, -1);
  if (IsMultiSelect(hwnd) && bCtrl) {
    UINT state = pState->rows.At(static_cast<size_t>(iItem)).state;
    pState->iAnchor = iItem;
    // The exclusive-or flips selection while focus is set in any case; the mask keeps other state
    // bits out of it. A selected, focused row ends up focused and not selected.
    return SetRowState(hwnd, pState, iItem, (state ^ LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  // Rows outside the range are deselected first, then the range is selected. With anchor 3 and a
  // press on 6 that is rows 3 to 6. The anchor is not moved, so the next Shift press measures from
  // the same row. Without a valid anchor the press counts as a plain one.
  if (IsMultiSelect(hwnd) && bShift && ValidRow(*pState, pState->iAnchor)) {
    long lo = std::min(iItem, pState->iAnchor), hi = std::max(iItem, pState->iAnchor);
    for (long i = NextItem(*pState, -1, LVNI_SELECTED); i >= 0; i = NextItem(*pState, i, LVNI_SELECTED))
      if ((i < lo || i > hi) && !SetRowState(hwnd, pState, i, 0, LVIS_SELECTED)) return StillAliveList(hwnd, pState);
    for (long i = lo; i <= hi; ++i)
      if (!SetRowState(hwnd, pState, i, LVIS_SELECTED, LVIS_SELECTED) && !StillAliveList(hwnd, pState)) return false;
    return SetRowState(hwnd, pState, iItem, LVIS_FOCUSED, LVIS_FOCUSED) || StillAliveList(hwnd, pState);
  }
  pState->iAnchor = iItem;
  return SelectOnly(hwnd, pState, iItem) || StillAliveList(hwnd, pState);
}

void OnButtonDown(HWND hwnd, ListViewState* pState, POINT pt, bool bRight, bool bDouble) {
  // Taken before SetFocus below, so that a click which merely brings the focus to the list does
  // not also arm a label edit.
  bool bHadFocus = GetFocus() == hwnd;
  if (!bHadFocus) SetFocus(hwnd);
  if (!StillAliveList(hwnd, pState)) return;
  if (pState->hwndEdit) EndLabelEdit(hwnd, pState, false);
  // A press drops a label edit still waiting for its timer, which is how a double click avoids
  // opening one.
  KillTimer(hwnd, kEditTimerId);
  int iSubItem = 0;
  long iItem = RowAt(hwnd, pState, pt, &iSubItem);
  // A right press on a selected row moves only the focus, so that a multiple selection survives
  // for a context menu.
  if (bRight && iItem >= 0 && (pState->rows.At(static_cast<size_t>(iItem)).state & LVIS_SELECTED)) {
    if (!SetRowState(hwnd, pState, iItem, LVIS_FOCUSED, LVIS_FOCUSED) && !StillAliveList(hwnd, pState)) return;
  } else {
    // Decided before SelectForPress, which selects and focuses the row itself; afterwards the test
    // would no longer show whether it was so before the press.
    bool bArm = false;
    if (!bRight && !bDouble && iItem >= 0 && bHadFocus && (StyleOf(hwnd) & LVS_EDITLABELS)) {
      UINT state = pState->rows.At(static_cast<size_t>(iItem)).state;
      LVHITTESTINFO info = {};
      info.pt = pt;
      HitTest(hwnd, pState, &info, false);
      bArm = (state & (LVIS_SELECTED | LVIS_FOCUSED)) == (LVIS_SELECTED | LVIS_FOCUSED) &&
             (info.flags & LVHT_ONITEMLABEL) && info.iSubItem == 0 && !KeyDown(VK_CONTROL) && !KeyDown(VK_SHIFT);
    }
    if (!SelectForPress(hwnd, pState, iItem)) return;
    pState->bArmEdit = bArm;
  }
  if (iItem >= 0) EnsureVisible(hwnd, pState, iItem, false);
  if (bDouble) {
    pState->bArmEdit = false;
    SendClick(hwnd, bRight ? NM_RDBLCLK : NM_DBLCLK, iItem, iSubItem, pt);
    return;
  }
  // From here the press is pending until a release, a drag or loss of the capture. The capture
  // makes the release arrive here even when the mouse has left the window.
  pState->bPressed = true;
  pState->bRightPress = bRight;
  pState->ptPress = pt;
  pState->iPressItem = iItem;
  SetCapture(hwnd);
}

void OnMouseMove(HWND hwnd, ListViewState* pState, POINT pt) {
  if (!pState->bPressed || pState->iPressItem < 0) return;
  if (!PastDragThreshold(pState->ptPress, pt)) return;
  // Cleared before the capture is released and the parent notified, since both can lead back into
  // this window. The later button release then finds no press and sends no click.
  pState->bPressed = false;
  pState->bArmEdit = false;
  long iItem = pState->iPressItem;
  if (GetCapture() == hwnd) ReleaseCapture();
  // The drag is reported at the point of the press, not where the mouse is now. The pressed row
  // may have been deleted meanwhile, and then the param is 0.
  SendListNotify(hwnd, pState->bRightPress ? LVN_BEGINRDRAG : LVN_BEGINDRAG, iItem, 0,
                 ValidRow(*pState, iItem) ? pState->rows.At(static_cast<size_t>(iItem)).lParam : 0, pState->ptPress);
}

void OnButtonUp(HWND hwnd, ListViewState* pState, POINT pt, bool bRight) {
  // The release has to belong to the button that was pressed.
  if (!pState->bPressed || pState->bRightPress != bRight) return;
  pState->bPressed = false;
  if (GetCapture() == hwnd) ReleaseCapture();
  int iSubItem = 0;
  long iItem = RowAt(hwnd, pState, pt, &iSubItem);
  // The edit stays armed only if the release is on the row that was pressed.
  bool bArm = pState->bArmEdit && iItem == pState->iPressItem;
  pState->bArmEdit = false;
  SendClick(hwnd, bRight ? NM_RCLICK : NM_CLICK, iItem, iSubItem, pt);
  // Waiting out the double-click time gives a second press the chance to cancel the edit through
  // KillTimer in OnButtonDown.
  if (bArm && StillAliveList(hwnd, pState)) SetTimer(hwnd, kEditTimerId, GetDoubleClickTime(), nullptr);
}

// Focus to iItem by the keyboard, with the selection the modifiers ask for.
void MoveFocusTo(HWND hwnd, ListViewState* pState, long iItem) {
  // Needs at least one row, because std::clamp is undefined when the upper bound is below the
  // lower; the callers see to that. It also lets OnKeyDown pass targets past either end.
  iItem = std::clamp(iItem, 0L, RowCount(*pState) - 1);
  bool bCtrl = KeyDown(VK_CONTROL), bShift = KeyDown(VK_SHIFT);
  if (IsMultiSelect(hwnd) && bCtrl && !bShift) {
    if (!SetRowState(hwnd, pState, iItem, LVIS_FOCUSED, LVIS_FOCUSED)) return;
  } else if (IsMultiSelect(hwnd) && bShift) {
    // A range without a valid anchor begins at the focused row, or at row 0 if none has the focus.
    if (!ValidRow(*pState, pState->iAnchor)) pState->iAnchor = std::max(0L, NextItem(*pState, -1, LVNI_FOCUSED));
    long iAnchor = pState->iAnchor;
    if (!SelectForPress(hwnd, pState, iItem)) return;
    // SelectForPress reads the keys itself and moves the anchor when Ctrl is down too, so the
    // anchor is put back to keep the start of the range.
    pState->iAnchor = iAnchor;
  } else {
    pState->iAnchor = iItem;
    if (!SelectOnly(hwnd, pState, iItem)) return;
  }
  EnsureVisible(hwnd, pState, iItem, false);
}

// The parent is told first and may delete rows or the list itself, so the count, focus and page
// are read after the notice.
void OnKeyDown(HWND hwnd, ListViewState* pState, WPARAM vk, LPARAM lParam) {
  NMLVKEYDOWN nm = {};
  nm.wVKey = static_cast<WORD>(vk);
  nm.flags = static_cast<UINT>(HIWORD(lParam));
  SendNotify(hwnd, LVN_KEYDOWN, &nm.hdr);
  if (!StillAliveList(hwnd, pState)) return;
  long count = RowCount(*pState);
  long iFocus = NextItem(*pState, -1, LVNI_FOCUSED);
  long page = std::max(1L, CountPerPage(hwnd, pState));
  long top = static_cast<long>(pState->topIndex);
  switch (vk) {
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT: {
      if (count == 0) return;
      // With no focused row, any of these keys goes to row 0.
      long target = iFocus < 0 ? 0 : iFocus;
      // Page keys go to the edge of the visible page first and then a page further, keeping one
      // row in common. With top 10 and 8 per page, PgDn goes from 14 to 17 and from 17 to 24; PgUp
      // goes from 14 to 10 and from 10 to 3.
      if (iFocus >= 0) {
        if (vk == VK_UP) target = iFocus - 1;
        else if (vk == VK_DOWN) target = iFocus + 1;
        else if (vk == VK_HOME) target = 0;
        else if (vk == VK_END) target = count - 1;
        else if (vk == VK_PRIOR) target = iFocus > top ? top : iFocus - page + 1;
        else target = iFocus < top + page - 1 ? top + page - 1 : iFocus + page - 1;
        // With one row per page the formulas above can give the focused row itself, so the page
        // keys step by one instead.
        if (page == 1 && (vk == VK_PRIOR || vk == VK_NEXT)) target = vk == VK_PRIOR ? iFocus - 1 : iFocus + 1;
      }
      MoveFocusTo(hwnd, pState, target);
      return;
    }
    case VK_SPACE:
      if (iFocus < 0) return;
      if (KeyDown(VK_CONTROL) && IsMultiSelect(hwnd)) {
        UINT state = pState->rows.At(static_cast<size_t>(iFocus)).state;
        SetRowState(hwnd, pState, iFocus, state ^ LVIS_SELECTED, LVIS_SELECTED);
      } else {
        SetRowState(hwnd, pState, iFocus, LVIS_SELECTED, LVIS_SELECTED);
      }
      return;
    case VK_LEFT:
    case VK_RIGHT:
      if (IsReport(hwnd))
        ScrollTo(hwnd, pState, top, pState->xOrigin + (vk == VK_LEFT ? -kLineScrollPixels : kLineScrollPixels));
      return;
    case VK_RETURN:
      SendSimpleNotify(hwnd, NM_RETURN);
      return;
    case VK_F2:
      if ((StyleOf(hwnd) & LVS_EDITLABELS) && iFocus >= 0) BeginLabelEdit(hwnd, pState, iFocus);
      return;
    default:
      return;
  }
}

void OnChar(HWND hwnd, ListViewState* pState, WPARAM ch) {
  // Codes below 0x20 are control characters such as Backspace and Return, which are not part of a
  // search text.
  if (ch < 0x20 || RowCount(*pState) == 0) return;
  const std::string& prefix = pState->typeAhead.Add(static_cast<char>(ch));
  long iFocus = NextItem(*pState, -1, LVNI_FOCUSED);
  // A new search starts after the focused row; a longer prefix may stay on it.
  long iStart = pState->typeAhead.IsNewSearch() ? iFocus : iFocus - 1;
  // FindItem begins with the row after iStart. With focus on 4 a new search begins at 5 and a
  // longer prefix at 4. With no focused row iStart is -1 or -2, and both search from the top.
  LVFINDINFO find = {};
  find.flags = LVFI_PARTIAL | LVFI_WRAP;
  find.psz = prefix.c_str();
  // Sent as a message, so a window procedure that subclasses the list can answer the search too.
  long iFound = static_cast<long>(SendMessage(hwnd, LVM_FINDITEM, static_cast<WPARAM>(iStart), reinterpret_cast<LPARAM>(&find)));
  if (iFound >= 0) MoveFocusTo(hwnd, pState, iFound);
}

// Positions, lines and pages are in rows vertically and in pixels horizontally. pos goes in as the
// current position and comes back as the target.
void OnScroll(HWND hwnd, ListViewState* pState, int nBar, int code) {
  bool bVert = nBar == SB_VERT;
  RECT rcArea = RowAreaRect(hwnd, pState);
  int line = bVert ? 1 : kLineScrollPixels;
  int page = bVert ? static_cast<int>(std::max(1L, CountPerPage(hwnd, pState))) : std::max(1, static_cast<int>(rcArea.right - rcArea.left));
  int pos = bVert ? static_cast<int>(pState->topIndex) : pState->xOrigin;
  if (!ScrollRequestTarget(hwnd, nBar, code, pos, line, page, &pos)) return;
  if (bVert) ScrollTo(hwnd, pState, pos, pState->xOrigin);
  else ScrollTo(hwnd, pState, static_cast<long>(pState->topIndex), pos);
}

// Handed to OpenLabelEdit as its callback. It gets only the window, so the state is looked up, and
// nothing happens when there is none.
void EndListLabelEdit(HWND hwnd, bool bCancel) {
  if (ListViewState* pState = StateOf<ListViewState>(hwnd)) EndLabelEdit(hwnd, pState, bCancel);
}

}  // namespace

// Ending an older edit, moving the focus and asking the parent can all run foreign code, so the
// list and the row are checked again after each. A null result means that no edit was opened.
HWND BeginLabelEdit(HWND hwnd, ListViewState* pState, long iItem) {
  if (pState->hwndEdit) EndLabelEdit(hwnd, pState, false);
  if (!StillAliveList(hwnd, pState) || !ValidRow(*pState, iItem)) return nullptr;
  if (GetFocus() != hwnd) SetFocus(hwnd);
  if (!StillAliveList(hwnd, pState) || !ValidRow(*pState, iItem)) return nullptr;
  // Done before the label rectangle is computed below, since scrolling moves the row.
  EnsureVisible(hwnd, pState, iItem, false);
  std::string text = CellText(hwnd, pState, iItem, 0);
  NMLVDISPINFO info = {};
  info.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
  info.item.iItem = static_cast<int>(iItem);
  info.item.pszText = text.data();
  // The count includes the terminating zero.
  info.item.cchTextMax = static_cast<int>(text.size() + 1);
  info.item.lParam = pState->rows.At(static_cast<size_t>(iItem)).lParam;
  info.item.state = pState->rows.At(static_cast<size_t>(iItem)).state;
  // A nonzero answer from the parent refuses the edit.
  if (SendNotify(hwnd, LVN_BEGINLABELEDIT, &info.hdr)) return nullptr;
  if (!StillAliveList(hwnd, pState) || !ValidRow(*pState, iItem)) return nullptr;
  RECT rcLabel = ItemRect(hwnd, pState, iItem, LVIR_LABEL);
  InflateRect(&rcLabel, 0, 1);
  HWND hwndEdit = OpenLabelEdit(hwnd, rcLabel, text, pState->hFont, EndListLabelEdit);
  if (!hwndEdit || !StillAliveList(hwnd, pState)) return nullptr;
  pState->hwndEdit = hwndEdit;
  pState->iEditItem = iItem;
  return hwndEdit;
}

void EndLabelEdit(HWND hwnd, ListViewState* pState, bool bCancel) {
  HWND hwndEdit = pState->hwndEdit;
  long iItem = pState->iEditItem;
  if (!hwndEdit) return;
  // Cleared first: the notification and the focus change below may come back here.
  pState->hwndEdit = nullptr;
  pState->iEditItem = -1;
  // Read while the edit window still exists; it is closed at the end.
  std::string text = LabelEditText(hwndEdit);
  if (ValidRow(*pState, iItem)) {
    NMLVDISPINFO info = {};
    info.item.mask = LVIF_TEXT | LVIF_PARAM;
    info.item.iItem = static_cast<int>(iItem);
    // A null text tells the parent that the edit was cancelled.
    info.item.pszText = bCancel ? nullptr : text.data();
    info.item.cchTextMax = static_cast<int>(text.size() + 1);
    info.item.lParam = pState->rows.At(static_cast<size_t>(iItem)).lParam;
    LRESULT accept = SendNotify(hwnd, LVN_ENDLABELEDIT, &info.hdr);
    // A destroyed list has taken its child windows with it, so there is no edit left to close.
    if (!StillAliveList(hwnd, pState)) return;
    if (accept && !bCancel && ValidRow(*pState, iItem)) {
      ListRow& row = pState->rows.At(static_cast<size_t>(iItem));
      if (row.cells.empty()) row.cells.resize(1);
      // A callback cell stores no text of its own, so the new text is left to the parent, which
      // received it in the notice.
      if (!row.cells[0].bTextCallback) row.cells[0].text = text;
      InvalidateRow(hwnd, pState, iItem);
    }
  }
  CloseLabelEdit(hwnd, hwndEdit);
}

// Handled cases return with the flag already set. A break leads to the end, where it is cleared so
// that OnMessage passes the message to DefWindowProc.
LRESULT OnListInput(HWND hwnd, ListViewState* pState, UINT message, WPARAM wParam, LPARAM lParam, bool* pHandled) {
  *pHandled = true;
  switch (message) {
    case WM_LBUTTONDOWN: OnButtonDown(hwnd, pState, PointOf(lParam), false, false); return 0;
    case WM_LBUTTONDBLCLK: OnButtonDown(hwnd, pState, PointOf(lParam), false, true); return 0;
    case WM_RBUTTONDOWN: OnButtonDown(hwnd, pState, PointOf(lParam), true, false); return 0;
    case WM_RBUTTONDBLCLK: OnButtonDown(hwnd, pState, PointOf(lParam), true, true); return 0;
    case WM_MOUSEMOVE: OnMouseMove(hwnd, pState, PointOf(lParam)); return 0;
    case WM_LBUTTONUP: OnButtonUp(hwnd, pState, PointOf(lParam), false); return 0;
    case WM_RBUTTONUP: OnButtonUp(hwnd, pState, PointOf(lParam), true); return 0;
    case WM_CAPTURECHANGED:
      // lParam is the window gaining the capture. If that is another one, the release may never
      // arrive here, so the press is dropped.
      if (reinterpret_cast<HWND>(lParam) != hwnd) pState->bPressed = false;
      return 0;
    case WM_KEYDOWN: OnKeyDown(hwnd, pState, wParam, lParam); return 0;
    case WM_CHAR: OnChar(hwnd, pState, wParam); return 0;
    case WM_VSCROLL: OnScroll(hwnd, pState, SB_VERT, LOWORD(wParam)); return 0;
    case WM_HSCROLL: OnScroll(hwnd, pState, SB_HORZ, LOWORD(wParam)); return 0;
    case WM_MOUSEWHEEL: {
      int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
      // Three rows for each notch, and a positive delta scrolls up: a delta of 240 is 2 notches
      // and lowers the top by 6.
      ScrollTo(hwnd, pState, static_cast<long>(pState->topIndex) - 3 * notches, pState->xOrigin);
      return 0;
    }
    case WM_TIMER:
      if (wParam != kEditTimerId) break;
      // A window timer repeats until killed, and the edit should open once.
      KillTimer(hwnd, kEditTimerId);
      // The focus may have gone elsewhere during the wait. The row edited is the one focused now,
      // which can differ from the one pressed.
      if (GetFocus() == hwnd) {
        long iFocus = NextItem(*pState, -1, LVNI_FOCUSED);
        if (iFocus >= 0) BeginLabelEdit(hwnd, pState, iFocus);
      }
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      pState->bFocus = message == WM_SETFOCUS;
      RECT rcArea = RowAreaRect(hwnd, pState);
      InvalidateRect(hwnd, &rcArea, TRUE);
      // Sent last, because the parent may destroy the list in response and nothing after it uses
      // pState.
      SendSimpleNotify(hwnd, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
      return 0;
    }
    default:
      break;
  }
  *pHandled = false;
  return 0;
}

}  // namespace px::controls
