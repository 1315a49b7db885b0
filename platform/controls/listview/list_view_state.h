// The state of one list view and the functions its parts (messages, painting, input) share.
#pragma once

#include <string>
#include <vector>

#include "platform/controls/common/text_support.h"
#include "platform/controls/listview/list_view.h"
#include "platform/controls/listview/list_view_rows.h"
#include "platform/windows/user.h"

namespace px::controls {

struct ListColumn {
  int fmt = LVCFMT_LEFT;
  int iSubItem = 0;
  int iImage = 0;
};

struct ListViewState {
  ListViewRows rows;
  std::vector<ListColumn> columns;  // widths and titles live in the header
  HWND hwndHeader = nullptr;
  HWND hwndEdit = nullptr;  // the label edit while one is open
  int iEditItem = -1;
  HFONT hFont = nullptr;
  HIMAGELIST himlNormal = nullptr, himlSmall = nullptr, himlState = nullptr;
  COLORREF clrBk = 0, clrText = 0, clrTextBk = 0;
  DWORD dwExStyle = 0;
  int cyRow = 0;
  bool bRowHeightFromOwner = false;
  size_t topIndex = 0;
  int xOrigin = 0;  // horizontal scroll, pixels
  size_t selectedCount = 0;
  long iAnchor = -1;
  bool bFocus = false;
  // A press waiting to become a click or a drag.
  bool bPressed = false;
  bool bRightPress = false;
  POINT ptPress = {};
  long iPressItem = -1;
  bool bArmEdit = false;
  TypeAhead typeAhead;
};

constexpr int kCellPadding = 6;  // text inset on each side of a cell
constexpr UINT_PTR kEditTimerId = 42;  // never 1025: that one belongs to subclasses

inline bool IsReport(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & LVS_TYPEMASK) == LVS_REPORT; }
inline bool IsOwnerDraw(HWND hwnd) {
  return IsReport(hwnd) && (GetWindowLong(hwnd, GWL_STYLE) & LVS_OWNERDRAWFIXED);
}
inline long RowCount(const ListViewState& state) { return static_cast<long>(state.rows.Size()); }
inline bool ValidRow(const ListViewState& state, long i) { return i >= 0 && i < RowCount(state); }

// Geometry (client coordinates).
RECT RowAreaRect(HWND hwnd, ListViewState* pState);  // the client below the header
int RowHeight(HWND hwnd, ListViewState* pState);
long CountPerPage(HWND hwnd, ListViewState* pState);
int ColumnWidth(const ListViewState& state, int iColumn);
int TotalColumnsWidth(HWND hwnd, const ListViewState& state);
RECT ItemRect(HWND hwnd, ListViewState* pState, long iItem, int code);
RECT SubItemRect(HWND hwnd, ListViewState* pState, long iItem, int iSubItem, int code);
// LVM_HITTEST / LVM_SUBITEMHITTEST: the row, and the flags and sub-item.
long HitTest(HWND hwnd, ListViewState* pState, LVHITTESTINFO* pInfo, bool bSubItem);

// Layout and scrolling.
void LayoutHeader(HWND hwnd, ListViewState* pState);
void UpdateScrollBars(HWND hwnd, ListViewState* pState);
void ScrollTo(HWND hwnd, ListViewState* pState, long top, int xOrigin);
bool EnsureVisible(HWND hwnd, ListViewState* pState, long iItem, bool bPartialOK);
void InvalidateRow(HWND hwnd, ListViewState* pState, long iItem);

// Items.
// What LVM_GETITEM answers, through LVN_GETDISPINFO for callback text and images.
bool GetItem(HWND hwnd, ListViewState* pState, LVITEM* pItem);
std::string CellText(HWND hwnd, ListViewState* pState, long iItem, int iSubItem);
int ItemImage(HWND hwnd, ListViewState* pState, long iItem);
// A state change through LVN_ITEMCHANGING / LVN_ITEMCHANGED; false when refused (or the
// control went away while the parent answered).
bool SetRowState(HWND hwnd, ListViewState* pState, long iItem, UINT state, UINT mask);
// Selects only iItem (-1: nothing) and gives it the focus; the others lose their selection.
bool SelectOnly(HWND hwnd, ListViewState* pState, long iItem);
long NextItem(const ListViewState& state, long iStart, UINT flags);
void SendListNotify(HWND hwnd, int code, long iItem, int iSubItem, LPARAM lParam, POINT ptAction = {});
bool StillAliveList(HWND hwnd, const ListViewState* pState);

// Painting.
void PaintList(HWND hwnd, ListViewState* pState, HDC hdc, bool bFromPaintStruct);
int TextWidth(HWND hwnd, ListViewState* pState, const std::string& text);

// Input.
LRESULT OnListInput(HWND hwnd, ListViewState* pState, UINT message, WPARAM wParam, LPARAM lParam, bool* pHandled);
HWND BeginLabelEdit(HWND hwnd, ListViewState* pState, long iItem);
void EndLabelEdit(HWND hwnd, ListViewState* pState, bool bCancel);

}  // namespace px::controls
