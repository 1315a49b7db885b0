// List view items: display-info callbacks, state changes with their notifications, and the
// item searches of LVM_GETNEXTITEM.
#include <algorithm>
#include <cstring>

#include "platform/controls/common/text_support.h"
#include "platform/controls/internal/control_support.h"
#include "platform/controls/listview/list_view_state.h"

namespace px::controls {
namespace {

// Reads rows for display and changes their state, with the parent window taking part through
// notifications. GetItem answers from the stored row and asks the parent for callback parts;
// CellText and ItemImage are thin wrappers over it. State changes go through SetRowState, which
// SelectOnly calls row by row, while NextItem finds the rows concerned. A handler in the parent
// may edit the list or destroy the control, so SetRowState and SelectOnly return false to make
// their callers stop.
constexpr int kDispInfoText = 260;  // buffer offered to the parent for the control's own text needs


}  // namespace

bool StillAliveList(HWND hwnd, const ListViewState* pState) { return StillAlive(hwnd, pState); }

void SendListNotify(HWND hwnd, int code, long iItem, int iSubItem, LPARAM lParam, POINT ptAction) {
  NMLISTVIEW nm = {};
  nm.iItem = static_cast<int>(iItem);
  nm.iSubItem = iSubItem;
  nm.lParam = lParam;
  nm.ptAction = ptAction;
  SendNotify(hwnd, code, &nm.hdr);
}

// A sub-item beyond the stored cells is no error and reads as empty text. Once the notification is
// sent, only the local info and the caller's item are used, because the handler may have removed
// the row.
bool GetItem(HWND hwnd, ListViewState* pState, LVITEM* pItem) {
  if (!pItem || !ValidRow(*pState, pItem->iItem) || pItem->iSubItem < 0) return false;
  ListRow& row = pState->rows.At(static_cast<size_t>(pItem->iItem));
  UINT callbackMask = 0;
  if (pItem->mask & LVIF_TEXT) {
    const ListCell* pCell =
        static_cast<size_t>(pItem->iSubItem) < row.cells.size() ? &row.cells[static_cast<size_t>(pItem->iSubItem)] : nullptr;
    if (pCell && pCell->bTextCallback) callbackMask |= LVIF_TEXT;
    else CopyTextTo(pCell ? pCell->text.c_str() : "", pItem->pszText, pItem->cchTextMax);
  }
  if (pItem->mask & LVIF_IMAGE) {
    if (row.bImageCallback && pItem->iSubItem == 0) callbackMask |= LVIF_IMAGE;
    else pItem->iImage = pItem->iSubItem == 0 ? row.iImage : 0;
  }
  if (pItem->mask & LVIF_PARAM) pItem->lParam = row.lParam;
  if (pItem->mask & LVIF_STATE) pItem->state = row.state & pItem->stateMask;
  if (pItem->mask & LVIF_INDENT) pItem->iIndent = row.iIndent;
  if (!callbackMask) return true;
  // Nothing is cached: every need of a callback part asks the parent again.
  NMLVDISPINFO info = {};
  info.item.mask = callbackMask;
  info.item.iItem = pItem->iItem;
  info.item.iSubItem = pItem->iSubItem;
  info.item.state = row.state;
  info.item.lParam = row.lParam;
  info.item.pszText = pItem->pszText;
  info.item.cchTextMax = pItem->cchTextMax;
  info.item.iImage = row.iImage;
  // Emptied first, so a parent that writes nothing yields empty text instead of the caller's
  // leftovers.
  if ((callbackMask & LVIF_TEXT) && pItem->pszText && pItem->cchTextMax > 0) pItem->pszText[0] = '\0';
  SendNotify(hwnd, LVN_GETDISPINFO, &info.hdr);
  if (callbackMask & LVIF_TEXT) {
    // The parent either wrote into the buffer or pointed pszText at its own text.
    if (info.item.pszText != pItem->pszText && info.item.pszText != LPSTR_TEXTCALLBACK)
      CopyTextTo(info.item.pszText, pItem->pszText, pItem->cchTextMax);
    else if (pItem->pszText && pItem->cchTextMax > 0)
      pItem->pszText[pItem->cchTextMax - 1] = '\0';
  }
  if (callbackMask & LVIF_IMAGE) pItem->iImage = info.item.iImage;
  return true;
}

// An invalid row gives the same empty string as a blank cell. Text the parent writes into the
// buffer is cut to 259 characters, as GetItem puts a terminator in the last place.
std::string CellText(HWND hwnd, ListViewState* pState, long iItem, int iSubItem) {
  char buffer[kDispInfoText] = {};
  LVITEM item = {};
  item.mask = LVIF_TEXT;
  item.iItem = static_cast<int>(iItem);
  item.iSubItem = iSubItem;
  item.pszText = buffer;
  item.cchTextMax = sizeof buffer;
  if (!GetItem(hwnd, pState, &item)) return {};
  return buffer;
}

int ItemImage(HWND hwnd, ListViewState* pState, long iItem) {
  LVITEM item = {};
  item.mask = LVIF_IMAGE;
  item.iItem = static_cast<int>(iItem);
  return GetItem(hwnd, pState, &item) ? item.iImage : -1;
}

// False means a bad index, a veto by the parent or a destroyed control. The recursive calls pass a
// state of 0, so they skip both clearing branches and go just one level deep.
bool SetRowState(HWND hwnd, ListViewState* pState, long iItem, UINT state, UINT mask) {
  if (!ValidRow(*pState, iItem)) return false;
  if ((state & mask & LVIS_SELECTED) && (GetWindowLong(hwnd, GWL_STYLE) & LVS_SINGLESEL)) {
    // One selected row at most: the others go first.
    for (long i = NextItem(*pState, -1, LVNI_SELECTED); i >= 0; i = NextItem(*pState, i, LVNI_SELECTED)) {
      if (i == iItem) continue;
      if (!SetRowState(hwnd, pState, i, 0, LVIS_SELECTED)) return false;
    }
  }
  if ((state & mask & LVIS_FOCUSED)) {
    long iFocus = NextItem(*pState, -1, LVNI_FOCUSED);
    if (iFocus >= 0 && iFocus != iItem && !SetRowState(hwnd, pState, iFocus, 0, LVIS_FOCUSED)) return false;
  }
  ListRow* pRow = &pState->rows.At(static_cast<size_t>(iItem));
  UINT oldState = pRow->state;
  // Bits outside the mask survive: a focused row (1) given state 2 with mask 2 becomes 3, focused
  // and selected.
  UINT newState = (oldState & ~mask) | (state & mask);
  if (newState == oldState) return true;
  NMLISTVIEW nm = {};
  nm.iItem = static_cast<int>(iItem);
  nm.uNewState = newState;
  nm.uOldState = oldState;
  nm.uChanged = LVIF_STATE;
  nm.lParam = pRow->lParam;
  if (SendNotify(hwnd, LVN_ITEMCHANGING, &nm.hdr)) return false;
  // The handler ran arbitrary code, so the control and the index are checked again, and the row
  // pointer and old state are fetched anew instead of reusing values from before the call.
  if (!StillAlive(hwnd, pState) || !ValidRow(*pState, iItem)) return false;
  pRow = &pState->rows.At(static_cast<size_t>(iItem));
  oldState = pRow->state;
  newState = (oldState & ~mask) | (state & mask);
  pRow->state = newState;
  // The count moves only when the selected bit really flips; NextItem trusts a count of 0 to skip
  // its walk.
  if ((oldState ^ newState) & LVIS_SELECTED) {
    if (newState & LVIS_SELECTED) ++pState->selectedCount;
    else --pState->selectedCount;
  }
  InvalidateRow(hwnd, pState, iItem);
  nm = {};
  nm.iItem = static_cast<int>(iItem);
  nm.uNewState = newState;
  nm.uOldState = oldState;
  nm.uChanged = LVIF_STATE;
  nm.lParam = pRow->lParam;
  SendNotify(hwnd, LVN_ITEMCHANGED, &nm.hdr);
  return StillAlive(hwnd, pState);
}

// A negative index just clears the selection. If the row is already selected it is left out of the
// clearing pass, so it gets no deselect notification.
bool SelectOnly(HWND hwnd, ListViewState* pState, long iItem) {
  for (long i = NextItem(*pState, -1, LVNI_SELECTED); i >= 0; i = NextItem(*pState, i, LVNI_SELECTED)) {
    if (i != iItem && !SetRowState(hwnd, pState, i, 0, LVIS_SELECTED)) return false;
  }
  if (iItem < 0) return true;
  return SetRowState(hwnd, pState, iItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

long NextItem(const ListViewState& state, long iStart, UINT flags) {
  UINT want = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
  long count = RowCount(state);
  auto matches = [&](long i) {
    UINT rowState = const_cast<ListViewState&>(state).rows.At(static_cast<size_t>(i)).state;
    // Wanted bits must all be set: asking for focused and selected (3) rejects a row that is only
    // selected (2). With no wanted bits, every row matches.
    return (rowState & want) == want;
  };
  // Nothing selected: no need to walk the rows.
  if ((want & LVNI_SELECTED) && state.selectedCount == 0) return -1;
  if (flags & LVNI_ABOVE) {
    // The start row itself is excluded, and a start past the end is pulled back: with 5 rows and a
    // start of 9, the walk begins at row 4.
    for (long i = std::min(iStart, count) - 1; i >= 0; --i)
      if (matches(i)) return i;
    return -1;
  }
  for (long i = std::max(-1L, iStart) + 1; i < count; ++i)
    if (matches(i)) return i;
  return -1;
}

}  // namespace px::controls
