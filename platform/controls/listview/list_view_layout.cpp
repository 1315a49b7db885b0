// List view geometry, hit testing, the header's place, scroll bars and scrolling.
//
// Report view rows, in client coordinates (x0 = -horizontal scroll, top = below the header):
//   row i       [x0, x0 + all column widths) x [top + (i - topIndex) * cyRow, + cyRow)
//   state icon  column 0 from x0 + indent * small icon width, the state list's width (if any)
//   icon        right after it, the small list's width (zero without a small list)
//   label       from the icon's right edge to column 0's right edge
//   sub-item n  the header item of column n
// The other views are laid out as one column of rows in the same way, without a header.
#include <algorithm>

#include "platform/controls/internal/control_support.h"
#include "platform/controls/common/image_list_size.h"
#include "platform/controls/common/text_support.h"
#include "platform/controls/listview/list_view_state.h"

namespace px::controls {
namespace {

// Converts between rows and client pixels, and moves the view. The scroll position is topIndex,
// counted in rows, and xOrigin, counted in pixels; column widths are asked from the header when
// needed and count as 0 if it is missing or gives no answer. SubItemRect builds on RowAreaRect and
// RowHeight, and HitTest, EnsureVisible and InvalidateRow build on its rectangles. ScrollTo limits
// and stores a new position, then shifts or repaints the rows and brings the header and scroll
// bars into line.
HDITEM HeaderItemWidth(const ListViewState& state, int iColumn) {
  HDITEM item = {};
  item.mask = HDI_WIDTH;
  if (!state.hwndHeader || !SendMessage(state.hwndHeader, HDM_GETITEM, static_cast<WPARAM>(iColumn),
                                        reinterpret_cast<LPARAM>(&item)))
    item.cxy = 0;
  return item;
}

}  // namespace

RECT RowAreaRect(HWND hwnd, ListViewState* pState) {
  RECT rcClient;
  GetClientRect(hwnd, &rcClient);
  if (pState->hwndHeader && IsWindowVisible(pState->hwndHeader)) {
    RECT rcHeader;
    GetWindowRect(pState->hwndHeader, &rcHeader);
    // A header taller than the client leaves an empty area, not an inverted one: with a client 10
    // high and a header of 20, top stops at 10.
    rcClient.top = std::min(rcClient.bottom, rcClient.top + (rcHeader.bottom - rcHeader.top));
  }
  return rcClient;
}

// The result is kept in cyRow and reused while it is positive, so a change of font or image lists
// shows only after cyRow is set back to 0.
int RowHeight(HWND hwnd, ListViewState* pState) {
  if (pState->cyRow > 0) return pState->cyRow;
  int cyText = LineHeightOf(hwnd, pState->hFont);
  HIMAGELIST himl = IsReport(hwnd) || (GetWindowLong(hwnd, GWL_STYLE) & LVS_TYPEMASK) != LVS_ICON ? pState->himlSmall
                                                                                                 : pState->himlNormal;
  // The tallest part plus one pixel: text of 13 and icons of 16 give 17. The extra pixel also
  // keeps the height above zero when the parts have none, which the divisions by it rely on.
  pState->cyRow = std::max({cyText, ImageListHeight(himl), ImageListHeight(pState->himlState)}) + 1;
  return pState->cyRow;
}

// Counts whole rows only: an area of 100 with rows of 17 gives 5, and the last 15 pixels show part
// of a sixth. The result may be 0, so callers that need a page raise it to 1.
long CountPerPage(HWND hwnd, ListViewState* pState) {
  RECT rcArea = RowAreaRect(hwnd, pState);
  return std::max(0L, static_cast<long>((rcArea.bottom - rcArea.top) / RowHeight(hwnd, pState)));
}

int ColumnWidth(const ListViewState& state, int iColumn) { return HeaderItemWidth(state, iColumn).cxy; }

// Outside report view a row is as wide as the client, which leaves nothing to scroll sideways.
int TotalColumnsWidth(HWND hwnd, const ListViewState& state) {
  if (!IsReport(hwnd)) {
    RECT rcClient;
    GetClientRect(hwnd, &rcClient);
    return rcClient.right;
  }
  int cx = 0;
  for (int i = 0; i < static_cast<int>(state.columns.size()); ++i) cx += ColumnWidth(state, i);
  return cx;
}

RECT SubItemRect(HWND hwnd, ListViewState* pState, long iItem, int iSubItem, int code) {
  RECT rcArea = RowAreaRect(hwnd, pState);
  int cy = RowHeight(hwnd, pState);
  RECT rcRow;
  rcRow.left = -pState->xOrigin;
  // With topIndex 10, area top 20 and height 17, row 12 starts at 20 + 2 * 17 = 54. The cast to
  // signed lets rows above the top get a negative offset instead of wrapping around.
  rcRow.top = rcArea.top + static_cast<int>(iItem - static_cast<long>(pState->topIndex)) * cy;
  rcRow.right = rcRow.left + TotalColumnsWidth(hwnd, *pState);
  rcRow.bottom = rcRow.top + cy;
  if (iSubItem == 0 && code == LVIR_BOUNDS) return rcRow;
  RECT rcCell = rcRow;
  if (IsReport(hwnd)) {
    for (int i = 0; i < iSubItem; ++i) rcCell.left += ColumnWidth(*pState, i);
    rcCell.right = rcCell.left + ColumnWidth(*pState, iSubItem);
  }
  // Indent and state icon belong to column 0 only. Other columns have an icon part of zero width
  // unless sub-item images are on.
  if (iSubItem > 0) {
    if (code == LVIR_ICON) {
      rcCell.right = rcCell.left + ((pState->dwExStyle & LVS_EX_SUBITEMIMAGES) ? ImageListWidth(pState->himlSmall) : 0);
    }
    return rcCell;
  }
  int indent = ValidRow(*pState, iItem) ? pState->rows.At(static_cast<size_t>(iItem)).iIndent : 0;
  // With the cell at 0, indent 2 and both lists 16 wide, the state icon starts at 32, the icon
  // spans 48 to 64 and the label begins at 64.
  int xState = rcCell.left + std::max(0, indent) * ImageListWidth(pState->himlSmall);
  int xIcon = xState + ImageListWidth(pState->himlState);
  RECT rcIcon = {xIcon, rcRow.top, std::min<int>(xIcon + ImageListWidth(pState->himlSmall), rcCell.right), rcRow.bottom};
  // In a column narrower than the icon's start, clipping would put right before left; this makes
  // the icon, and then the label, empty instead.
  rcIcon.right = std::max(rcIcon.left, rcIcon.right);
  RECT rcLabel = {rcIcon.right, rcRow.top, std::max(rcIcon.right, rcCell.right), rcRow.bottom};
  switch (code) {
    case LVIR_ICON:
      return rcIcon;
    case LVIR_LABEL:
      return rcLabel;
    case LVIR_SELECTBOUNDS:
      if (pState->dwExStyle & LVS_EX_FULLROWSELECT || IsOwnerDraw(hwnd)) return rcRow;
      return RECT{rcIcon.left, rcRow.top, rcLabel.right, rcRow.bottom};
    default:
      return rcCell;
  }
}

RECT ItemRect(HWND hwnd, ListViewState* pState, long iItem, int code) {
  return SubItemRect(hwnd, pState, iItem, 0, code);
}

// A miss returns -1 and leaves iItem at -1, with flags telling why. Points outside the row area
// may combine two flags, such as above and to the left.
long HitTest(HWND hwnd, ListViewState* pState, LVHITTESTINFO* pInfo, bool bSubItem) {
  RECT rcArea = RowAreaRect(hwnd, pState);
  POINT pt = pInfo->pt;
  pInfo->flags = 0;
  pInfo->iItem = -1;
  pInfo->iSubItem = 0;
  if (pt.y < rcArea.top) pInfo->flags |= LVHT_ABOVE;
  if (pt.y >= rcArea.bottom) pInfo->flags |= LVHT_BELOW;
  if (pt.x < rcArea.left) pInfo->flags |= LVHT_TOLEFT;
  if (pt.x >= rcArea.right) pInfo->flags |= LVHT_TORIGHT;
  if (pInfo->flags) return -1;
  // The point is known to be at or below the area's top, so the division never sees a negative
  // value. With topIndex 10, top 20 and height 17, y = 60 gives 10 + 40 / 17 = 12, which may still
  // lie past the last row.
  long iItem = static_cast<long>(pState->topIndex) + (pt.y - rcArea.top) / RowHeight(hwnd, pState);
  RECT rcRow = ItemRect(hwnd, pState, iItem, LVIR_BOUNDS);
  if (!ValidRow(*pState, iItem) || pt.x < rcRow.left || pt.x >= rcRow.right) {
    pInfo->flags = LVHT_NOWHERE;
    return -1;
  }
  int iSubItem = 0;
  if (IsReport(hwnd)) {
    int x = rcRow.left;
    for (int i = 0; i < static_cast<int>(pState->columns.size()); ++i) {
      int cx = ColumnWidth(*pState, i);
      // The right edge is exclusive, so a shared border belongs to the next column and a column of
      // zero width is never hit.
      if (pt.x >= x && pt.x < x + cx) {
        iSubItem = i;
        break;
      }
      x += cx;
    }
  }
  RECT rcIcon = SubItemRect(hwnd, pState, iItem, 0, LVIR_ICON);
  RECT rcLabel = SubItemRect(hwnd, pState, iItem, 0, LVIR_LABEL);
  UINT flags;
  // Measured back from the icon's left edge, which already includes the indent; a point in the
  // indent itself falls through to the later tests.
  if (iSubItem == 0 && pState->himlState && pt.x < rcIcon.left &&
      pt.x >= rcIcon.left - ImageListWidth(pState->himlState))
    flags = LVHT_ONITEMSTATEICON;
  else if (iSubItem == 0 && pt.x >= rcIcon.left && pt.x < rcIcon.right)
    flags = LVHT_ONITEMICON;
  else if (iSubItem == 0 && pt.x >= rcLabel.left && pt.x < rcLabel.right)
    flags = LVHT_ONITEMLABEL;
  else if (IsOwnerDraw(hwnd) || (pState->dwExStyle & LVS_EX_FULLROWSELECT) || bSubItem)
    flags = LVHT_ONITEMLABEL;  // owner-drawn and full-row rows answer everywhere in the row
  else
    flags = LVHT_NOWHERE;
  pInfo->flags = flags;
  if (flags == LVHT_NOWHERE) return -1;
  pInfo->iItem = static_cast<int>(iItem);
  pInfo->iSubItem = iSubItem;
  return iItem;
}

void LayoutHeader(HWND hwnd, ListViewState* pState) {
  if (!pState->hwndHeader) return;
  DWORD dwStyle = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  bool bShow = IsReport(hwnd) && !(dwStyle & LVS_NOCOLUMNHEADER);
  RECT rcClient;
  GetClientRect(hwnd, &rcClient);
  WINDOWPOS wp = {};
  // The header moves left with the rows and always reaches the client's right edge.
  RECT rcLayout = {-pState->xOrigin, 0, rcClient.right, rcClient.bottom};
  HDLAYOUT layout = {&rcLayout, &wp};
  // The header only fills wp with its wanted place; the SetWindowPos call below moves it and shows
  // or hides it.
  SendMessage(pState->hwndHeader, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
  SetWindowPos(pState->hwndHeader, nullptr, wp.x, wp.y, wp.cx, wp.cy,
               SWP_NOZORDER | SWP_NOACTIVATE | (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

// Sets one bar without drawing it now; when it changed, its frame part is repainted with the
// next paint, so a run of inserts draws the bar once.
void SetBarLazily(HWND hwnd, int nBar, const SCROLLINFO& si) {
  SCROLLINFO siOld = {sizeof siOld, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
  bool bHad = GetScrollInfo(hwnd, nBar, &siOld) != FALSE;
  SetScrollInfo(hwnd, nBar, &si, FALSE);
  // Starting from the old values makes a failed read count as no change. The bar is read back
  // rather than compared with si because the system may adjust the values it is given.
  SCROLLINFO siNew = siOld;
  GetScrollInfo(hwnd, nBar, &siNew);
  if (bHad && siNew.nMin == siOld.nMin && siNew.nMax == siOld.nMax && siNew.nPage == siOld.nPage &&
      siNew.nPos == siOld.nPos)
    return;
  RECT rcClient;
  GetClientRect(hwnd, &rcClient);
  // The bar lies just outside the client area, so the strip begins at the client's right or bottom
  // edge and needs RDW_FRAME to be repainted.
  RECT rcBar = nBar == SB_VERT ? RECT{rcClient.right, 0, rcClient.right + GetSystemMetrics(SM_CXVSCROLL), rcClient.bottom}
                               : RECT{0, rcClient.bottom, rcClient.right, rcClient.bottom + GetSystemMetrics(SM_CYHSCROLL)};
  RedrawWindow(hwnd, &rcBar, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

void UpdateScrollBars(HWND hwnd, ListViewState* pState) {
  if (GetWindowLong(hwnd, GWL_STYLE) & LVS_NOSCROLL) return;
  long page = CountPerPage(hwnd, pState);
  // The range ends at the last row's index, so the furthest thumb position is count minus page:
  // 100 rows with a page of 5 stop at 95, the same limit ScrollTo applies.
  SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, static_cast<int>(std::max(0L, RowCount(*pState) - 1)),
                   static_cast<UINT>(std::max(1L, page)), static_cast<int>(pState->topIndex), 0};
  SetBarLazily(hwnd, SB_VERT, si);
  // Read after the vertical bar is set, since its appearing or going changes the client width.
  RECT rcArea = RowAreaRect(hwnd, pState);
  int cxTotal = IsReport(hwnd) ? TotalColumnsWidth(hwnd, *pState) : 0;
  SCROLLINFO siH = {sizeof siH, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, cxTotal - 1),
                    static_cast<UINT>(std::max(1, static_cast<int>(rcArea.right - rcArea.left))), pState->xOrigin, 0};
  SetBarLazily(hwnd, SB_HORZ, siH);
}

void ScrollTo(HWND hwnd, ListViewState* pState, long top, int xOrigin) {
  long maxTop = std::max(0L, RowCount(*pState) - std::max(1L, CountPerPage(hwnd, pState)));
  top = std::clamp(top, 0L, maxTop);
  RECT rcArea = RowAreaRect(hwnd, pState);
  int maxX = IsReport(hwnd) ? std::max(0, TotalColumnsWidth(hwnd, *pState) - static_cast<int>(rcArea.right)) : 0;
  xOrigin = std::clamp(xOrigin, 0, maxX);
  // Positive when rows move down the screen: going from top 10 to 7 gives 3, a shift of 51 pixels
  // with rows of 17. dx follows the same sign rule, as ScrollWindowEx expects.
  long dRows = static_cast<long>(pState->topIndex) - top;
  int dx = pState->xOrigin - xOrigin;
  if (dRows == 0 && dx == 0) return;
  pState->topIndex = static_cast<size_t>(top);
  pState->xOrigin = xOrigin;
  // An open label edit would stay behind while its row moves away, so it is ended.
  if (pState->hwndEdit) EndLabelEdit(hwnd, pState, false);
  // A transparent background shows what lies behind the list: moving the pixels would drag
  // it along with the rows, so the whole row area is repainted instead.
  if (pState->clrBk == CLR_NONE || dRows * RowHeight(hwnd, pState) > rcArea.bottom - rcArea.top) {
    InvalidateRect(hwnd, &rcArea, TRUE);
  } else {
    // The row area serves as both scroll and clip rectangle, which keeps the header's pixels in
    // place.
    ScrollWindowEx(hwnd, dx, static_cast<int>(dRows) * RowHeight(hwnd, pState), &rcArea, &rcArea, nullptr, nullptr,
                   SW_INVALIDATE | SW_ERASE);
  }
  if (dx != 0) LayoutHeader(hwnd, pState);
  UpdateScrollBars(hwnd, pState);
}

bool EnsureVisible(HWND hwnd, ListViewState* pState, long iItem, bool bPartialOK) {
  if (!ValidRow(*pState, iItem)) return false;
  long top = static_cast<long>(pState->topIndex);
  long page = std::max(1L, CountPerPage(hwnd, pState));
  // Here a row that shows even one pixel counts as visible and causes no scrolling.
  if (bPartialOK) {
    RECT rcArea = RowAreaRect(hwnd, pState);
    RECT rcRow = ItemRect(hwnd, pState, iItem, LVIR_BOUNDS);
    if (rcRow.bottom > rcArea.top && rcRow.top < rcArea.bottom) return true;
  }
  // A row above the view becomes the top row; one below becomes the last whole row, so row 20 with
  // a page of 5 sets the top to 16.
  if (iItem < top) ScrollTo(hwnd, pState, iItem, pState->xOrigin);
  else if (iItem >= top + page) ScrollTo(hwnd, pState, iItem - page + 1, pState->xOrigin);
  return true;
}

void InvalidateRow(HWND hwnd, ListViewState* pState, long iItem) {
  RECT rcRow = ItemRect(hwnd, pState, iItem, LVIR_BOUNDS);
  RECT rcArea = RowAreaRect(hwnd, pState);
  // Widened to the full area so that the space right of the last column is repainted too; the
  // intersection then drops rows scrolled out of view and spares the header.
  rcRow.left = rcArea.left;
  rcRow.right = rcArea.right;
  RECT rcVisible;
  if (IntersectRect(&rcVisible, &rcRow, &rcArea)) InvalidateRect(hwnd, &rcVisible, TRUE);
}

}  // namespace px::controls
