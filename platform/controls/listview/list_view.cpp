// The "SysListView32" class: its messages, rows and columns.
//
// Row lifetime: every row that goes (LVM_DELETEITEM, LVM_DELETEALLITEMS, the window's
// destruction during WM_DESTROY) is announced with LVN_DELETEITEM while it still exists;
// LVM_DELETEALLITEMS and destruction first send LVN_DELETEALLITEMS, and only a TRUE answer
// there skips the per-row notices (a parent that answers TRUE frees its row data itself).
// Column widths arrive as signed 16-bit values in LVM_SETCOLUMNWIDTH.
#include "platform/controls/listview/list_view.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "platform/controls/edit.h"
#include "platform/controls/common/state_window_proc.h"
#include "platform/controls/internal/control_support.h"
#include "platform/controls/listview/list_view_state.h"

namespace px::controls {
namespace {

// Sets the row height again after a change of style, font or image list. cyRow stays 0 unless an
// owner-draw parent answers WM_MEASUREITEM with a height from 1 to 0x7FFF. The default height is
// offered in the structure, so a parent that leaves it alone answers with that default.
void MeasureRows(HWND hwnd, ListViewState* pState) {
  pState->cyRow = 0;
  int cyDefault = RowHeight(hwnd, pState);
  if (!IsOwnerDraw(hwnd)) return;
  MEASUREITEMSTRUCT mis = {};
  mis.CtlType = ODT_LISTVIEW;
  mis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  mis.itemHeight = static_cast<UINT>(cyDefault);
  SendMessage(GetParent(hwnd), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  // The parent's handler may have destroyed the list, and then pState must not be written.
  if (!StillAlive(hwnd, pState)) return;
  if (mis.itemHeight > 0 && mis.itemHeight < 0x8000) pState->cyRow = static_cast<int>(mis.itemHeight);
}

// Call after the rows from iFirst on have changed place. Rows above it did not move, so the
// repaint starts at that row, or at the top row if iFirst has scrolled out above it.
void RowsChanged(HWND hwnd, ListViewState* pState, long iFirst) {
  RECT rcArea = RowAreaRect(hwnd, pState);
  RECT rcFrom = ItemRect(hwnd, pState, std::max(iFirst, static_cast<long>(pState->topIndex)), LVIR_BOUNDS);
  rcArea.top = std::max(rcArea.top, rcFrom.top);
  if (rcArea.top < rcArea.bottom) InvalidateRect(hwnd, &rcArea, TRUE);
  // Deleting rows can leave topIndex past the last full page. With 20 rows and 8 per page the
  // highest top is 12; with 5 rows it is 0. If the top has to move, every visible row moves with
  // it, so the whole window is repainted.
  long maxTop = std::max(0L, RowCount(*pState) - std::max(1L, CountPerPage(hwnd, pState)));
  if (static_cast<long>(pState->topIndex) > maxTop) {
    pState->topIndex = static_cast<size_t>(maxTop);
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  UpdateScrollBars(hwnd, pState);
}

// Cells are made on demand: writing subitem 3 to a row with one cell grows it to four, with empty
// cells between. iSubItem must not be negative; the callers check it or pass 0.
void SetCellText(ListRow* pRow, int iSubItem, LPCSTR pszText) {
  if (pRow->cells.size() <= static_cast<size_t>(iSubItem)) pRow->cells.resize(static_cast<size_t>(iSubItem) + 1);
  ListCell& cell = pRow->cells[static_cast<size_t>(iSubItem)];
  // LPSTR_TEXTCALLBACK is a marker value, not a string, so it has to be recognised before pszText
  // is copied. Such a cell keeps the flag and an empty text.
  cell.bTextCallback = pszText == LPSTR_TEXTCALLBACK;
  cell.text = (!pszText || cell.bTextCallback) ? "" : pszText;
}

// Binary search over rows that must already be in the wanted order. Equal texts count as coming
// before the new one in both directions: "b" goes to 2 in a, b, c and also to 2 in the descending
// c, b, a.
long SortedPosition(HWND hwnd, ListViewState* pState, const std::string& text, bool bDescending) {
  long lo = 0, hi = RowCount(*pState);
  while (lo < hi) {
    long mid = (lo + hi) / 2;
    int cmp = strcasecmp(CellText(hwnd, pState, mid, 0).c_str(), text.c_str());
    bool bBefore = bDescending ? cmp >= 0 : cmp <= 0;
    if (bBefore) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

LRESULT InsertItem(HWND hwnd, ListViewState* pState, const LVITEM* pItem) {
  // A row is created through its subitem 0; the other cells are filled later by SetItem. A
  // negative index is refused, while one past the end is cut down to append.
  if (!pItem || pItem->iSubItem != 0 || pItem->iItem < 0) return -1;
  auto pRow = std::make_unique<ListRow>();
  if (pItem->mask & LVIF_TEXT) SetCellText(pRow.get(), 0, pItem->pszText);
  if (pItem->mask & LVIF_IMAGE) {
    pRow->bImageCallback = pItem->iImage == I_IMAGECALLBACK;
    pRow->iImage = pItem->iImage;
  }
  if (pItem->mask & LVIF_PARAM) pRow->lParam = pItem->lParam;
  if (pItem->mask & LVIF_INDENT) pRow->iIndent = pItem->iIndent;
  if (pItem->mask & LVIF_STATE) pRow->state = pItem->state & pItem->stateMask;
  DWORD dwStyle = StyleOf(hwnd);
  long index = std::min(static_cast<long>(pItem->iItem), RowCount(*pState));
  // With a sort style the caller's index is ignored and the text decides the position.
  if (dwStyle & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
    std::string text = pRow->cells.empty() ? std::string() : pRow->cells[0].text;
    index = SortedPosition(hwnd, pState, text, (dwStyle & LVS_SORTDESCENDING) != 0);
  }
  bool bSelected = (pRow->state & LVIS_SELECTED) != 0;
  // Read now, because pRow is empty once it has moved into the store and the notice below still
  // needs the value.
  LPARAM lParam = pRow->lParam;
  pState->rows.Insert(static_cast<size_t>(index), std::move(pRow));
  if (bSelected) ++pState->selectedCount;
  // The anchor and the edited row are kept as indices, so a row inserted at or before them pushes
  // them up: anchor 4 and a new row at 4 give 5. When unset they are -1 and stay so, since index
  // is not negative here.
  if (pState->iAnchor >= index) ++pState->iAnchor;
  if (pState->iEditItem >= index) ++pState->iEditItem;
  RowsChanged(hwnd, pState, index);
  SendListNotify(hwnd, LVN_INSERTITEM, index, 0, lParam);
  return index;
}

// Takes the row out and corrects what depends on positions: the selected count, the anchor and the
// edited row. It neither notifies nor repaints, which is left to the callers. There is no case for
// erasing the edited row itself, so the edit has to be ended beforehand.
void EraseRow(HWND hwnd, ListViewState* pState, long index) {
  std::unique_ptr<ListRow> pRow = pState->rows.Erase(static_cast<size_t>(index));
  if (pRow->state & LVIS_SELECTED) --pState->selectedCount;
  if (pState->iAnchor > index) --pState->iAnchor;
  else if (pState->iAnchor == index) pState->iAnchor = -1;
  if (pState->iEditItem > index) --pState->iEditItem;
  (void)hwnd;
}

BOOL DeleteItem(HWND hwnd, ListViewState* pState, long index) {
  if (!ValidRow(*pState, index)) return FALSE;
  if (pState->iEditItem == index) EndLabelEdit(hwnd, pState, true);
  SendListNotify(hwnd, LVN_DELETEITEM, index, 0, pState->rows.At(static_cast<size_t>(index)).lParam);
  // The notice runs the parent's code, which may destroy the list or delete rows itself, so both
  // are checked again before the index is used.
  if (!StillAlive(hwnd, pState) || !ValidRow(*pState, index)) return FALSE;
  EraseRow(hwnd, pState, index);
  RowsChanged(hwnd, pState, index);
  return TRUE;
}

void DeleteAllItems(HWND hwnd, ListViewState* pState, bool bDestroying) {
  if (pState->hwndEdit) EndLabelEdit(hwnd, pState, true);
  if (RowCount(*pState) == 0) return;
  NMLISTVIEW nm = {};
  // The notice concerns the whole list, so it names no row.
  nm.iItem = -1;
  bool bQuiet = SendNotify(hwnd, LVN_DELETEALLITEMS, &nm.hdr) != 0;
  if (!StillAlive(hwnd, pState)) return;
  if (!bQuiet) {
    // From the end, so that every notice names a row that still has its index.
    while (RowCount(*pState) > 0) {
      long last = RowCount(*pState) - 1;
      SendListNotify(hwnd, LVN_DELETEITEM, last, 0, pState->rows.At(static_cast<size_t>(last)).lParam);
      if (!StillAlive(hwnd, pState)) return;
      // If the parent deleted a row itself while handling the notice, the count is already down to
      // last and erasing at that index would run past the end.
      if (RowCount(*pState) > last) EraseRow(hwnd, pState, last);
    }
  }
  pState->rows.Clear();
  pState->selectedCount = 0;
  pState->iAnchor = -1;
  pState->topIndex = 0;
  // A window on its way out needs neither a repaint nor scroll bars.
  if (!bDestroying) {
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateScrollBars(hwnd, pState);
  }
}

BOOL SetItem(HWND hwnd, ListViewState* pState, const LVITEM* pItem) {
  if (!pItem || !ValidRow(*pState, pItem->iItem) || pItem->iSubItem < 0) return FALSE;
  // State, param and indent belong to the whole row, so asking for them on a subitem fails before
  // anything is changed. An image on a subitem passes this check but is not stored.
  if (pItem->iSubItem > 0 && (pItem->mask & ~LVIF_TEXT)) {
    if (pItem->mask & (LVIF_STATE | LVIF_PARAM | LVIF_INDENT)) return FALSE;
  }
  ListRow& row = pState->rows.At(static_cast<size_t>(pItem->iItem));
  if (pItem->mask & LVIF_TEXT) SetCellText(&row, pItem->iSubItem, pItem->pszText);
  if ((pItem->mask & LVIF_IMAGE) && pItem->iSubItem == 0) {
    row.bImageCallback = pItem->iImage == I_IMAGECALLBACK;
    row.iImage = pItem->iImage;
  }
  // The param is set through the row store, which also answers FindParam, instead of being written
  // into the row directly.
  if (pItem->mask & LVIF_PARAM) pState->rows.SetParam(row, pItem->lParam);
  if (pItem->mask & LVIF_INDENT) row.iIndent = pItem->iIndent;
  InvalidateRow(hwnd, pState, pItem->iItem);
  // State comes last because its result becomes the answer; the other fields are already stored
  // even when that is FALSE.
  if (pItem->mask & LVIF_STATE) return SetRowState(hwnd, pState, pItem->iItem, pItem->state, pItem->stateMask);
  return TRUE;
}

// iStart is the row before the first one tried, so -1 means from the top, and a start out of range
// is treated as -1. With 5 rows, start 3 and LVFI_WRAP the order is 4, 0, 1, 2, 3, so the start
// row itself comes last. Without wrapping only row 4 is tried.
LRESULT FindItem(HWND hwnd, ListViewState* pState, long iStart, const LVFINDINFO* pFind) {
  if (!pFind) return -1;
  long count = RowCount(*pState);
  if (iStart < -1 || iStart >= count) iStart = -1;
  bool bWrap = (pFind->flags & LVFI_WRAP) != 0;
  // A search by param takes precedence over the text flags and is left to the row store, where
  // SIZE_MAX means not found.
  if (pFind->flags & LVFI_PARAM) {
    const size_t found = pState->rows.FindParam(pFind->lParam, static_cast<size_t>(iStart + 1), bWrap);
    return found == SIZE_MAX ? -1 : static_cast<LRESULT>(found);
  }
  if (!(pFind->flags & (LVFI_STRING | LVFI_PARTIAL)) || !pFind->psz) return -1;
  size_t cch = std::strlen(pFind->psz);
  for (long n = 0; n < count; ++n) {
    long i = iStart + 1 + n;
    if (i >= count) {
      if (!bWrap) break;
      i -= count;
    }
    std::string text = CellText(hwnd, pState, i, 0);
    // LVFI_PARTIAL compares the first cch characters, so "ab" finds "Abacus"; otherwise the whole
    // text has to match. Both ignore case.
    bool bMatch = (pFind->flags & LVFI_PARTIAL) ? strncasecmp(text.c_str(), pFind->psz, cch) == 0
                                                : strcasecmp(text.c_str(), pFind->psz) == 0;
    if (bMatch) return i;
  }
  return -1;
}

// --- Columns ----------------------------------------------------------------------------------

int ColumnCount(const ListViewState& state) { return static_cast<int>(state.columns.size()); }

// A column lives in two places: its title and width in the header control, its subitem number in
// pState->columns. One index addresses both, so they must keep the same order and length.
LRESULT InsertColumn(HWND hwnd, ListViewState* pState, int index, const LVCOLUMN* pColumn) {
  if (!pColumn || index < 0) return -1;
  index = std::min(index, ColumnCount(*pState));
  ListColumn column;
  column.fmt = (pColumn->mask & LVCF_FMT) ? pColumn->fmt : LVCFMT_LEFT;
  if (index == 0) column.fmt = (column.fmt & ~LVCFMT_JUSTIFYMASK) | LVCFMT_LEFT;  // column 0 is always left
  // Without LVCF_SUBITEM the column shows the subitem that matches its position.
  column.iSubItem = (pColumn->mask & LVCF_SUBITEM) ? pColumn->iSubItem : index;
  HDITEM item = {};
  item.mask = HDI_FORMAT | HDI_WIDTH | HDI_TEXT;
  // The justification bits have the same values in the LVCFMT_ and HDF_ families, so they pass
  // over unchanged.
  item.fmt = (column.fmt & LVCFMT_JUSTIFYMASK) | HDF_STRING;
  item.cxy = (pColumn->mask & LVCF_WIDTH) ? std::max(0, pColumn->cx) : 0;
  item.pszText = const_cast<LPSTR>((pColumn->mask & LVCF_TEXT) && pColumn->pszText ? pColumn->pszText : "");
  // The header goes first, so that a refusal leaves pState->columns untouched and the two still
  // match.
  if (SendMessage(pState->hwndHeader, HDM_INSERTITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) < 0)
    return -1;
  pState->columns.insert(pState->columns.begin() + index, column);
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateScrollBars(hwnd, pState);
  return index;
}

// The width and title are fetched from the header, the format and subitem from the list's own
// record. The title is written straight into the caller's buffer, with cchTextMax as its limit.
BOOL GetColumn(ListViewState* pState, int index, LVCOLUMN* pColumn) {
  if (!pColumn || index < 0 || index >= ColumnCount(*pState)) return FALSE;
  HDITEM item = {};
  item.mask = HDI_WIDTH | HDI_TEXT;
  item.pszText = pColumn->pszText;
  item.cchTextMax = (pColumn->mask & LVCF_TEXT) ? pColumn->cchTextMax : 0;
  if (!(pColumn->mask & LVCF_TEXT)) item.mask &= ~HDI_TEXT;
  SendMessage(pState->hwndHeader, HDM_GETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  const ListColumn& column = pState->columns[static_cast<size_t>(index)];
  if (pColumn->mask & LVCF_FMT) pColumn->fmt = column.fmt;
  if (pColumn->mask & LVCF_WIDTH) pColumn->cx = item.cxy;
  if (pColumn->mask & LVCF_SUBITEM) pColumn->iSubItem = column.iSubItem;
  return TRUE;
}

// Changes just the parts named in the mask. Column 0 stays left-aligned whatever format is asked
// for, and a negative width becomes 0. The header is not called when nothing concerns it, as with
// LVCF_SUBITEM alone.
BOOL SetColumn(HWND hwnd, ListViewState* pState, int index, const LVCOLUMN* pColumn) {
  if (!pColumn || index < 0 || index >= ColumnCount(*pState)) return FALSE;
  ListColumn& column = pState->columns[static_cast<size_t>(index)];
  HDITEM item = {};
  if (pColumn->mask & LVCF_FMT) {
    column.fmt = index == 0 ? LVCFMT_LEFT : pColumn->fmt;
    item.mask |= HDI_FORMAT;
    item.fmt = (column.fmt & LVCFMT_JUSTIFYMASK) | HDF_STRING;
  }
  if (pColumn->mask & LVCF_WIDTH) {
    item.mask |= HDI_WIDTH;
    item.cxy = std::max(0, pColumn->cx);
  }
  if ((pColumn->mask & LVCF_TEXT) && pColumn->pszText) {
    item.mask |= HDI_TEXT;
    item.pszText = pColumn->pszText;
  }
  if (pColumn->mask & LVCF_SUBITEM) column.iSubItem = pColumn->iSubItem;
  if (item.mask) SendMessage(pState->hwndHeader, HDM_SETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

BOOL DeleteColumn(HWND hwnd, ListViewState* pState, int index) {
  if (index < 0 || index >= ColumnCount(*pState)) return FALSE;
  SendMessage(pState->hwndHeader, HDM_DELETEITEM, static_cast<WPARAM>(index), 0);
  int iSubItem = pState->columns[static_cast<size_t>(index)].iSubItem;
  pState->columns.erase(pState->columns.begin() + index);
  // The cells go with their column and higher subitem numbers close the gap. If columns show 0, 1
  // and 2 and the middle one is deleted, cell 1 leaves each row that has it and the last column
  // now shows 1, which is the same text as before. Subitem 0 is the row's label and is kept.
  if (iSubItem > 0) {
    for (size_t i = 0; i < pState->rows.Size(); ++i) {
      ListRow& row = pState->rows.At(i);
      if (row.cells.size() > static_cast<size_t>(iSubItem)) row.cells.erase(row.cells.begin() + iSubItem);
    }
    for (ListColumn& column : pState->columns)
      if (column.iSubItem > iSubItem) --column.iSubItem;
  }
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateScrollBars(hwnd, pState);
  return TRUE;
}

// A title longer than 259 characters is measured by its beginning, as the buffer holds 260 with
// the terminator. Padding is counted for both sides.
int HeaderTextWidth(HWND hwnd, ListViewState* pState, int index) {
  char text[260] = {};
  HDITEM item = {};
  item.mask = HDI_TEXT;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessage(pState->hwndHeader, HDM_GETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  return TextWidth(hwnd, pState, text) + 2 * kCellPadding;
}

// Measures every row, not just the visible ones, so the cost grows with the list. An empty list
// gives 0.
int ContentWidth(HWND hwnd, ListViewState* pState, int index) {
  int iSubItem = pState->columns[static_cast<size_t>(index)].iSubItem;
  int cx = 0;
  for (long i = 0; i < RowCount(*pState); ++i) {
    int cxRow = TextWidth(hwnd, pState, CellText(hwnd, pState, i, iSubItem)) + 2 * kCellPadding;
    // In column 0 the label begins some way in from the row's left edge. That distance is added,
    // or the column would come out too narrow: a label at 22 in a row starting at 0 adds 22.
    if (index == 0) {
      RECT rcLabel = SubItemRect(hwnd, pState, i, 0, LVIR_LABEL);
      RECT rcRow = SubItemRect(hwnd, pState, i, 0, LVIR_BOUNDS);
      cxRow += rcLabel.left - rcRow.left;
    }
    cx = std::max(cx, cxRow);
  }
  return cx;
}

// The sign of the low word matters: LVSCW_AUTOSIZE is -1 and arrives as 0xFFFF, which the cast to
// SHORT turns back into -1. Negative widths without a special meaning end up as 0.
BOOL SetColumnWidth(HWND hwnd, ListViewState* pState, int index, LPARAM lParam) {
  if (index < 0 || index >= ColumnCount(*pState)) return FALSE;
  // Callers pass the width in the low word only: 0xFFFE is LVSCW_AUTOSIZE_USEHEADER.
  int cx = static_cast<SHORT>(LOWORD(lParam));
  if (cx == LVSCW_AUTOSIZE) {
    cx = ContentWidth(hwnd, pState, index);
  } else if (cx == LVSCW_AUTOSIZE_USEHEADER) {
    cx = std::max(ContentWidth(hwnd, pState, index), HeaderTextWidth(hwnd, pState, index));
    if (index == ColumnCount(*pState) - 1) {
      // The last column fills what is left of the client width.
      RECT rcClient;
      GetClientRect(hwnd, &rcClient);
      int cxOthers = 0;
      for (int i = 0; i < index; ++i) cxOthers += ColumnWidth(*pState, i);
      // With a client width of 400 and 250 used by the other columns, content of 90 gives 150,
      // while content of 200 keeps its 200.
      cx = std::max(cx, static_cast<int>(rcClient.right) - cxOthers);
    }
  }
  // Checked again after the measuring: the list and the column must both still exist before the
  // header is told.
  if (!StillAlive(hwnd, pState) || index >= ColumnCount(*pState)) return FALSE;
  HDITEM item = {};
  item.mask = HDI_WIDTH;
  item.cxy = std::max(0, cx);
  // No repaint is asked for here; OnHeaderNotify does that when the header reports
  // HDN_ITEMCHANGED.
  return SendMessage(pState->hwndHeader, HDM_SETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) ? TRUE
                                                                                                                   : FALSE;
}

// --- Notifications from the header ------------------------------------------------------------

LRESULT OnHeaderNotify(HWND hwnd, ListViewState* pState, NMHDR* pnm) {
  // Notification codes are negative numbers kept in an unsigned field; the cast gives them their
  // sign back.
  int code = static_cast<int>(pnm->code);
  // Custom draw of the header is answered here (draw by default); whoever subclasses the
  // list sees it first.
  if (code == NM_CUSTOMDRAW) return CDRF_DODEFAULT;
  NMHEADER* pHeader = reinterpret_cast<NMHEADER*>(pnm);
  // A click on a title becomes the list's own LVN_COLUMNCLICK, with -1 as the row and the column
  // in the subitem. The header's notice itself is not passed on.
  if (code == HDN_ITEMCLICK) {
    SendListNotify(hwnd, LVN_COLUMNCLICK, -1, pHeader->iItem, 0);
    return 0;
  }
  HWND hwndParent = GetParent(hwnd);
  // Other header notices reach the parent as they came, and its answer goes back to the header.
  // That lets the parent refuse a change that asks first, such as HDN_ITEMCHANGING.
  LRESULT answer = hwndParent ? SendMessage(hwndParent, WM_NOTIFY, pnm->idFrom, reinterpret_cast<LPARAM>(pnm)) : 0;
  if (!StillAlive(hwnd, pState)) return answer;
  if (code == HDN_ITEMCHANGED) {
    if (pState->hwndEdit) EndLabelEdit(hwnd, pState, false);
    RECT rcArea = RowAreaRect(hwnd, pState);
    InvalidateRect(hwnd, &rcArea, TRUE);
    UpdateScrollBars(hwnd, pState);
  } else if (code == HDN_DIVIDERDBLCLICK && !answer) {
    // Reached when the parent answered 0; a nonzero answer keeps the width as it is.
    SetColumnWidth(hwnd, pState, pHeader->iItem, LVSCW_AUTOSIZE);
  }
  return answer;
}

// --- Creation and destruction -----------------------------------------------------------------

void OnCreate(HWND hwnd, ListViewState* pState) {
  pState->clrBk = GetSysColor(COLOR_WINDOW);
  pState->clrTextBk = GetSysColor(COLOR_WINDOW);
  pState->clrText = GetSysColor(COLOR_WINDOWTEXT);
  DWORD dwStyle = StyleOf(hwnd);
  DWORD dwHeaderStyle = WS_CHILD | HDS_HORZ | HDS_FULLDRAG | ((dwStyle & LVS_NOSORTHEADER) ? 0 : HDS_BUTTONS);
  // The header is the first child and stays so: later children join below it.
  pState->hwndHeader = CreateWindowEx(0, WC_HEADER, "", dwHeaderStyle, 0, 0, 0, 0, hwnd, nullptr, nullptr, nullptr);
  // The header was created with zero size, so it still has to be given its place.
  LayoutHeader(hwnd, pState);
  MeasureRows(hwnd, pState);
}

// Runs while the list window still exists, so the parent can still ask about a row when its
// deletion notice arrives.
void OnDestroy(HWND hwnd, ListViewState* pState) {
  KillTimer(hwnd, kEditTimerId);
  DeleteAllItems(hwnd, pState, true);
}

// With LVS_SHAREIMAGELISTS the image lists belong to the application. Without it the list owns the
// handles it holds at this point.
void OnNcDestroy(HWND hwnd, ListViewState* pState) {
  if (!(StyleOf(hwnd) & LVS_SHAREIMAGELISTS)) {
    // The owner may have destroyed them already: a stale handle fails harmlessly.
    for (HIMAGELIST himl : {pState->himlNormal, pState->himlSmall, pState->himlState})
      if (himl) ImageList_Destroy(himl);
  }
}

// Swaps one slot and returns the handle that was there, which the list no longer holds and will
// not destroy. An unknown kind changes nothing and returns 0, the same answer as for a slot that
// was empty.
LRESULT SetImageList(HWND hwnd, ListViewState* pState, WPARAM kind, HIMAGELIST himl) {
  HIMAGELIST* pSlot = kind == LVSIL_NORMAL  ? &pState->himlNormal
                      : kind == LVSIL_SMALL ? &pState->himlSmall
                      : kind == LVSIL_STATE ? &pState->himlState
                                            : nullptr;
  if (!pSlot) return 0;
  HIMAGELIST himlOld = *pSlot;
  *pSlot = himl;
  MeasureRows(hwnd, pState);
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateScrollBars(hwnd, pState);
  return reinterpret_cast<LRESULT>(himlOld);
}

// pColor points at one of the colour fields in the state, so the colour messages can share this
// setter.
LRESULT SetColor(HWND hwnd, COLORREF* pColor, LPARAM lParam) {
  *pColor = static_cast<COLORREF>(lParam);
  InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

LRESULT OnMessage(HWND hwnd, ListViewState* pState, UINT message, WPARAM wParam, LPARAM lParam) {
  // Going through int keeps a 32-bit -1 negative: a wParam of 0xFFFFFFFF would otherwise become
  // 4294967295 where long has 64 bits.
  long iItem = static_cast<long>(static_cast<int>(wParam));
  switch (message) {
    case WM_CREATE:
      OnCreate(hwnd, pState);
      // Answering -1 makes the creation of the window fail, so no list comes into being without
      // its header.
      return pState->hwndHeader ? 0 : -1;
    case WM_DESTROY:
      OnDestroy(hwnd, pState);
      return 0;
    case WM_SIZE:
      LayoutHeader(hwnd, pState);
      // A new size changes how many rows and how much width fit, so the current position goes
      // through ScrollTo again.
      ScrollTo(hwnd, pState, static_cast<long>(pState->topIndex), pState->xOrigin);
      UpdateScrollBars(hwnd, pState);
      return 0;
    case WM_STYLECHANGED:
      if (wParam == static_cast<WPARAM>(GWL_STYLE)) {
        const STYLESTRUCT* pStyles = reinterpret_cast<const STYLESTRUCT*>(lParam);
        // HDS_BUTTONS is the reverse of LVS_NOSORTHEADER: it is cleared first and set again unless
        // the new style has that bit.
        LONG headerStyle = GetWindowLong(pState->hwndHeader, GWL_STYLE) & ~HDS_BUTTONS;
        if (!(pStyles->styleNew & LVS_NOSORTHEADER)) headerStyle |= HDS_BUTTONS;
        SetWindowLong(pState->hwndHeader, GWL_STYLE, headerStyle);
        LayoutHeader(hwnd, pState);
        MeasureRows(hwnd, pState);
        UpdateScrollBars(hwnd, pState);
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case WM_SETFONT:
      pState->hFont = reinterpret_cast<HFONT>(wParam);
      // The header takes the font before the layout and the row measuring, so that both work with
      // the new one. The handle stays the caller's; the list just remembers it.
      SendMessage(pState->hwndHeader, WM_SETFONT, wParam, lParam);
      LayoutHeader(hwnd, pState);
      MeasureRows(hwnd, pState);
      UpdateScrollBars(hwnd, pState);
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(pState->hFont);
    case WM_NOTIFY: {
      NMHDR* pnm = reinterpret_cast<NMHDR*>(lParam);
      if (pnm && pnm->hwndFrom == pState->hwndHeader) return OnHeaderNotify(hwnd, pState, pnm);
      return 0;
    }
    case WM_COMMAND:
      // Only our own label edit matters; a foreign child's notices are ignored.
      if (pState->hwndEdit && reinterpret_cast<HWND>(lParam) == pState->hwndEdit && HIWORD(wParam) == EN_KILLFOCUS)
        EndLabelEdit(hwnd, pState, false);
      return 0;
    case WM_ERASEBKGND: {
      if (pState->clrBk == CLR_NONE) return 1;  // transparent: nothing painted
      RECT rcClient;
      GetClientRect(hwnd, &rcClient);
      HBRUSH hbr = CreateSolidBrush(pState->clrBk);
      FillRect(reinterpret_cast<HDC>(wParam), &rcClient, hbr);
      DeleteObject(hbr);
      return 1;
    }
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      // A nonzero wParam in WM_PAINT is a device context supplied by the sender, as it is in
      // WM_PRINTCLIENT. PaintList is told whether the painting is the window's own.
      bool bGiven = wParam != 0 || message == WM_PRINTCLIENT;
      PaintDC dc(hwnd, message, wParam);
      PaintList(hwnd, pState, dc.hdc(), !bGiven);
      return 0;
    }
    case WM_GETDLGCODE:
      // Without these flags a dialog would take the arrow keys for moving between controls and
      // letters for its mnemonics, and row navigation and type-ahead would not get them.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;

    case LVM_GETBKCOLOR: return static_cast<LRESULT>(pState->clrBk);
    case LVM_SETBKCOLOR: return SetColor(hwnd, &pState->clrBk, lParam);
    case LVM_GETTEXTCOLOR: return static_cast<LRESULT>(pState->clrText);
    case LVM_SETTEXTCOLOR: return SetColor(hwnd, &pState->clrText, lParam);
    case LVM_GETTEXTBKCOLOR: return static_cast<LRESULT>(pState->clrTextBk);
    case LVM_SETTEXTBKCOLOR: return SetColor(hwnd, &pState->clrTextBk, lParam);
    case LVM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(wParam == LVSIL_NORMAL  ? pState->himlNormal
                                       : wParam == LVSIL_SMALL ? pState->himlSmall
                                       : wParam == LVSIL_STATE ? pState->himlState
                                                               : nullptr);
    case LVM_SETIMAGELIST: return SetImageList(hwnd, pState, wParam, reinterpret_cast<HIMAGELIST>(lParam));
    case LVM_GETITEMCOUNT: return RowCount(*pState);
    case LVM_GETITEMA: return GetItem(hwnd, pState, reinterpret_cast<LVITEM*>(lParam)) ? TRUE : FALSE;
    case LVM_SETITEMA: return SetItem(hwnd, pState, reinterpret_cast<const LVITEM*>(lParam));
    case LVM_INSERTITEMA: return InsertItem(hwnd, pState, reinterpret_cast<const LVITEM*>(lParam));
    case LVM_DELETEITEM: return DeleteItem(hwnd, pState, iItem);
    case LVM_DELETEALLITEMS:
      DeleteAllItems(hwnd, pState, false);
      return TRUE;
    case LVM_GETNEXTITEM: return NextItem(*pState, iItem, static_cast<UINT>(LOWORD(lParam)));
    case LVM_FINDITEMA: return FindItem(hwnd, pState, iItem, reinterpret_cast<const LVFINDINFO*>(lParam));
    case LVM_GETITEMRECT: {
      RECT* prc = reinterpret_cast<RECT*>(lParam);
      // On entry left holds the LVIR_ code of the wanted part. The answer overwrites the same
      // rectangle, so the code is checked and read first.
      if (!prc || !ValidRow(*pState, iItem) || prc->left < LVIR_BOUNDS || prc->left > LVIR_SELECTBOUNDS) return FALSE;
      *prc = ItemRect(hwnd, pState, iItem, prc->left);
      return TRUE;
    }
    case LVM_GETSUBITEMRECT: {
      RECT* prc = reinterpret_cast<RECT*>(lParam);
      if (!prc || !ValidRow(*pState, iItem) || prc->left < LVIR_BOUNDS || prc->left > LVIR_LABEL) return FALSE;
      // Here top carries the subitem number on entry. Subitem 0 is accepted even when there are no
      // columns.
      int iSubItem = prc->top;
      if (iSubItem < 0 || (iSubItem > 0 && iSubItem >= ColumnCount(*pState))) return FALSE;
      *prc = SubItemRect(hwnd, pState, iItem, iSubItem, prc->left);
      return TRUE;
    }
    case LVM_GETSTRINGWIDTHA:
      return lParam ? TextWidth(hwnd, pState, reinterpret_cast<LPCSTR>(lParam)) : 0;
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
      LVHITTESTINFO* pInfo = reinterpret_cast<LVHITTESTINFO*>(lParam);
      if (!pInfo) return -1;
      return HitTest(hwnd, pState, pInfo, message == LVM_SUBITEMHITTEST);
    }
    case LVM_ENSUREVISIBLE: return EnsureVisible(hwnd, pState, iItem, lParam != 0) ? TRUE : FALSE;
    case LVM_SCROLL: {
      int cy = RowHeight(hwnd, pState);
      int dy = static_cast<int>(lParam);
      // Rounds pixels to the nearest row, away from zero at the half. With rows of 20 pixels, 30
      // gives 40 / 20 = 2, -30 gives -2 and 9 gives 0. The row height must not be 0.
      long dRows = (dy >= 0 ? dy + cy / 2 : dy - cy / 2) / cy;
      ScrollTo(hwnd, pState, static_cast<long>(pState->topIndex) + dRows, pState->xOrigin + static_cast<int>(wParam));
      return TRUE;
    }
    case LVM_REDRAWITEMS: {
      long iLast = static_cast<long>(lParam);
      long iFirst = std::max(iItem, static_cast<long>(pState->topIndex));
      // Limits the work to rows that can be on screen, with one beyond the full page for a partly
      // visible row: top 10 and 8 per page end at row 18.
      iLast = std::min({iLast, RowCount(*pState) - 1, static_cast<long>(pState->topIndex) + CountPerPage(hwnd, pState)});
      for (long i = iFirst; i <= iLast; ++i) InvalidateRow(hwnd, pState, i);
      return TRUE;
    }
    case LVM_UPDATE:
      if (!ValidRow(*pState, iItem)) return FALSE;
      InvalidateRow(hwnd, pState, iItem);
      return TRUE;
    case LVM_EDITLABELA:
      if (iItem < 0) {
        if (pState->hwndEdit) EndLabelEdit(hwnd, pState, true);
        return 0;
      }
      return reinterpret_cast<LRESULT>(BeginLabelEdit(hwnd, pState, iItem));
    case LVM_GETEDITCONTROL: return reinterpret_cast<LRESULT>(pState->hwndEdit);
    case LVM_GETCOLUMNA: return GetColumn(pState, static_cast<int>(wParam), reinterpret_cast<LVCOLUMN*>(lParam));
    case LVM_SETCOLUMNA:
      return SetColumn(hwnd, pState, static_cast<int>(wParam), reinterpret_cast<const LVCOLUMN*>(lParam));
    case LVM_INSERTCOLUMNA:
      return InsertColumn(hwnd, pState, static_cast<int>(wParam), reinterpret_cast<const LVCOLUMN*>(lParam));
    case LVM_DELETECOLUMN: return DeleteColumn(hwnd, pState, static_cast<int>(wParam));
    case LVM_GETCOLUMNWIDTH: {
      int index = static_cast<int>(wParam);
      if (index < 0 || index >= ColumnCount(*pState)) return 0;
      return ColumnWidth(*pState, index);
    }
    case LVM_SETCOLUMNWIDTH: return SetColumnWidth(hwnd, pState, static_cast<int>(wParam), lParam);
    case LVM_GETHEADER: return reinterpret_cast<LRESULT>(pState->hwndHeader);
    case LVM_GETTOPINDEX: return static_cast<LRESULT>(pState->topIndex);
    case LVM_GETCOUNTPERPAGE: return CountPerPage(hwnd, pState);
    case LVM_SETITEMSTATE: {
      const LVITEM* pItem = reinterpret_cast<const LVITEM*>(lParam);
      if (!pItem) return FALSE;
      // Row -1 means every row. A FALSE from SetRowState does not end the loop by itself, but a
      // dead list does. The count is read again on each pass because rows may change meanwhile.
      if (iItem == -1) {
        for (long i = 0; i < RowCount(*pState); ++i)
          if (!SetRowState(hwnd, pState, i, pItem->state, pItem->stateMask) && !StillAlive(hwnd, pState)) return FALSE;
        return TRUE;
      }
      if (!ValidRow(*pState, iItem)) return FALSE;
      return SetRowState(hwnd, pState, iItem, pItem->state, pItem->stateMask) ? TRUE : FALSE;
    }
    case LVM_GETITEMSTATE:
      if (!ValidRow(*pState, iItem)) return 0;
      return pState->rows.At(static_cast<size_t>(iItem)).state & static_cast<UINT>(lParam);
    case LVM_GETITEMTEXTA: {
      LVITEM* pItem = reinterpret_cast<LVITEM*>(lParam);
      if (!pItem || !pItem->pszText || pItem->cchTextMax <= 0) return 0;
      // Works on a copy, so the caller's structure keeps its own mask and row. The row comes from
      // wParam, the subitem and the buffer from the structure.
      LVITEM item = *pItem;
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(iItem);
      if (!GetItem(hwnd, pState, &item)) {
        pItem->pszText[0] = '\0';
        return 0;
      }
      return static_cast<LRESULT>(std::strlen(item.pszText));
    }
    case LVM_SETITEMTEXTA: {
      const LVITEM* pItem = reinterpret_cast<const LVITEM*>(lParam);
      if (!pItem) return FALSE;
      LVITEM item = *pItem;
      // Replaces whatever the caller left in mask, so this message can change nothing but text.
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(iItem);
      return SetItem(hwnd, pState, &item);
    }
    case LVM_SETITEMCOUNT:
      return iItem >= 0 ? TRUE : FALSE;  // rows are made one by one; nothing to reserve
    case LVM_SORTITEMS: {
      PFNLVCOMPARE pfnCompare = reinterpret_cast<PFNLVCOMPARE>(lParam);
      if (!pfnCompare) return FALSE;
      LPARAM lParamSort = static_cast<LPARAM>(wParam);
      if (pState->hwndEdit) EndLabelEdit(hwnd, pState, true);
      // The callback gets the lParam values of two rows, not their indices, and wParam as its
      // third argument. A negative result puts the first row before the second.
      pState->rows.Sort([&](const ListRow& a, const ListRow& b) { return pfnCompare(a.lParam, b.lParam, lParamSort) < 0; });
      // The anchor is a row number and would name a different row after the sort. Selection is
      // stored in the rows and moves with them, so selectedCount still holds.
      pState->iAnchor = -1;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case LVM_GETSELECTEDCOUNT: return static_cast<LRESULT>(pState->selectedCount);
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      DWORD dwOld = pState->dwExStyle;
      // A mask of 0 stands for all bits. Otherwise bits outside it keep their value: old 0x21,
      // mask 0x20 and value 0 give 0x01.
      DWORD dwMask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
      pState->dwExStyle = (dwOld & ~dwMask) | (static_cast<DWORD>(lParam) & dwMask);
      InvalidateRect(hwnd, nullptr, TRUE);
      return static_cast<LRESULT>(dwOld);
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return static_cast<LRESULT>(pState->dwExStyle);
    default: {
      bool bHandled = false;
      // Mouse, keyboard, scroll, focus and timer messages are handled there. What it leaves
      // unhandled goes on to DefWindowProc.
      LRESULT result = OnListInput(hwnd, pState, message, wParam, lParam, &bHandled);
      if (bHandled) return result;
      break;
    }
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace
}  // namespace px::controls

// OnNcDestroy is handed over separately from OnMessage, which has no case for WM_NCDESTROY.
LRESULT CALLBACK PxListViewWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  using namespace px::controls;
  return DispatchWithState<ListViewState>(hwnd, message, wParam, lParam, OnMessage, OnNcDestroy);
}
