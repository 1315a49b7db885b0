// List view painting.
//
// What one paint sends and draws, in order:
//   owner-drawn report view   for each visible row, top to bottom: WM_DRAWITEM (ODT_LISTVIEW,
//                             ODA_DRAWENTIRE, ODS_SELECTED / ODS_FOCUS, rcItem = LVIR_BOUNDS)
//                             to the parent; nothing else is drawn, no background, no header
//                             (the header is a child window and paints itself).
//   drawn by the control      NM_CUSTOMDRAW CDDS_PREPAINT; per visible row CDDS_ITEMPREPAINT
//                             when asked (CDRF_NOTIFYITEMDRAW), the row, CDDS_ITEMPOSTPAINT
//                             when asked; CDDS_POSTPAINT when asked.
// From WM_PAINT without a DC (BeginPaint) only rows that meet the update region are drawn;
// with a DC in wParam every visible row is drawn into it and nothing is validated. The area
// below the last row gets nothing; the background is WM_ERASEBKGND's, which leaves CLR_NONE
// untouched.
#include <algorithm>

#include "platform/controls/internal/control_support.h"
#include "platform/controls/common/text_support.h"
#include "platform/controls/listview/list_view_state.h"

namespace px::controls {
namespace {

UINT Justify(int fmt) {
  switch (fmt & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT: return DT_RIGHT;
    case LVCFMT_CENTER: return DT_CENTER;
    default: return DT_LEFT;
  }
}

void FillColor(HDC hdc, const RECT& rc, COLORREF color) {
  // CLR_NONE stands for no fill, so whatever is already on the DC shows through.
  if (color == CLR_NONE) return;
  HBRUSH hbr = CreateSolidBrush(color);
  FillRect(hdc, &rc, hbr);
  DeleteObject(hbr);
}

void DrawCellText(HDC hdc, const std::string& text, RECT rc, UINT justify) {
  // The rectangle is a copy, so the inset stays local. A cell from 0 to 100 has its text between 6
  // and 94; one 12 pixels wide or less has no room and gets none.
  rc.left += kCellPadding;
  rc.right -= kCellPadding;
  if (rc.right <= rc.left) return;
  // DT_NOPREFIX keeps an ampersand in item text as a plain character instead of an underline mark.
  DrawText(hdc, text.c_str(), -1, &rc, justify | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// Paints back to front: text background, selection, images, cell text, grid lines, focus
// rectangle. ItemImage and CellText can run the parent's code in mid-row, so each call is followed
// by a check that the list and the row index still exist.
void DrawRow(HWND hwnd, ListViewState* pState, HDC hdc, long iItem, COLORREF clrText, COLORREF clrTextBk) {
  const ListRow& row = pState->rows.At(static_cast<size_t>(iItem));
  // A drop target is painted like a selected row, though it need not be selected.
  bool bSelected = (row.state & LVIS_SELECTED) || (row.state & LVIS_DROPHILITED);
  // Without the focus a selection is hidden unless LVS_SHOWSELALWAYS is set; a drop target shows
  // either way.
  bool bShowSel = pState->bFocus || (StyleOf(hwnd) & LVS_SHOWSELALWAYS) || (row.state & LVIS_DROPHILITED);
  RECT rcRow = ItemRect(hwnd, pState, iItem, LVIR_BOUNDS);
  RECT rcSelect = ItemRect(hwnd, pState, iItem, LVIR_SELECTBOUNDS);
  RECT rcIcon = ItemRect(hwnd, pState, iItem, LVIR_ICON);
  FillColor(hdc, rcRow, clrTextBk);
  if (bSelected && bShowSel) {
    // The button face colour marks a selection that is shown while the focus is elsewhere.
    FillColor(hdc, rcSelect, GetSysColor(pState->bFocus || (row.state & LVIS_DROPHILITED) ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
  }
  SetBkMode(hdc, TRANSPARENT);
  // Images: the state image before the icon, the overlay on top of it.
  if (pState->himlState && (row.state & LVIS_STATEIMAGEMASK)) {
    int cx = 0, cy = 0;
    ImageList_GetIconSize(pState->himlState, &cx, &cy);
    // The state image number sits one-based in bits 12 to 15, with zero for none: 0x2000 >> 12 is
    // 2, which draws image 1. It ends where the icon begins.
    ImageList_Draw(pState->himlState, static_cast<int>((row.state & LVIS_STATEIMAGEMASK) >> 12) - 1, hdc, rcIcon.left - cx,
                   (rcRow.top + rcRow.bottom - cy) / 2, ILD_TRANSPARENT);
  }
  if (pState->himlSmall && rcIcon.right > rcIcon.left) {
    int cx = 0, cy = 0;
    ImageList_GetIconSize(pState->himlSmall, &cx, &cy);
    UINT style = ILD_TRANSPARENT | ((bSelected && pState->bFocus) ? ILD_SELECTED : 0);
    // Centres the image in the row: for a row from 20 to 40 and a 16-pixel image, (60 - 16) / 2
    // gives 22.
    int y = (rcRow.top + rcRow.bottom - cy) / 2;
    ImageList_Draw(pState->himlSmall, ItemImage(hwnd, pState, iItem), hdc, rcIcon.left, y, style);
    // Finding the image may have asked the parent, which can destroy the list or delete rows while
    // it answers; the rest of the row is then left undrawn.
    if (!StillAliveList(hwnd, pState) || !ValidRow(*pState, iItem)) return;
    int overlay = static_cast<int>((row.state & LVIS_OVERLAYMASK) >> 8);
    if (overlay > 0) ImageList_Draw(pState->himlSmall, overlay - 1, hdc, rcIcon.left, y, ILD_TRANSPARENT);
  }
  // A list without columns still draws one cell, sub-item 0, left-aligned.
  int nColumns = std::max<int>(1, static_cast<int>(pState->columns.size()));
  for (int iColumn = 0; iColumn < nColumns; ++iColumn) {
    // Position and sub-item are separate: the column's place gives the rectangle, its iSubItem
    // picks the text.
    int iSubItem = iColumn < static_cast<int>(pState->columns.size()) ? pState->columns[static_cast<size_t>(iColumn)].iSubItem : 0;
    RECT rcCell = iColumn == 0 ? ItemRect(hwnd, pState, iItem, LVIR_LABEL) : SubItemRect(hwnd, pState, iItem, iColumn, LVIR_BOUNDS);
    // Outside report view no column bounds the text, so it may run to the right edge of the row.
    if (!IsReport(hwnd)) rcCell.right = rcRow.right;
    // Skipping clipped cells here, before CellText, also spares the parent a request for text that
    // would not show.
    if (!RectVisible(hdc, &rcCell)) continue;
    // Without LVS_EX_FULLROWSELECT only the first column takes the highlight text colour.
    bool bHighlighted = bSelected && bShowSel && pState->bFocus &&
                        (iColumn == 0 || (pState->dwExStyle & LVS_EX_FULLROWSELECT));
    SetTextColor(hdc, bHighlighted ? GetSysColor(COLOR_HIGHLIGHTTEXT) : clrText == CLR_NONE ? GetSysColor(COLOR_WINDOWTEXT) : clrText);
    std::string text = CellText(hwnd, pState, iItem, iSubItem);
    if (!StillAliveList(hwnd, pState) || !ValidRow(*pState, iItem)) return;
    int fmt = iColumn < static_cast<int>(pState->columns.size()) ? pState->columns[static_cast<size_t>(iColumn)].fmt : LVCFMT_LEFT;
    DrawCellText(hdc, text, rcCell, Justify(fmt));
  }
  if (pState->dwExStyle & LVS_EX_GRIDLINES) {
    HPEN hPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DFACE));
    HGDIOBJ hOld = SelectObject(hdc, hPen);
    MoveToEx(hdc, rcRow.left, rcRow.bottom - 1, nullptr);
    LineTo(hdc, rcRow.right, rcRow.bottom - 1);
    int x = rcRow.left;
    for (int iColumn = 0; iColumn < static_cast<int>(pState->columns.size()); ++iColumn) {
      // Each vertical line takes the last pixel of its column: widths 100 and 50 in a row starting
      // at 0 put lines at x = 99 and 149.
      x += ColumnWidth(*pState, iColumn);
      MoveToEx(hdc, x - 1, rcRow.top, nullptr);
      LineTo(hdc, x - 1, rcRow.bottom);
    }
    // The pen must leave the DC before it can be deleted.
    SelectObject(hdc, hOld);
    DeleteObject(hPen);
  }
  if ((row.state & LVIS_FOCUSED) && pState->bFocus) {
    // The last cell may have left the highlight text colour in the DC.
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    DrawFocusRect(hdc, &rcSelect);
  }
}

// Sends one custom draw stage and hands back the parent's colours through the two pointers. An
// iItem of -1 means a stage of the whole control, with no item fields filled. The row is read only
// before the notification, since the parent may delete it while answering.
LRESULT SendRowCustomDraw(HWND hwnd, ListViewState* pState, HDC hdc, DWORD stage, long iItem, RECT rc,
                          COLORREF* pclrText, COLORREF* pclrTextBk) {
  NMLVCUSTOMDRAW cd = {};
  cd.nmcd.dwDrawStage = stage;
  cd.nmcd.hdc = hdc;
  cd.nmcd.rc = rc;
  cd.clrText = *pclrText;
  cd.clrTextBk = *pclrTextBk;
  if (iItem >= 0) {
    const ListRow& row = pState->rows.At(static_cast<size_t>(iItem));
    cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(iItem);
    cd.nmcd.lItemlParam = row.lParam;
    cd.nmcd.uItemState = ((row.state & LVIS_SELECTED) ? CDIS_SELECTED : 0) |
                         ((row.state & LVIS_FOCUSED) && pState->bFocus ? CDIS_FOCUS : 0);
  }
  LRESULT answer = SendNotify(hwnd, NM_CUSTOMDRAW, &cd.nmcd.hdr);
  *pclrText = cd.clrText;
  *pclrTextBk = cd.clrTextBk;
  return answer;
}

}  // namespace

int TextWidth(HWND hwnd, ListViewState* pState, const std::string& text) { return TextWidthOf(hwnd, pState->hFont, text); }

void PaintList(HWND hwnd, ListViewState* pState, HDC hdc, bool bFromPaintStruct) {
  HGDIOBJ hOldFont = SelectObject(hdc, FontOrDefault(pState->hFont));
  RECT rcArea = RowAreaRect(hwnd, pState);
  long iFirst = static_cast<long>(pState->topIndex);
  // One row beyond the full page covers a row cut off at the bottom: with row 10 on top and 5 per
  // page, rows 10 to 15 are tried, as far as they exist.
  long iEnd = std::min(RowCount(*pState), iFirst + CountPerPage(hwnd, pState) + 1);
  bool bOwnerDraw = IsOwnerDraw(hwnd);
  LRESULT answer = 0;
  // Colours the parent sets at CDDS_PREPAINT become the default for every row of this paint, while
  // the list's own colours stay as they are.
  COLORREF clrText = pState->clrText, clrTextBk = pState->clrTextBk;
  if (!bOwnerDraw) {
    RECT rcClient;
    GetClientRect(hwnd, &rcClient);
    answer = SendRowCustomDraw(hwnd, pState, hdc, CDDS_PREPAINT, -1, rcClient, &clrText, &clrTextBk);
    if (!StillAliveList(hwnd, pState)) return;
  }
  // CDRF_SKIPDEFAULT drops all the rows, yet a CDDS_POSTPAINT asked for in the same answer is
  // still sent below.
  if (!(answer & CDRF_SKIPDEFAULT)) {
    // The row count is read again on each pass because notifications may remove rows during the
    // loop.
    for (long i = iFirst; i < iEnd && i < RowCount(*pState); ++i) {
      RECT rcRow = ItemRect(hwnd, pState, i, LVIR_BOUNDS);
      // Clips the row to the area under the header, so a row wholly outside it is skipped.
      RECT rcVisible = {rcArea.left, std::max(rcRow.top, rcArea.top), rcArea.right, std::min(rcRow.bottom, rcArea.bottom)};
      if (rcVisible.top >= rcVisible.bottom) continue;
      if (bFromPaintStruct && !RectVisible(hdc, &rcVisible)) continue;
      if (bOwnerDraw) {
        const ListRow& row = pState->rows.At(static_cast<size_t>(i));
        UINT itemState = ((row.state & LVIS_SELECTED) ? ODS_SELECTED : 0) |
                         ((row.state & LVIS_FOCUSED) && pState->bFocus ? ODS_FOCUS : 0);
        SendDrawItem(hwnd, ODT_LISTVIEW, static_cast<UINT>(i), itemState, hdc, rcRow, static_cast<ULONG_PTR>(row.lParam));
        if (!StillAliveList(hwnd, pState)) return;
        continue;
      }
      // Fresh copies for each row keep a colour set at CDDS_ITEMPREPAINT from spreading to the
      // rows after it.
      COLORREF clrRowText = clrText, clrRowTextBk = clrTextBk;
      LRESULT itemAnswer = 0;
      if (answer & CDRF_NOTIFYITEMDRAW) {
        itemAnswer = SendRowCustomDraw(hwnd, pState, hdc, CDDS_ITEMPREPAINT, i, rcRow, &clrRowText, &clrRowTextBk);
        if (!StillAliveList(hwnd, pState)) return;
        // If this index is past the end now, so are all later ones; the closing stage below still
        // runs.
        if (!ValidRow(*pState, i)) break;
      }
      if (!(itemAnswer & CDRF_SKIPDEFAULT)) DrawRow(hwnd, pState, hdc, i, clrRowText, clrRowTextBk);
      if (!StillAliveList(hwnd, pState)) return;
      // Drawing the row may have let the parent delete it, so the index is checked again before
      // the row is read.
      if ((itemAnswer & CDRF_NOTIFYPOSTPAINT) && ValidRow(*pState, i)) {
        SendRowCustomDraw(hwnd, pState, hdc, CDDS_ITEMPOSTPAINT, i, rcRow, &clrRowText, &clrRowTextBk);
        if (!StillAliveList(hwnd, pState)) return;
      }
    }
  }
  if (!bOwnerDraw && (answer & CDRF_NOTIFYPOSTPAINT)) {
    RECT rcClient;
    GetClientRect(hwnd, &rcClient);
    SendRowCustomDraw(hwnd, pState, hdc, CDDS_POSTPAINT, -1, rcClient, &clrText, &clrTextBk);
    if (!StillAliveList(hwnd, pState)) return;
  }
  SelectObject(hdc, hOldFont);
}

}  // namespace px::controls
