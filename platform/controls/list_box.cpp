// The "ListBox" class, and the "ComboLBox" drop-down list of combo boxes (the same code; the
// drop-down one notifies its combo instead of its parent).
//
// Mouse, by selection kind:
//   single     press / drag: the item under the pointer becomes the selection
//   multiple   press: the item's selection toggles
//   extended   press: only that item (Ctrl: toggles it, Shift: the range from the anchor);
//              drag: the range from the anchor to the pointer
// Dropped-down combo list: see internal/combo_list.h.
#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/controls/internal/combo_list.h"
#include "platform/controls/internal/control_support.h"
#include "platform/controls/internal/list_box_items.h"
#include "platform/controls/internal/tab_stops.h"
#include "platform/controls/list_box.h"

namespace px::controls {
namespace {

// Runs list box windows: PxListBoxWndProc finds the window's ListBoxState and hands each message
// to a helper working on it. Keys and ordinary mouse input end in ChooseItem, which changes
// selection, caret and anchor and reports whether the selection changed, so that its caller can
// send LBN_SELCHANGE. Scrolling goes through SetTopIndex, which keeps the top item in range and
// the scroll bar in step. Messages to the owner may destroy the list or change its items, so code
// that goes on after one first checks the state again.
constexpr DWORD kTypeAheadMs = 1000;

// One per window, from WM_NCCREATE to WM_NCDESTROY. Single-selection lists keep their choice in
// curSel, multi-selection ones in each item's bSelected. Indexes must be adjusted whenever items
// are inserted or removed, as AfterInsert and DeleteItem do.
struct ListBoxState {
  ListBoxItems items;
  // -1 when nothing is selected, and it stays -1 in multi-selection lists.
  long curSel = -1;     // single selection
  // Rests at 0 in an empty list, so it names a real item only when there is one.
  long caret = 0;       // the focus item
  long anchor = 0;      // extended selection's fixed end
  size_t topIndex = 0;
  // 0 until known: ItemHeight then takes it from the font and keeps it. WM_MEASUREITEM or
  // LB_SETITEMHEIGHT can set it instead.
  int itemHeight = 0;
  HFONT hFont = nullptr;
  bool bFocus = false;
  // Set between a button press and its release or the loss of the capture; moves count as dragging
  // only then.
  bool bTracking = false;
  HWND hwndCombo = nullptr;  // a drop-down list's combo box
  bool bDropped = false;
  bool bScrollBar = false;  // made with WS_VSCROLL: the bar comes and goes with the need
  std::string typed;    // type-to-find
  DWORD lastTypedTick = 0;
  TabStops tabs;        // LBS_USETABSTOPS
};

DWORD StyleBits(HWND hwnd) { return StyleOf(hwnd); }
bool IsMulti(HWND hwnd) { return (StyleBits(hwnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
bool IsOwnerDraw(HWND hwnd) { return (StyleBits(hwnd) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
bool IsVariable(HWND hwnd) { return (StyleBits(hwnd) & LBS_OWNERDRAWVARIABLE) != 0; }
// Decides what an item's LPARAM means: a text to copy, or, for owner-drawn lists without
// LBS_HASSTRINGS, a bare value kept as item data.
bool HasStrings(HWND hwnd) { return !IsOwnerDraw(hwnd) || (StyleBits(hwnd) & LBS_HASSTRINGS); }

HWND Target(HWND hwnd, const ListBoxState& state) { return state.hwndCombo ? state.hwndCombo : NotifyTarget(hwnd); }

// Owner-draw messages (WM_MEASUREITEM, WM_DRAWITEM, WM_COMPAREITEM, WM_DELETEITEM) speak of the
// control the user sees, a combo's list as its combo, and go to that control's parent.
HWND ItemControl(HWND hwnd, const ListBoxState& state) { return state.hwndCombo ? state.hwndCombo : hwnd; }
HWND ItemOwner(HWND hwnd, const ListBoxState& state) { return NotifyTarget(ItemControl(hwnd, state)); }
UINT ItemCtlType(const ListBoxState& state) { return state.hwndCombo ? ODT_COMBOBOX : ODT_LISTBOX; }
UINT ItemCtlId(HWND hwnd, const ListBoxState& state) { return static_cast<UINT>(GetDlgCtrlID(ItemControl(hwnd, state))); }

// Combo lists notify even without LBS_NOTIFY, because their combo depends on it. The survival
// answer of SendCommand is dropped here, so callers make this their last step and don't touch
// pState afterwards.
void Notify(HWND hwnd, ListBoxState* pState, UINT code) {
  if ((StyleBits(hwnd) & LBS_NOTIFY) || pState->hwndCombo) SendCommand(hwnd, Target(hwnd, *pState), code);
}

// Measures the font on first use and caches the result. Other methods divide by this height, so it
// has to stay above zero; that is why the places that store an owner's or a caller's height accept
// positive values only.
int ItemHeight(HWND hwnd, ListBoxState* pState) {
  if (pState->itemHeight > 0) return pState->itemHeight;
  HDC hdc = GetDC(hwnd);
  HGDIOBJ hOld = SelectObject(hdc, FontOrDefault(pState->hFont));
  pState->itemHeight = FontLineHeight(hdc);
  SelectObject(hdc, hOld);
  ReleaseDC(hwnd, hdc);
  return pState->itemHeight;
}

long Count(const ListBoxState& state) { return static_cast<long>(state.items.Size()); }

// An item's height: its own in a variable-height list, else the list's.
int HeightOf(HWND hwnd, ListBoxState* pState, long index) {
  // An index outside the list gets the common height instead of an error. SetTopIndex relies on
  // this when an empty list makes it ask about item -1.
  if (IsVariable(hwnd) && index >= 0 && index < Count(*pState)) {
    int cy = pState->items.At(static_cast<size_t>(index)).height;
    if (cy > 0) return cy;
  }
  return ItemHeight(hwnd, pState);
}

int ClientHeight(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  return rc.bottom - rc.top;
}

// How many items from top show whole (at least one).
size_t ItemsFittingFrom(HWND hwnd, ListBoxState* pState, long top) {
  // With equal heights a client height of 100 and items of 16 give 100 / 16 = 6, whatever the
  // number of items. With heights of 30, 50 and 40 the sum runs 30, 80, 120 and stops at 2. The
  // answer is at least 1, so a page is never empty even when the window is lower than one item.
  int cyClient = ClientHeight(hwnd);
  if (!IsVariable(hwnd)) {
    int n = cyClient / ItemHeight(hwnd, pState);
    return n > 0 ? static_cast<size_t>(n) : 1;
  }
  size_t n = 0;
  for (long i = top, y = 0; i < Count(*pState); ++i, ++n) {
    y += HeightOf(hwnd, pState, i);
    if (y > cyClient) break;
  }
  return std::max<size_t>(n, 1);
}

size_t PageSize(HWND hwnd, ListBoxState* pState) { return ItemsFittingFrom(hwnd, pState, static_cast<long>(pState->topIndex)); }

// The first item of the page that ends with item last shown whole at the bottom.
long TopForBottomItem(HWND hwnd, ListBoxState* pState, long last) {
  // If six items fit and last is 9, the page starts at 9 - 6 + 1 = 4. The result is negative when
  // the list is shorter than a page; SetTopIndex clamps it.
  if (!IsVariable(hwnd)) return last - static_cast<long>(ItemsFittingFrom(hwnd, pState, 0)) + 1;
  int cyClient = ClientHeight(hwnd);
  long top = last;
  // Walks upward while the next item still fits. For heights 30, 50 and 40, a client height of 100
  // and last = 2, y goes from 40 to 90, and another 30 would make 120, so the page starts at item
  // 1.
  for (int y = HeightOf(hwnd, pState, last); top > 0 && y + HeightOf(hwnd, pState, top - 1) <= cyClient; --top)
    y += HeightOf(hwnd, pState, top - 1);
  return top;
}

void UpdateScrollBar(HWND hwnd, ListBoxState* pState) {
  if (!pState->bScrollBar) return;
  // The range ends at the last index, so ten items give 0 to 9. A page of ten or more then leaves
  // nothing to scroll and the bar hides, unless LBS_DISABLENOSCROLL keeps it visible but disabled.
  SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, static_cast<int>(std::max(0L, Count(*pState) - 1)),
                   static_cast<UINT>(PageSize(hwnd, pState)), static_cast<int>(pState->topIndex), 0};
  if (StyleBits(hwnd) & LBS_DISABLENOSCROLL) si.fMask |= SIF_DISABLENOSCROLL;
  SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
}

void SetTopIndex(HWND hwnd, ListBoxState* pState, long top) {
  // The highest allowed top is the one that puts the last item at the bottom: with ten items and
  // six fitting it is 4. Callers may pass any value, even one below zero or past the end. They
  // also pass the current top again after a change of size, height or count, to pull it back into
  // range and refresh the scroll bar.
  long maxTop = std::max(0L, TopForBottomItem(hwnd, pState, Count(*pState) - 1));
  top = std::clamp(top, 0L, maxTop);
  if (static_cast<size_t>(top) != pState->topIndex) {
    pState->topIndex = static_cast<size_t>(top);
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  UpdateScrollBar(hwnd, pState);
}

void MakeVisible(HWND hwnd, ListBoxState* pState, long index) {
  // Lets callers pass a curSel of -1, meaning no item to show.
  if (index < 0) return;
  long top = static_cast<long>(pState->topIndex), page = static_cast<long>(PageSize(hwnd, pState));
  // Scrolls as little as possible: an item above the page becomes its first, one below becomes its
  // last, and one already shown whole causes no scrolling.
  if (index < top) SetTopIndex(hwnd, pState, index);
  else if (index >= top + page) SetTopIndex(hwnd, pState, TopForBottomItem(hwnd, pState, index));
}

RECT ItemRect(HWND hwnd, ListBoxState* pState, long index) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  long top = static_cast<long>(pState->topIndex);
  if (!IsVariable(hwnd)) {
    // Items above the page get negative positions: with top 3 and a height of 16, item 1 starts at
    // -32. The variable-height branch below reaches the same result by adding or subtracting the
    // heights between the two indexes.
    rc.top = static_cast<int>(index - top) * ItemHeight(hwnd, pState);
  } else {
    rc.top = 0;
    for (long i = top; i < index; ++i) rc.top += HeightOf(hwnd, pState, i);
    for (long i = index; i < top; ++i) rc.top -= HeightOf(hwnd, pState, i);
  }
  rc.bottom = rc.top + HeightOf(hwnd, pState, index);
  return rc;
}

long ItemAt(HWND hwnd, ListBoxState* pState, POINT pt) {
  // Starting one above the page gives points over the client area the item just before the top
  // one. The result is clamped, so points past the end give the last item and an empty list gives
  // 0; callers must check the count themselves.
  long top = static_cast<long>(pState->topIndex), index = top - 1;
  if (pt.y >= 0 && !IsVariable(hwnd)) {
    index = top + pt.y / ItemHeight(hwnd, pState);
  } else if (pt.y >= 0) {
    // Adds items until their lower edge passes the point. With heights 30 and 50, y = 29 gives the
    // first item and y = 30 the second, since a lower edge belongs to the next item.
    for (int y = 0; index + 1 < Count(*pState) && y <= pt.y;) y += HeightOf(hwnd, pState, ++index);
  }
  return std::clamp(index, 0L, std::max(0L, Count(*pState) - 1));
}

bool IsSelected(HWND hwnd, const ListBoxState& state, long index) {
  if (index < 0 || index >= Count(state)) return false;
  return IsMulti(hwnd) ? state.items.At(static_cast<size_t>(index)).bSelected : index == state.curSel;
}

void SetCaret(HWND hwnd, ListBoxState* pState, long index) {
  if (index == pState->caret) return;
  pState->caret = index;
  // The whole list is repainted, which removes the old focus rectangle and draws the new one. No
  // erase is asked for because Paint fills the background itself.
  InvalidateRect(hwnd, nullptr, FALSE);
}

// Single selection (also a multi-selection list's "only this one").
bool SelectOnly(HWND hwnd, ListBoxState* pState, long index) {
  // An index of -1 clears the selection and leaves the caret where it was. The return value tells
  // whether any selection really changed, which keeps callers from notifying when the same item is
  // chosen again.
  bool changed = false;
  if (IsMulti(hwnd)) {
    for (size_t i = 0; i < pState->items.Size(); ++i) {
      bool want = static_cast<long>(i) == index;
      ListItem& item = pState->items.At(i);
      if (item.bSelected != want) {
        item.bSelected = want;
        changed = true;
      }
    }
  } else if (pState->curSel != index) {
    pState->curSel = index;
    changed = true;
  }
  if (index >= 0) pState->caret = index;
  if (changed) InvalidateRect(hwnd, nullptr, FALSE);
  return changed;
}

bool SelectRange(HWND hwnd, ListBoxState* pState, long from, long to, bool bClearOthers) {
  // The ends may come in either order: an anchor of 5 and a target of 2 select items 2 to 5. The
  // loop visits existing items only, so an end past the list does no harm. Without bClearOthers,
  // items outside the range keep their state.
  if (from > to) std::swap(from, to);
  bool changed = false;
  for (size_t i = 0; i < pState->items.Size(); ++i) {
    long n = static_cast<long>(i);
    ListItem& item = pState->items.At(i);
    bool inside = n >= from && n <= to;
    bool want = inside || (!bClearOthers && item.bSelected);
    if (item.bSelected != want) {
      item.bSelected = want;
      changed = true;
    }
  }
  if (changed) InvalidateRect(hwnd, nullptr, FALSE);
  return changed;
}

// A user's choice of an item, by mouse or key: the selection kind decides what changes.
bool ChooseItem(HWND hwnd, ListBoxState* pState, long index, bool bToggle, bool bRange) {
  // LBS_MULTIPLESEL is tested before LBS_EXTENDEDSEL and wins if both are set. In such a list a
  // call without bToggle moves just the caret and returns false. Callers, not this method, send
  // the notification.
  if (index < 0 || index >= Count(*pState)) return false;
  DWORD dwStyle = StyleBits(hwnd);
  bool changed = false;
  if (dwStyle & LBS_MULTIPLESEL) {
    if (bToggle) {
      ListItem& item = pState->items.At(static_cast<size_t>(index));
      item.bSelected = !item.bSelected;
      changed = true;
      InvalidateRect(hwnd, nullptr, FALSE);
    }
    SetCaret(hwnd, pState, index);
  } else if (dwStyle & LBS_EXTENDEDSEL) {
    if (bRange) {
      // The anchor is left alone, so a range can shrink again: dragging from 3 to 6 and back to 4
      // ends with 3 and 4 selected. With bToggle the range is added to what was already selected.
      changed = SelectRange(hwnd, pState, pState->anchor, index, !bToggle);
    } else if (bToggle) {
      ListItem& item = pState->items.At(static_cast<size_t>(index));
      item.bSelected = !item.bSelected;
      changed = true;
      pState->anchor = index;
      InvalidateRect(hwnd, nullptr, FALSE);
    } else {
      changed = SelectOnly(hwnd, pState, index);
      pState->anchor = index;
    }
    SetCaret(hwnd, pState, index);
  } else {
    changed = SelectOnly(hwnd, pState, index);
  }
  MakeVisible(hwnd, pState, index);
  return changed;
}

// --- Items -----------------------------------------------------------------------------------

// WM_MEASUREITEM for an item (itemID -1 is not used here: the combo measures its face). Returns
// the height answered, 0 when none fits.
int MeasureItem(HWND hwnd, ListBoxState* pState, UINT itemID, ULONG_PTR itemData) {
  MEASUREITEMSTRUCT mis = {};
  mis.CtlType = ItemCtlType(*pState);
  mis.CtlID = ItemCtlId(hwnd, *pState);
  mis.itemID = itemID;
  RECT rc;
  GetClientRect(hwnd, &rc);
  mis.itemWidth = static_cast<UINT>(rc.right);
  // Filled in with the list's own height beforehand, so an owner that ignores the message leaves a
  // usable answer.
  mis.itemHeight = static_cast<UINT>(ItemHeight(hwnd, pState));
  mis.itemData = itemData;
  if (HWND hwndOwner = ItemOwner(hwnd, *pState)) SendMessage(hwndOwner, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  // Answers of 0 or above 255 become 0, which HeightOf reads as "use the list's height". The owner
  // may have destroyed the list by now, so callers check the state before using it.
  return mis.itemHeight > 0 && mis.itemHeight < 256 ? static_cast<int>(mis.itemHeight) : 0;
}

// The owner's order of the list's item index and other item data (WM_COMPAREITEM, the list's
// item first): < 0, 0 or > 0. Sorted lists without strings are ordered by it.
int CompareByOwner(HWND hwnd, ListBoxState* pState, size_t index, ULONG_PTR data) {
  COMPAREITEMSTRUCT cis = {};
  cis.CtlType = ItemCtlType(*pState);
  cis.CtlID = ItemCtlId(hwnd, *pState);
  cis.hwndItem = ItemControl(hwnd, *pState);
  cis.itemID1 = static_cast<UINT>(index);
  cis.itemData1 = pState->items.At(index).data;
  // The new data has no place in the list yet, hence -1. With no owner to ask, everything compares
  // equal and a new item ends up last.
  cis.itemID2 = static_cast<UINT>(-1);
  cis.itemData2 = data;
  HWND hwndOwner = ItemOwner(hwnd, *pState);
  return hwndOwner ? static_cast<int>(SendMessage(hwndOwner, WM_COMPAREITEM, cis.CtlID, reinterpret_cast<LPARAM>(&cis))) : 0;
}

// Where new item data goes in a sorted list without strings: after its equals. Returns nothing
// when the list went away while the owner answered.
std::optional<size_t> PositionByOwner(HWND hwnd, ListBoxState* pState, ULONG_PTR data) {
  // A binary search for the first item greater than the new data. For 10, 20, 20, 30 and a new 20:
  // mid = 2 compares equal, so low becomes 3; mid = 3 is greater, so high becomes 3; the new item
  // goes to index 3, after both equals.
  size_t low = 0, high = pState->items.Size();
  while (low < high) {
    size_t mid = low + (high - low) / 2;
    int order = CompareByOwner(hwnd, pState, mid, data);
    if (!StillAlive(hwnd, pState)) return std::nullopt;
    high = std::min(high, pState->items.Size());  // the owner may have taken items out meanwhile
    if (order > 0) high = mid;
    else low = std::min(mid + 1, high);
  }
  return low;
}

// WM_DELETEITEM to the owner for items that went: owner-drawn ones and any with item data.
void SendDeleteItems(HWND hwnd, const ListBoxState& state, const std::vector<std::pair<long, ULONG_PTR>>& gone) {
  // Everything needed is read before the first message, because an owner may destroy the list
  // while answering; the loop uses these copies and checks the owner's window each time. Callers
  // remove the items first, so the owner finds them already gone.
  HWND hwndControl = ItemControl(hwnd, state);
  HWND hwndOwner = NotifyTarget(hwndControl);
  UINT ctlType = ItemCtlType(state);
  UINT ctlId = static_cast<UINT>(GetDlgCtrlID(hwndControl));
  for (const auto& [index, data] : gone) {
    DELETEITEMSTRUCT dis = {ctlType, ctlId, static_cast<UINT>(index), hwndControl, data};
    if (hwndOwner && IsWindow(hwndOwner)) SendMessage(hwndOwner, WM_DELETEITEM, ctlId, reinterpret_cast<LPARAM>(&dis));
  }
}

bool OwnerWantsDeleteItem(HWND hwnd, const ListItem& item) { return IsOwnerDraw(hwnd) || item.data != 0; }

// Takes every item out; returns what the owner must hear of.
std::vector<std::pair<long, ULONG_PTR>> TakeAllItems(HWND hwnd, ListBoxState* pState) {
  // Records the indexes the items had before clearing. Neither repaints nor sends anything; the
  // caller passes the result to SendDeleteItems.
  std::vector<std::pair<long, ULONG_PTR>> gone;
  for (size_t i = 0; i < pState->items.Size(); ++i) {
    const ListItem& item = pState->items.At(i);
    if (OwnerWantsDeleteItem(hwnd, item)) gone.emplace_back(static_cast<long>(i), item.data);
  }
  pState->items.Clear();
  pState->curSel = -1;
  pState->caret = pState->anchor = 0;
  pState->topIndex = 0;
  return gone;
}

ListItem MakeItem(HWND hwnd, LPARAM lParam) {
  ListItem item;
  if (HasStrings(hwnd)) {
    // A null pointer gives an item with empty text. Item data then stays 0 until LB_SETITEMDATA.
    if (lParam) item.text = reinterpret_cast<const char*>(lParam);
  } else {
    item.data = static_cast<ULONG_PTR>(lParam);
  }
  return item;
}

void AfterInsert(HWND hwnd, ListBoxState* pState, long index) {
  // Keeps the same item selected: with curSel 2, an insertion at 2 moves it to 3. Caret and anchor
  // move only for an insertion below them, so those of an empty list stay at 0 when its first item
  // arrives.
  if (!IsMulti(hwnd) && pState->curSel >= index) ++pState->curSel;
  if (pState->caret > index) ++pState->caret;
  if (pState->anchor > index) ++pState->anchor;
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateScrollBar(hwnd, pState);
}

LRESULT InsertItem(HWND hwnd, ListBoxState* pState, long index, LPARAM lParam, bool bSorted) {
  // An index of -1 appends and an index equal to the count is allowed. The result is the position
  // finally used, which in a sorted list may be anywhere.
  if (index < -1 || index > Count(*pState)) return LB_ERR;
  ListItem item = MakeItem(hwnd, lParam);
  size_t at = index == -1 ? pState->items.Size() : static_cast<size_t>(index);
  // LB_ADDSTRING and LB_DIR ask for sorting; LB_INSERTSTRING does not, so its index holds even in
  // an LBS_SORT list.
  if (bSorted && (StyleBits(hwnd) & LBS_SORT)) {
    if (HasStrings(hwnd)) {
      at = pState->items.SortedPosition(item.text);
    } else if (std::optional<size_t> position = PositionByOwner(hwnd, pState, item.data)) {
      at = *position;
    } else {
      return LB_ERR;
    }
  }
  if (IsVariable(hwnd)) {
    // The owner is asked before the item is in the list. It may remove other items or destroy the
    // list while answering, so the state is checked and the position limited to the present size
    // before inserting.
    item.height = MeasureItem(hwnd, pState, static_cast<UINT>(at), item.data);
    if (!StillAlive(hwnd, pState)) return LB_ERR;
    at = std::min(at, pState->items.Size());
  }
  pState->items.Insert(at, std::move(item));
  AfterInsert(hwnd, pState, static_cast<long>(at));
  return static_cast<LRESULT>(at);
}

LRESULT DeleteItem(HWND hwnd, ListBoxState* pState, WPARAM wParam) {
  // Going through int first turns 0xFFFFFFFF back into -1 where WPARAM is wider than 32 bits. The
  // other index messages do the same.
  long index = static_cast<long>(static_cast<int>(wParam));
  if (index < 0 || index >= Count(*pState)) return LB_ERR;
  std::vector<std::pair<long, ULONG_PTR>> gone;
  // The data must be copied before Erase, which ends the life of the item referred to.
  if (const ListItem& item = pState->items.At(static_cast<size_t>(index)); OwnerWantsDeleteItem(hwnd, item))
    gone.emplace_back(index, item.data);
  pState->items.Erase(static_cast<size_t>(index));
  // Deleting the selected item leaves no selection, and no LBN_SELCHANGE is sent. A selection
  // further down moves with its item: curSel 5 becomes 4 when item 2 goes.
  if (pState->curSel == index) pState->curSel = -1;
  else if (pState->curSel > index) --pState->curSel;
  if (pState->caret > index) --pState->caret;
  if (pState->anchor > index) --pState->anchor;
  pState->caret = std::clamp(pState->caret, 0L, std::max(0L, Count(*pState) - 1));
  SetTopIndex(hwnd, pState, static_cast<long>(pState->topIndex));
  InvalidateRect(hwnd, nullptr, TRUE);
  // Taken before the owner hears of the deletion, since pState may be gone after that.
  LRESULT count = Count(*pState);
  SendDeleteItems(hwnd, *pState, gone);
  return count;
}

void ResetContent(HWND hwnd, ListBoxState* pState) {
  std::vector<std::pair<long, ULONG_PTR>> gone = TakeAllItems(hwnd, pState);
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateScrollBar(hwnd, pState);
  // Sent last, when the list is already empty and its scroll bar updated, so an owner that adds
  // items or destroys the list in reply upsets nothing here.
  SendDeleteItems(hwnd, *pState, gone);
}

// LB_FINDSTRING (prefix) and LB_FINDSTRINGEXACT: the first match after wParam, wrapping. Items
// without strings match by their data: equal data, or in a sorted list what the owner calls equal.
LRESULT FindString(HWND hwnd, ListBoxState* pState, WPARAM wParam, LPARAM lParam, bool bExact) {
  long n = Count(*pState);
  if (n == 0) return LB_ERR;
  long start = static_cast<long>(static_cast<int>(wParam));
  // Any start outside the list means searching from the first item.
  if (start < -1 || start >= n) start = -1;
  bool bOwnerCompares = !HasStrings(hwnd) && (StyleBits(hwnd) & LBS_SORT);
  for (long k = 1; k <= n; ++k) {
    // Visits each item once and the starting one last: with n = 4 and start = 2 the order is 3, 0,
    // 1, 2.
    long i = (start + k) % n;
    if (bOwnerCompares) {
      int order = CompareByOwner(hwnd, pState, static_cast<size_t>(i), static_cast<ULONG_PTR>(lParam));
      if (!StillAlive(hwnd, pState)) return LB_ERR;
      if (order == 0) return i;
      // The owner may have removed items while comparing; the smaller n keeps the next index
      // within the list.
      if ((n = std::min(n, Count(*pState))) == 0) return LB_ERR;
      continue;
    }
    const ListItem& item = pState->items.At(static_cast<size_t>(i));
    if (!HasStrings(hwnd)) {
      if (item.data == static_cast<ULONG_PTR>(lParam)) return i;
      continue;
    }
    if (!lParam) return LB_ERR;
    std::string s = reinterpret_cast<const char*>(lParam);
    if (bExact ? CompareListText(item.text, s) == 0 : ListTextStartsWith(item.text, s)) return i;
  }
  return LB_ERR;
}

LRESULT GetItemText(HWND hwnd, ListBoxState* pState, WPARAM wParam, LPARAM lParam) {
  long index = static_cast<long>(static_cast<int>(wParam));
  // No buffer size comes with the message. The caller must provide room for the text and its final
  // zero, having asked LB_GETTEXTLEN, which doesn't count that zero. Lists without strings write
  // the item data instead and return its size.
  if (index < 0 || index >= Count(*pState) || !lParam) return LB_ERR;
  const ListItem& item = pState->items.At(static_cast<size_t>(index));
  if (!HasStrings(hwnd)) {
    std::memcpy(reinterpret_cast<void*>(lParam), &item.data, sizeof item.data);
    return sizeof item.data;
  }
  std::memcpy(reinterpret_cast<char*>(lParam), item.text.c_str(), item.text.size() + 1);
  return static_cast<LRESULT>(item.text.size());
}

// LB_DIR: the files matching a wildcard path ("dir/*.txt"), with DDL_DIRECTORY folders as
// "[name]"; DDL_EXCLUSIVE lists only the kinds asked for. Returns the last index added.
LRESULT AddDirectory(HWND hwnd, ListBoxState* pState, UINT flags, const char* pszWildcard) {
  if (!pszWildcard || !HasStrings(hwnd)) return LB_ERR;
  std::string wildcardPath = pszWildcard;
  size_t slash = wildcardPath.rfind('/');
  std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : wildcardPath.substr(0, slash));
  std::string pattern = slash == std::string::npos ? wildcardPath : wildcardPath.substr(slash + 1);
  // Under fnmatch "*.*" would skip names without a dot, so it is treated as every name.
  if (pattern.empty() || pattern == "*.*") pattern = "*";
  DIR* pDir = opendir(dir.c_str());
  if (!pDir) return LB_ERR;
  LRESULT last = LB_ERR;
  bool bFilesToo = !(flags & DDL_EXCLUSIVE);
  while (dirent* pEntry = readdir(pDir)) {
    std::string name = pEntry->d_name;
    if (name == ".") continue;
    struct stat st = {};
    // stat follows symbolic links, so a link to a folder counts as a folder; entries it can't
    // resolve are left out.
    if (stat((dir + "/" + name).c_str(), &st) != 0) continue;
    bool bDir = S_ISDIR(st.st_mode);
    // The parent folder ".." isn't treated as hidden, so DDL_DIRECTORY lists it as "[..]".
    bool bHidden = name[0] == '.' && name != "..";
    if (bHidden && !(flags & DDL_HIDDEN)) continue;
    std::string entry;
    if (bDir) {
      // Folders are listed without being matched against the pattern; just files go through
      // fnmatch.
      if (!(flags & DDL_DIRECTORY)) continue;
      entry = "[" + name + "]";
    } else {
      bool bReadOnly = access((dir + "/" + name).c_str(), W_OK) != 0;
      // With DDL_EXCLUSIVE a file is listed only if DDL_READONLY is given and the file can't be
      // written. Without it every file matching the pattern passes, writable or not.
      if (!bFilesToo && !((flags & DDL_READONLY) && bReadOnly)) continue;
      if (fnmatch(pattern.c_str(), name.c_str(), 0) != 0) continue;
      entry = name;
    }
    last = InsertItem(hwnd, pState, -1, reinterpret_cast<LPARAM>(entry.c_str()), true);
    // Inserting may ask the owner for a height, and the list can be destroyed meanwhile. Leaving
    // the loop rather than returning still closes the directory.
    if (!(pState = StateOf<ListBoxState>(hwnd))) break;
  }
  closedir(pDir);
  return last;
}

// --- Painting --------------------------------------------------------------------------------

void DrawItem(HWND hwnd, ListBoxState* pState, HDC hdc, long index, const RECT& rcItem, bool bEnabled) {
  const ListItem& item = pState->items.At(static_cast<size_t>(index));
  bool bSelected = IsSelected(hwnd, *pState, index);
  bool bFocusItem = pState->bFocus && index == pState->caret;
  if (IsOwnerDraw(hwnd)) {
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ItemCtlType(*pState);
    dis.CtlID = ItemCtlId(hwnd, *pState);
    dis.itemID = static_cast<UINT>(index);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = (bSelected ? ODS_SELECTED : 0) | (bFocusItem ? ODS_FOCUS : 0) | (bEnabled ? 0 : ODS_DISABLED);
    dis.hwndItem = hwnd;
    dis.hDC = hdc;
    dis.rcItem = rcItem;
    dis.itemData = item.data;
    // The owner draws the selection and focus marks too, guided by itemState. Nothing is read from
    // the item afterwards, because the owner may have removed it.
    if (HWND hwndOwner = ItemOwner(hwnd, *pState)) SendMessage(hwndOwner, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    return;
  }
  RECT rcText = rcItem;
  rcText.left += 2;
  // The highlight colors must not stay in the DC: the next item expects those the parent chose in
  // Paint.
  int nSaved = SaveDC(hdc);
  if (bSelected) {
    FillRect(hdc, &rcItem, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetBkColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  if (StyleBits(hwnd) & LBS_USETABSTOPS) {
    // DrawTabbedText takes no enabled flag, so the gray has to be set here. Selected items keep
    // the highlight text color in a disabled list, in both branches.
    if (!bEnabled && !bSelected) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    int y = rcText.top + (rcText.bottom - rcText.top - FontLineHeight(hdc)) / 2;
    DrawTabbedText(hdc, rcText.left, y, item.text, pState->tabs, AverageCharWidth(hdc));
  } else {
    DrawControlText(hdc, item.text.c_str(), rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS, bEnabled || bSelected);
  }
  RestoreDC(hdc, nSaved);
  // Drawn last, so that neither the highlight fill nor the text covers it.
  if (bFocusItem) DrawFocusRect(hdc, &rcItem);
}

void Paint(HWND hwnd, ListBoxState* pState, HDC hdc) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  SelectObject(hdc, FontOrDefault(pState->hFont));
  HBRUSH hbr = AskCtlColor(hwnd, Target(hwnd, *pState), WM_CTLCOLORLISTBOX, hdc);
  // The parent was just asked for colors and may have destroyed the list.
  if (!StillAlive(hwnd, pState)) return;
  FillWithBrush(hdc, rc, hbr);
  bool bEnabled = IsWindowEnabled(hwnd) != FALSE;
  RECT rcItem = rc;
  // Stops at the first item starting below the client area, so one that is cut off at the bottom
  // is still drawn: in 100 pixels, items of 16 starting at 0, 16 and so on to 96 make seven.
  for (long i = static_cast<long>(pState->topIndex); i < Count(*pState) && rcItem.top < rc.bottom; ++i) {
    rcItem.bottom = rcItem.top + HeightOf(hwnd, pState, i);
    DrawItem(hwnd, pState, hdc, i, rcItem, bEnabled);
    // Drawing may have run the owner's code, which can destroy the list or remove items.
    if (!StillAlive(hwnd, pState) || i >= Count(*pState)) return;
    rcItem.top = rcItem.bottom;
  }
}

// --- Input -----------------------------------------------------------------------------------

// A key's move from the current item, or from the item the owner named (WM_VKEYTOITEM).
void KeyMove(HWND hwnd, ListBoxState* pState, WPARAM vk, std::optional<long> fromOwner = std::nullopt) {
  long n = Count(*pState);
  if (n == 0) return;
  if (fromOwner) SetCaret(hwnd, pState, std::clamp(*fromOwner, 0L, n - 1));
  long from = IsMulti(hwnd) ? pState->caret : std::max(pState->curSel, 0L);
  // With nothing selected the move starts before the list, so that Down chooses item 0 and not
  // item 1.
  if (!IsMulti(hwnd) && pState->curSel < 0 && vk != VK_HOME && vk != VK_END) from = -1;
  if (fromOwner) from = pState->caret;
  long page = static_cast<long>(PageSize(hwnd, pState));
  long to = from;
  switch (vk) {
    case VK_UP: to = from - 1; break;
    case VK_DOWN: to = from + 1; break;
    // Moves by one less than a page: on a page of six showing items 10 to 15, Page Down goes from
    // 10 to 15, and Page Up goes from 15 to 10.
    case VK_PRIOR: to = from - page + 1; break;
    case VK_NEXT: to = from + page - 1; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = n - 1; break;
    case VK_SPACE:
      // Space toggles the caret's item in LBS_MULTIPLESEL lists; in the other kinds it changes
      // nothing here.
      if (StyleBits(hwnd) & LBS_MULTIPLESEL) {
        if (ChooseItem(hwnd, pState, pState->caret, true, false)) Notify(hwnd, pState, LBN_SELCHANGE);
      }
      return;
    default: return;
  }
  to = std::clamp(to, 0L, n - 1);
  // In these lists moving and selecting are separate steps, so the movement keys leave the
  // selection alone and send nothing.
  if (StyleBits(hwnd) & LBS_MULTIPLESEL) {
    SetCaret(hwnd, pState, to);
    MakeVisible(hwnd, pState, to);
    return;
  }
  bool bShift = KeyDown(VK_SHIFT) && (StyleBits(hwnd) & LBS_EXTENDEDSEL);
  if (ChooseItem(hwnd, pState, to, false, bShift)) Notify(hwnd, pState, LBN_SELCHANGE);
}

// LBS_WANTKEYBOARDINPUT: the owner sees keys first (WM_VKEYTOITEM, and WM_CHARTOITEM for lists
// without strings) and answers -2 (done), -1 (the list's own handling) or an item to act on.
std::optional<LRESULT> AskOwnerAboutKey(HWND hwnd, ListBoxState* pState, UINT message, WPARAM key) {
  // An empty result means that the owner wasn't asked, so callers need to fetch the state again
  // only when there is an answer.
  if (!(StyleBits(hwnd) & LBS_WANTKEYBOARDINPUT) || pState->hwndCombo) return std::nullopt;
  if (message == WM_CHARTOITEM && HasStrings(hwnd)) return std::nullopt;
  HWND hwndOwner = NotifyTarget(hwnd);
  if (!hwndOwner) return std::nullopt;
  // The key goes in the low word and the caret in the high one: key 0x28 at item 3 gives
  // 0x00030028. The caret is cut to 16 bits.
  WPARAM wParam = MAKEWPARAM(static_cast<WORD>(key), static_cast<WORD>(pState->caret));
  return static_cast<LRESULT>(static_cast<int>(SendMessage(hwndOwner, message, wParam, reinterpret_cast<LPARAM>(hwnd))));
}

void TypeToFind(HWND hwnd, ListBoxState* pState, WPARAM ch);

void OnKeyDown(HWND hwnd, ListBoxState* pState, WPARAM vk) {
  std::optional<LRESULT> answer = AskOwnerAboutKey(hwnd, pState, WM_VKEYTOITEM, vk);
  if (answer && !(pState = StateOf<ListBoxState>(hwnd))) return;
  if (answer && *answer == -2) return;
  // The item named is where the key's move starts, not where it ends: an answer of 4 to the Down
  // key chooses item 5. An answer of -1, or one past the last item, leaves the key to the list. In
  // OnChar, by contrast, the named item itself is chosen.
  if (answer && *answer >= 0 && *answer < Count(*pState)) KeyMove(hwnd, pState, vk, static_cast<long>(*answer));
  else KeyMove(hwnd, pState, vk);
}

void OnChar(HWND hwnd, ListBoxState* pState, WPARAM ch) {
  std::optional<LRESULT> answer = AskOwnerAboutKey(hwnd, pState, WM_CHARTOITEM, ch);
  if (answer && !(pState = StateOf<ListBoxState>(hwnd))) return;
  if (answer && *answer == -2) return;
  if (answer && *answer >= 0 && *answer < Count(*pState)) {
    if (ChooseItem(hwnd, pState, static_cast<long>(*answer), false, false)) Notify(hwnd, pState, LBN_SELCHANGE);
    return;
  }
  TypeToFind(hwnd, pState, ch);
}

void TypeToFind(HWND hwnd, ListBoxState* pState, WPARAM ch) {
  if (ch < 0x20 || ch >= 0x80 || !HasStrings(hwnd)) return;
  DWORD now = GetTickCount();
  // The subtraction is unsigned and so survives the tick counter's wrap: from 0xFFFFFF00 to 0x100
  // it gives 0x200, or 512 ms. Each accepted character restarts the waiting time.
  if (now - pState->lastTypedTick > kTypeAheadMs) pState->typed.clear();
  pState->lastTypedTick = now;
  pState->typed += static_cast<char>(ch);
  // FindString begins one past the index it gets. With item 4 current, a first "b" searches from
  // item 5, while "ba" passes 3 and so tests item 4 first. Values below -1 begin at item 0.
  long from = IsMulti(hwnd) ? pState->caret : pState->curSel;
  // A new first letter looks past the current item; a longer prefix may stay on it.
  LRESULT found = FindString(hwnd, pState, static_cast<WPARAM>(pState->typed.size() == 1 ? from : from - 1),
                             reinterpret_cast<LPARAM>(pState->typed.c_str()), false);
  if (found == LB_ERR) return;
  if (ChooseItem(hwnd, pState, static_cast<long>(found), false, false)) Notify(hwnd, pState, LBN_SELCHANGE);
}

void MouseChoose(HWND hwnd, ListBoxState* pState, POINT pt, WPARAM keys, bool bPress) {
  if (Count(*pState) == 0) return;
  RECT rc;
  GetClientRect(hwnd, &rc);
  if (!bPress && (pt.y < 0 || pt.y >= rc.bottom)) {
    // Dragging above or below the list scrolls it a line at a time.
    long top = static_cast<long>(pState->topIndex);
    // Happens before ItemAt, so the item is looked up with the new top. The step comes with each
    // mouse move outside the list, not from a timer.
    SetTopIndex(hwnd, pState, pt.y < 0 ? top - 1 : top + 1);
  }
  long index = ItemAt(hwnd, pState, pt);
  DWORD dwStyle = StyleBits(hwnd);
  bool changed = false;
  if (dwStyle & LBS_MULTIPLESEL) {
    if (bPress) changed = ChooseItem(hwnd, pState, index, true, false);
  } else if (dwStyle & LBS_EXTENDEDSEL) {
    bool bCtrl = (keys & MK_CONTROL) != 0, bShift = (keys & MK_SHIFT) != 0;
    // A drag acts like Shift without Ctrl: it selects from the anchor, which the press has set, to
    // the pointer and clears the rest.
    changed = bPress ? ChooseItem(hwnd, pState, index, bCtrl, bShift) : ChooseItem(hwnd, pState, index, false, true);
  } else {
    changed = ChooseItem(hwnd, pState, index, false, false);
  }
  if (changed && !pState->bDropped) Notify(hwnd, pState, LBN_SELCHANGE);
}

// The dropped-down list of a combo box holds the capture: see internal/combo_list.h.
bool DroppedMouse(HWND hwnd, ListBoxState* pState, UINT message, LPARAM lParam) {
  // Returns true for messages it has dealt with, and the window procedure then does nothing more;
  // others, such as the wheel or keys, take the normal path. Moving the pointer changes curSel
  // without LBN_SELCHANGE, and the combo learns of the end through ComboListFinished.
  RECT rc;
  GetClientRect(hwnd, &rc);
  POINT pt = PointOf(lParam);
  bool bInside = PtInRect(&rc, pt) != FALSE;
  switch (message) {
    case WM_MOUSEMOVE:
      if (bInside && Count(*pState) > 0) SelectOnly(hwnd, pState, ItemAt(hwnd, pState, pt));
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (bInside) {
        if (Count(*pState) > 0) SelectOnly(hwnd, pState, ItemAt(hwnd, pState, pt));
        pState->bTracking = true;
      } else {
        ComboListFinished(pState->hwndCombo, false);
      }
      return true;
    case WM_LBUTTONUP:
      // A release outside the list neither accepts nor cancels, so the list stays open.
      if (bInside) ComboListFinished(pState->hwndCombo, true);
      return true;
    default: return false;
  }
}

void SetFocusState(HWND hwnd, ListBoxState* pState, bool bFocus) {
  pState->bFocus = bFocus;
  InvalidateRect(hwnd, nullptr, FALSE);
  // A combo's list stays silent about focus changes.
  if (!pState->hwndCombo) Notify(hwnd, pState, bFocus ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

// A list of one item height asks it once, while it is made (a combo's list: for the combo).
void MeasureFixedItems(HWND hwnd, ListBoxState* pState) {
  int cy = MeasureItem(hwnd, pState, 0, 0);
  // The state is fetched again because the owner may have destroyed the list. If its answer was
  // unusable, the font's height stays in force.
  if ((pState = StateOf<ListBoxState>(hwnd)) && cy > 0) pState->itemHeight = cy;
}

// Without LBS_NOINTEGRALHEIGHT the list is as high as a whole number of items (of one height).
void FitIntegralHeight(HWND hwnd, ListBoxState* pState) {
  if ((StyleBits(hwnd) & LBS_NOINTEGRALHEIGHT) || IsVariable(hwnd)) return;
  RECT rcClient, rcWindow;
  GetClientRect(hwnd, &rcClient);
  GetWindowRect(hwnd, &rcWindow);
  int cy = ItemHeight(hwnd, pState);
  // A client height of 100 with items of 16 leaves 4 pixels over, so the window shrinks by 4 and
  // shows exactly six items. A list lower than one item keeps its size.
  int extra = rcClient.bottom % cy;
  if (extra == 0 || rcClient.bottom < cy) return;
  SetWindowPos(hwnd, nullptr, 0, 0, rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top - extra,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT SelectionMessage(HWND hwnd, ListBoxState* pState, UINT message, WPARAM wParam, LPARAM lParam) {
  long n = Count(*pState);
  switch (message) {
    case LB_SETCURSEL: {
      long index = static_cast<long>(static_cast<int>(wParam));
      if (IsMulti(hwnd)) return LB_ERR;
      // Any index outside the list clears the selection, but only -1 counts as a proper request to
      // do so and returns 0. Selection changes made by message send no LBN_SELCHANGE.
      if (index < 0 || index >= n) {
        SelectOnly(hwnd, pState, -1);
        return index == -1 ? 0 : LB_ERR;
      }
      SelectOnly(hwnd, pState, index);
      MakeVisible(hwnd, pState, index);
      return index;
    }
    case LB_GETCURSEL:
      // A multi-selection list has no single choice, so it answers with its caret, or LB_ERR when
      // it is empty.
      if (IsMulti(hwnd)) return pState->caret < n ? pState->caret : LB_ERR;
      return pState->curSel;
    case LB_SETSEL: {
      long index = static_cast<long>(static_cast<int>(lParam));
      if (!IsMulti(hwnd) || index < -1 || index >= n) return LB_ERR;
      // An index of -1 stands for all items and leaves the caret alone. The index comes in lParam
      // here, the new state in wParam.
      for (long i = (index == -1 ? 0 : index); i < (index == -1 ? n : index + 1); ++i)
        pState->items.At(static_cast<size_t>(i)).bSelected = wParam != 0;
      if (index >= 0) pState->caret = index;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case LB_GETSEL: {
      long index = static_cast<long>(static_cast<int>(wParam));
      if (index < 0 || index >= n) return LB_ERR;
      return IsSelected(hwnd, *pState, index) ? 1 : 0;
    }
    case LB_GETSELCOUNT: {
      if (!IsMulti(hwnd)) return LB_ERR;
      long count = 0;
      for (long i = 0; i < n; ++i) count += pState->items.At(static_cast<size_t>(i)).bSelected;
      return count;
    }
    case LB_GETSELITEMS: {
      long cMax = static_cast<long>(static_cast<int>(wParam));
      if (!IsMulti(hwnd) || cMax < 0 || (!lParam && cMax > 0)) return LB_ERR;
      int* pItems = reinterpret_cast<int*>(lParam);
      long count = 0;
      // Writes indexes in rising order and stops at the capacity the caller gave, even if more
      // items are selected.
      for (long i = 0; i < n && count < cMax; ++i)
        if (pState->items.At(static_cast<size_t>(i)).bSelected) pItems[count++] = static_cast<int>(i);
      return count;
    }
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX: {
      if (!IsMulti(hwnd)) return LB_ERR;
      // The plain form packs both ends into lParam, 16 bits each, so it can't reach past item
      // 65535; the EX form has a full parameter for each end.
      long first = message == LB_SELITEMRANGE ? LOWORD(lParam) : static_cast<long>(static_cast<int>(wParam));
      long last = message == LB_SELITEMRANGE ? HIWORD(lParam) : static_cast<long>(static_cast<int>(lParam));
      // In the EX form the order of the ends carries the meaning: 2, 5 selects items 2 to 5, while
      // 5, 2 deselects the same items.
      bool bSelect = message == LB_SELITEMRANGE ? wParam != 0 : first <= last;
      if (first > last) std::swap(first, last);
      first = std::max(first, 0L);
      last = std::min(last, n - 1);
      for (long i = first; i <= last; ++i) pState->items.At(static_cast<size_t>(i)).bSelected = bSelect;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case LB_SELECTSTRING: {
      LRESULT found = FindString(hwnd, pState, wParam, lParam, false);
      if (found == LB_ERR || IsMulti(hwnd)) return LB_ERR;
      SelectOnly(hwnd, pState, static_cast<long>(found));
      MakeVisible(hwnd, pState, static_cast<long>(found));
      return found;
    }
    default: return LB_ERR;
  }
}

}  // namespace

// Called by the combo box when it shows or hides its list.
void SetComboListDropped(HWND hwndList, bool bDropped) {
  ListBoxState* pState = StateOf<ListBoxState>(hwndList);
  if (!pState) return;
  pState->bDropped = bDropped;
  pState->bTracking = false;
  if (bDropped) {
    // The list may have been resized or filled while closed, so the top is brought into range
    // before the selected item is scrolled into view. With no selection MakeVisible does nothing.
    SetTopIndex(hwndList, pState, static_cast<long>(pState->topIndex));
    MakeVisible(hwndList, pState, pState->curSel);
  }
}

}  // namespace px::controls

using namespace px::controls;

LRESULT CALLBACK PxListBoxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ListBoxState* pState = StateForMessage<ListBoxState>(hwnd, message);
  if (!pState) return DefWindowProc(hwnd, message, wParam, lParam);
  // Comes before the switch, so that an open drop-down list never reaches the ordinary button
  // handling, which would take focus or start a drag.
  if (pState->bDropped && DroppedMouse(hwnd, pState, message, lParam)) return 0;
  switch (message) {
    case WM_NCCREATE: {
      char szClass[16] = {};
      auto* pcs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      // The class name tells a drop-down list from an ordinary one, whose creation parameter
      // belongs to the program and must not be taken for a window.
      if (GetClassName(hwnd, szClass, sizeof szClass) && strcasecmp(szClass, PX_WC_COMBOLBOX) == 0 && pcs)
        pState->hwndCombo = reinterpret_cast<HWND>(pcs->lpCreateParams);
      // Read once at creation, so that later updates don't depend on whether the bar is showing at
      // that moment.
      pState->bScrollBar = (StyleBits(hwnd) & WS_VSCROLL) != 0;
      return DefWindowProc(hwnd, message, wParam, lParam);
    }
    case WM_CREATE:
      // The order matters: the height must be measured before FitIntegralHeight divides by it, and
      // the scroll bar needs the final size. Each step can run other code, so the state is fetched
      // again in between.
      if (StyleBits(hwnd) & LBS_OWNERDRAWFIXED) MeasureFixedItems(hwnd, pState);
      if ((pState = StateOf<ListBoxState>(hwnd)) && !pState->hwndCombo) FitIntegralHeight(hwnd, pState);
      if ((pState = StateOf<ListBoxState>(hwnd))) UpdateScrollBar(hwnd, pState);
      return 0;
    // Done here, while the window still exists and can name its owner; the state object itself
    // lives until WM_NCDESTROY.
    case WM_DESTROY: SendDeleteItems(hwnd, *pState, TakeAllItems(hwnd, pState)); break;
    case WM_NCDESTROY:
      DeleteState<ListBoxState>(hwnd);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    // Claims the erasing as done, because Paint fills the whole client area with the brush the
    // parent chose.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      PaintDC dc(hwnd, message, wParam);
      if (dc.hdc()) Paint(hwnd, pState, dc.hdc());
      return 0;
    }
    case WM_SIZE: SetTopIndex(hwnd, pState, static_cast<long>(pState->topIndex)); return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_SETFONT:
      pState->hFont = reinterpret_cast<HFONT>(wParam);
      // Forgets the old font's height so that ItemHeight measures again. Owner-drawn lists keep
      // the height their owner gave.
      if (!IsOwnerDraw(hwnd)) pState->itemHeight = 0;
      UpdateScrollBar(hwnd, pState);
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(pState->hFont);
    case WM_SETFOCUS: SetFocusState(hwnd, pState, true); return 0;
    case WM_KILLFOCUS: SetFocusState(hwnd, pState, false); return 0;
    case WM_LBUTTONDOWN:
      if (GetFocus() != hwnd && !pState->hwndCombo) SetFocus(hwnd);
      // SetFocus sends messages to both windows concerned, and their handlers may destroy this
      // list.
      if (!(pState = StateOf<ListBoxState>(hwnd))) return 0;
      pState->bTracking = true;
      SetCapture(hwnd);
      MouseChoose(hwnd, pState, PointOf(lParam), wParam, true);
      return 0;
    case WM_MOUSEMOVE:
      if (pState->bTracking && !(StyleBits(hwnd) & LBS_MULTIPLESEL)) MouseChoose(hwnd, pState, PointOf(lParam), wParam, false);
      return 0;
    case WM_LBUTTONUP:
      if (pState->bTracking) {
        pState->bTracking = false;
        ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED: pState->bTracking = false; return 0;
    case WM_LBUTTONDBLCLK: Notify(hwnd, pState, LBN_DBLCLK); return 0;
    case WM_KEYDOWN: OnKeyDown(hwnd, pState, wParam); return 0;
    case WM_CHAR: OnChar(hwnd, pState, wParam); return 0;
    case WM_VSCROLL: {
      long top = static_cast<long>(pState->topIndex), page = static_cast<long>(PageSize(hwnd, pState));
      switch (LOWORD(wParam)) {
        case SB_LINEUP: --top; break;
        case SB_LINEDOWN: ++top; break;
        case SB_PAGEUP: top -= page; break;
        case SB_PAGEDOWN: top += page; break;
        case SB_TOP: top = 0; break;
        // Goes past the end on purpose: SetTopIndex limits it to the last full page, as it does
        // for the line and page steps.
        case SB_BOTTOM: top = Count(*pState); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
          // Asks the scroll bar for the position, since the one in wParam has only 16 bits and
          // would be wrong in longer lists.
          SCROLLINFO si = {sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
          GetScrollInfo(hwnd, SB_VERT, &si);
          top = si.nTrackPos;
          break;
        }
        default: return 0;
      }
      SetTopIndex(hwnd, pState, top);
      return 0;
    }
    case WM_MOUSEWHEEL:
      // One wheel notch of 120 moves three items: a delta of -240 gives -240 / 120 * 3 = -6, which
      // is subtracted and so moves the top six items down.
      SetTopIndex(hwnd, pState, static_cast<long>(pState->topIndex) - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3);
      return 0;
    case LB_ADDSTRING: return InsertItem(hwnd, pState, -1, lParam, true);
    case LB_INSERTSTRING: return InsertItem(hwnd, pState, static_cast<long>(static_cast<int>(wParam)), lParam, false);
    case LB_DELETESTRING: return DeleteItem(hwnd, pState, wParam);
    case LB_RESETCONTENT: ResetContent(hwnd, pState); return 0;
    case LB_GETCOUNT: return Count(*pState);
    case LB_GETTEXT: return GetItemText(hwnd, pState, wParam, lParam);
    case LB_GETTEXTLEN: {
      long index = static_cast<long>(static_cast<int>(wParam));
      if (index < 0 || index >= Count(*pState)) return LB_ERR;
      return HasStrings(hwnd) ? static_cast<LRESULT>(pState->items.At(static_cast<size_t>(index)).text.size())
                              : static_cast<LRESULT>(sizeof(ULONG_PTR));
    }
    case LB_GETITEMDATA: {
      long index = static_cast<long>(static_cast<int>(wParam));
      if (index < 0 || index >= Count(*pState)) return LB_ERR;
      return static_cast<LRESULT>(pState->items.At(static_cast<size_t>(index)).data);
    }
    case LB_SETITEMDATA: {
      long index = static_cast<long>(static_cast<int>(wParam));
      if (index < 0 || index >= Count(*pState)) return LB_ERR;
      pState->items.At(static_cast<size_t>(index)).data = static_cast<ULONG_PTR>(lParam);
      return 0;
    }
    case LB_FINDSTRING: return FindString(hwnd, pState, wParam, lParam, false);
    case LB_FINDSTRINGEXACT: return FindString(hwnd, pState, wParam, lParam, true);
    case LB_SETTOPINDEX: {
      long index = static_cast<long>(static_cast<int>(wParam));
      // Index 0 is accepted even for an empty list, where the top is 0 as well.
      if (index < 0 || (index >= Count(*pState) && index > 0)) return LB_ERR;
      SetTopIndex(hwnd, pState, index);
      return 0;
    }
    case LB_GETTOPINDEX: return static_cast<LRESULT>(pState->topIndex);
    case LB_GETITEMRECT: {
      long index = static_cast<long>(static_cast<int>(wParam));
      if (!lParam || index < 0 || (index >= Count(*pState) && index > 0)) return LB_ERR;
      *reinterpret_cast<RECT*>(lParam) = ItemRect(hwnd, pState, index);
      return 0;
    }
    case LB_SETITEMHEIGHT: {
      int cy = static_cast<int>(LOWORD(lParam));
      long index = static_cast<long>(static_cast<int>(wParam));
      if (cy <= 0 || cy > 255) return LB_ERR;
      // Variable-height lists change the one item named; in the others the index is ignored and
      // all items get the height. Either way the number of items that fit changes, so the top is
      // checked again.
      if (IsVariable(hwnd)) {
        if (index < 0 || index >= Count(*pState)) return LB_ERR;
        pState->items.At(static_cast<size_t>(index)).height = cy;
      } else {
        pState->itemHeight = cy;
      }
      SetTopIndex(hwnd, pState, static_cast<long>(pState->topIndex));
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case LB_GETITEMHEIGHT: {
      long index = static_cast<long>(static_cast<int>(wParam));
      if (IsVariable(hwnd) && (index < 0 || index >= Count(*pState))) return LB_ERR;
      return HeightOf(hwnd, pState, index);
    }
    case LB_SETTABSTOPS:
      if (!(StyleBits(hwnd) & LBS_USETABSTOPS) ||
          !pState->tabs.Set(static_cast<int>(wParam), reinterpret_cast<const int*>(lParam)))
        return FALSE;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case LB_SETCARETINDEX: {
      long index = static_cast<long>(static_cast<int>(wParam));
      if (index < 0 || index >= Count(*pState)) return LB_ERR;
      SetCaret(hwnd, pState, index);
      MakeVisible(hwnd, pState, index);
      return 0;
    }
    case LB_GETCARETINDEX: return Count(*pState) ? pState->caret : (IsMulti(hwnd) ? 0 : LB_ERR);
    case LB_SETANCHORINDEX: {
      long index = static_cast<long>(static_cast<int>(wParam));
      if (index < 0 || index >= Count(*pState)) return LB_ERR;
      pState->anchor = index;
      return 0;
    }
    case LB_GETANCHORINDEX: return pState->anchor;
    case LB_ITEMFROMPOINT: {
      POINT pt = PointOf(lParam);
      RECT rc;
      GetClientRect(hwnd, &rc);
      if (Count(*pState) == 0) return MAKELRESULT(0, 1);
      long index = ItemAt(hwnd, pState, pt);
      // ItemAt answers the nearest item even for a point beside the items, so the high word says
      // whether the point missed. With three items of 16 and y = 60, the answer is item 2 with 1
      // in the high word, because that item ends at 48.
      bool bOutside = !PtInRect(&rc, pt) || pt.y >= ItemRect(hwnd, pState, index).bottom;
      return MAKELRESULT(static_cast<WORD>(index), bOutside ? 1 : 0);
    }
    case LB_INITSTORAGE: return Count(*pState);
    case LB_DIR: return AddDirectory(hwnd, pState, static_cast<UINT>(wParam), reinterpret_cast<const char*>(lParam));
    case LB_SETCURSEL:
    case LB_GETCURSEL:
    case LB_SETSEL:
    case LB_GETSEL:
    case LB_GETSELCOUNT:
    case LB_GETSELITEMS:
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX:
    case LB_SELECTSTRING: return SelectionMessage(hwnd, pState, message, wParam, lParam);
    default: break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}
