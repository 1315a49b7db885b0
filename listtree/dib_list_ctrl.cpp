// The list's model: creation, rows bound to objects, the protocol with the parent, sorting,
// the update lock, columns, style records and image lists.
#include "listtree/dib_list_ctrl.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

// Column widths go to the platform as 16-bit values; 0xFFFE sizes to contents and heading.
constexpr LPARAM kAutoSizeUseHeader = 0xFFFE;

// Keeps only the low 16 bits, so a width must fit in them: 120 stays 120, but -50 would turn into
// 65486. Callers deal with -1 and negative results before they get here.
LPARAM WidthParam(int cx) { return static_cast<LPARAM>(static_cast<WORD>(cx)); }

}  // namespace

// LVN_DELETEITEM is sent to the parent and reflected back here. The row records depend on this
// entry, because OnDeleteItem is what frees them.
BEGIN_MESSAGE_MAP(CDibListCtrl, CListCtrl)
  ON_NOTIFY_REFLECT(LVN_DELETEITEM, &CDibListCtrl::OnDeleteItem)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_WINDOWPOSCHANGED()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_KEYDOWN()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CDibListCtrl::CDibListCtrl() {
  m_state.SetFlag(kPaintSkin);
  // Sorting starts enabled, so AddItem and InsertItem sort after each insertion; Refill suspends
  // this while it loads.
  m_state.SetFlag(kSortEnabled);
}

CDibListCtrl::~CDibListCtrl() {
  m_columns.DeleteAll();
  // The rows and their records go with the window, through LVN_DELETEITEM.
  if (m_edit.m_hWnd) m_edit.DestroyWindow();
  // The window has to go while this is still a CDibListCtrl. Once the base destructor runs, the
  // message map is the base's, and OnDeleteItem would no longer be reached to free the records.
  if (m_hWnd) DestroyWindow();
}

BOOL CDibListCtrl::Create(DWORD dwStyle, CRect& rect, CWnd* pParentWnd, UINT nID) {
  if (!CListCtrl::Create(dwStyle | WS_VISIBLE, rect, pParentWnd, nID)) return 0;
  SetBkColor(CLR_NONE);
  SetTextBkColor(CLR_NONE);
  return 1;
}

BOOL CDibListCtrl::Attach(UINT nID, CWnd* pParent) {
  if (!SubclassDlgItem(nID, pParent)) return 0;
  Init(0);
  return 1;
}

void CDibListCtrl::Init(int nWidth) {
  // Zero means "use the current client width". Without a window there is nothing to measure, and
  // zero itself is stored.
  if (nWidth == 0 && m_hWnd) {
    CRect rcClient;
    GetClientRect(&rcClient);
    nWidth = rcClient.Width();
  }
  m_nRowWidth = nWidth;
}

// --- Rows and objects ------------------------------------------------------------------------

int CDibListCtrl::InsertCallbackRow(int nIndex, CListItem* pRecord) {
  LVITEM item = {};
  item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
  item.iItem = nIndex;
  // The row stores neither text nor image index. The control asks for both when it needs them, so
  // a changed object needs just a redraw, which is what AddItem does for an object already listed.
  item.pszText = LPSTR_TEXTCALLBACK;
  item.iImage = I_IMAGECALLBACK;
  item.stateMask = 0xFFFF;
  // The row's lParam is the record pointer. GetRecord, both notification forms of GetObject and
  // OnDeleteItem cast it back, so nothing else may be stored there.
  item.lParam = reinterpret_cast<LPARAM>(pRecord);
  return CListCtrl::InsertItem(&item);
}

// Takes ownership of the record: it belongs to the row on success and is deleted here on failure,
// so callers must not touch it after a negative result.
int CDibListCtrl::InsertRecord(int nIndex, CListItem* pRecord) {
  int nRow = InsertCallbackRow(nIndex, pRecord);
  // A row the platform refused never owned its record.
  if (nRow < 0) delete pRecord;
  return nRow;
}

// An object has at most one row. Adding it again redraws the existing row, without sorting, and
// returns its index. For a new object the result is the index at insertion, and the sort that
// follows may move the row; GetItemByObject finds where it is now.
int CDibListCtrl::AddItem(CUObject* pObj) {
  int nRow = GetItemByObject(pObj);
  if (nRow >= 0) {
    RedrawItem(nRow);
    return nRow;
  }
  nRow = InsertRecord(GetItemCount(), new CListItem(pObj));
  Sort();
  return nRow;
}

// Unlike AddItem, refuses an object that is already listed and returns -1. The requested index
// holds only until the sort, if sorting is enabled and there is a compare function.
int CDibListCtrl::InsertItem(int nIndex, CUObject* pObj) {
  if (GetItemByObject(pObj) >= 0) return -1;
  int nRow = InsertRecord(nIndex, new CListItem(pObj));
  Sort();
  return nRow;
}

void CDibListCtrl::DeleteItem(int nItem) {
  BOOL bLocked = LockUpdate(TRUE);
  CListCtrl::DeleteItem(nItem);
  // Unlocks only if this call took the lock. Inside a caller that already holds it, bLocked is 0
  // and the unlocking is left to that caller.
  if (bLocked) LockUpdate(FALSE);
}

void CDibListCtrl::DeleteItem(CUObject* pObj) {
  int nRow = GetItemByObject(pObj);
  if (nRow >= 0) DeleteItem(nRow);
}

// Shared body of both ResetList overloads. The containers are walked differently, one by index and
// one by node, so the branch is chosen at compile time and only the matching one is compiled for
// each type.
template <class TContainer>
void CDibListCtrl::Refill(TContainer& objects) {
  BOOL bLocked = LockUpdate(TRUE);
  // With sorting off, the Sort call inside each AddItem does nothing, and the whole list is sorted
  // once at the end.
  m_state.ClearFlag(kSortEnabled);
  DeleteAllItems();
  if constexpr (std::is_same_v<TContainer, CUObArray>) {
    for (int i = 0; i < objects.GetSize(); ++i) AddItem(objects.GetAt(i));
  } else {
    for (CUNode* pNode = objects.GetHeadNode(); pNode; pNode = pNode->GetNext()) AddItem(pNode->GetData());
  }
  m_state.SetFlag(kSortEnabled);
  Sort();
  if (bLocked) LockUpdate(FALSE);
}

void CDibListCtrl::ResetList(CUObArray& arr) { Refill(arr); }

void CDibListCtrl::ResetList(CUObList& list) { Refill(list); }

CListItem* CDibListCtrl::GetRecord(int nItem) {
  // An index outside the list, including the -1 of a failed lookup, gives null, so callers can
  // pass a search result straight in.
  if (nItem < 0 || nItem >= GetItemCount()) return nullptr;
  return reinterpret_cast<CListItem*>(GetItemData(nItem));
}

CUObject* CDibListCtrl::GetObject(int nItem) {
  CListItem* pRecord = GetRecord(nItem);
  return pRecord ? pRecord->m_pObject : nullptr;
}

// Takes the record from the notification itself and not by row index, so it needs no lookup in the
// list.
CUObject* CDibListCtrl::GetObject(NMLISTVIEW* pNM) {
  auto* pRecord = pNM ? reinterpret_cast<CListItem*>(pNM->lParam) : nullptr;
  return pRecord ? pRecord->m_pObject : nullptr;
}

CUObject* CDibListCtrl::GetObject(LV_DISPINFO* pInfo) {
  auto* pRecord = pInfo ? reinterpret_cast<CListItem*>(pInfo->item.lParam) : nullptr;
  return pRecord ? pRecord->m_pObject : nullptr;
}

// Linear search, run for every AddItem and InsertItem, so filling a list takes time that grows
// with the square of its size.
int CDibListCtrl::GetItemByObject(CUObject* pObj) {
  int nCount = GetItemCount();
  for (int i = 0; i < nCount; ++i) {
    CListItem* pRecord = GetRecord(i);
    if (pRecord && pRecord->m_pObject == pObj) return i;
  }
  return -1;
}

BOOL CDibListCtrl::GetItemRect(int nItem, CRect& rect, UINT nCode) { return CListCtrl::GetItemRect(nItem, &rect, nCode); }

void CDibListCtrl::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* pNM = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
  // Runs once for each row that goes, whether by DeleteItem, DeleteAllItems or the end of the
  // window. Deleting a record anywhere else while its row exists would free it twice.
  delete reinterpret_cast<CListItem*>(pNM->lParam);
  *pResult = 0;
}

// --- Protocol with the parent ------------------------------------------------------------------

void CDibListCtrl::SetDisplayText(LV_DISPINFO* pInfo, LPCSTR lpszText) {
  // LPSTR_TEXTCALLBACK is a marker value and not a buffer, so it must be ruled out before anything
  // is written.
  if (!pInfo || !pInfo->item.pszText || pInfo->item.pszText == LPSTR_TEXTCALLBACK || pInfo->item.cchTextMax <= 0) return;
  size_t nMax = static_cast<size_t>(pInfo->item.cchTextMax) - 1;
  // Longer text is cut to leave room for the terminator: with cchTextMax 8, "Quarterly" is stored
  // as "Quarter" and the zero goes to index 7. Null text gives an empty string.
  size_t nLength = lpszText ? std::min(std::strlen(lpszText), nMax) : 0;
  if (nLength) std::memcpy(pInfo->item.pszText, lpszText, nLength);
  pInfo->item.pszText[nLength] = '\0';
}

// The caller supplies the structure so that it can read what the parent wrote into it. The message
// is sent, not posted, so the answer is there on return.
int CDibListCtrl::Notify(LV_DISPINFO& info, UINT nCode, int nItem, int nSubItem, LPSTR lpszText, int nExtra) {
  std::memset(&info, 0, sizeof info);
  info.hdr.hwndFrom = m_hWnd;
  info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  info.hdr.code = nCode;
  info.item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
  info.item.iItem = nItem;
  info.item.iSubItem = nSubItem;
  // Carries the record, so the parent can get the object with GetObject(pInfo). It is null when
  // nItem is not a row.
  info.item.lParam = reinterpret_cast<LPARAM>(GetRecord(nItem));
  if (lpszText) {
    info.item.pszText = lpszText;
    info.item.cchTextMax = static_cast<int>(std::strlen(lpszText));
  }
  info.item.iImage = nExtra;
  return static_cast<int>(::SendMessage(::GetParent(m_hWnd), WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info)));
}

int CDibListCtrl::NotifyState(UINT nCode, int nItem, UINT uOldState, UINT uNewState) {
  NMLISTVIEW nm;
  std::memset(&nm, 0, sizeof nm);
  nm.hdr.hwndFrom = m_hWnd;
  nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  nm.hdr.code = nCode;
  nm.iItem = nItem;
  nm.uOldState = uOldState;
  nm.uNewState = uNewState;
  nm.uChanged = LVIF_STATE;
  nm.lParam = reinterpret_cast<LPARAM>(GetRecord(nItem));
  return static_cast<int>(::SendMessage(::GetParent(m_hWnd), WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)));
}

// --- Sorting, updates, redrawing -----------------------------------------------------------------

void CDibListCtrl::Sort() {
  if (!m_state.IsSet(kSortEnabled)) return;
  // The compare function receives the lParam of two rows, which are CListItem pointers, not the
  // objects themselves. Without a compare function the rows stay where they were inserted.
  if (PFNLVCOMPARE pfnCompare = GetSortFunction()) SortItems(pfnCompare, GetSortParam());
}

// The lock is a flag, not a count. Locking returns 1 to the caller that took it and 0 if it is
// already held; only the caller that got 1 may unlock, since unlocking releases it whoever asks.
// When Refill holds the lock, a nested DeleteItem gets 0 and leaves it alone.
BOOL CDibListCtrl::LockUpdate(BOOL bLock) {
  if (bLock) {
    if (m_state.IsSet(kLockHeld)) return 0;
    m_state.SetFlag(kUpdatesLocked);
    m_state.SetFlag(kLockHeld);
    LockWindowUpdate();
    return 1;
  }
  UnlockWindowUpdate();
  UpdateWindow();
  m_state.ClearFlag(kUpdatesLocked);
  m_state.ClearFlag(kLockHeld);
  return 1;
}

void CDibListCtrl::RedrawItem(int nItem) {
  if (nItem >= 0) RedrawItems(nItem, nItem);
}

void CDibListCtrl::RedrawItems(int nFirst, int nLast) { CListCtrl::RedrawItems(nFirst, nLast); }

void CDibListCtrl::RedrawItems() { RedrawItems(0, GetItemCount() - 1); }

CEdit* CDibListCtrl::GetEditControl() { return m_edit.m_hWnd && ::IsWindow(m_edit.m_hWnd) ? &m_edit : nullptr; }

// --- Columns -------------------------------------------------------------------------------------

void CDibListCtrl::AddColumn(LPCSTR lpszHeading, int nFormat, int nWidth) {
  int n = GetColumnCount();
  auto* pRecord = new CListItemInfo(-1);
  // The record's place in m_columns must match the column's index, because GetColumnInfo looks it
  // up by that number.
  m_columns.Add(pRecord);
  LVCOLUMN column = {};
  column.mask = LVCF_FMT | LVCF_TEXT | LVCF_SUBITEM;
  column.fmt = nFormat;
  column.pszText = const_cast<LPSTR>(lpszHeading);
  column.iSubItem = n;
  // A width of -1 stretches the column over the free space and 0 sizes it to its contents and
  // heading; other values are used as given.
  if (nWidth != -1) {
    column.mask |= LVCF_WIDTH;
    column.cx = nWidth;
  }
  InsertColumn(n, &column);
  if (nWidth == -1) {
    StretchColumn(n);
  } else if (nWidth == 0) {
    pRecord->m_flags.SetFlag(CListItemInfo::kAutoWidth);
    // Posted so that the column is measured when the message loop next runs, by which time rows
    // added right after this call are in place.
    PostMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(n), kAutoSizeUseHeader);
  }
}

BOOL CDibListCtrl::SetColumnText(int nCol, LPSTR lpszText) {
  LVCOLUMN column = {};
  column.mask = LVCF_TEXT;
  column.pszText = lpszText;
  return SetColumn(nCol, &column);
}

BOOL CDibListCtrl::SetColumnWidth(int nCol, int cx) {
  if (cx == -1) {
    if (CListItemInfo* pRecord = GetColumnInfo(nCol)) pRecord->m_flags.SetFlag(CListItemInfo::kAutoWidth);
    // Without a window only the flag is recorded, and that counts as success.
    if (!m_hWnd) return 1;
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), kAutoSizeUseHeader));
  }
  return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), WidthParam(cx)));
}

void CDibListCtrl::StretchColumn(int nCol) {
  m_nStretchColumn = nCol;
  if (nCol == -1 || !m_hWnd) return;
  CRect rcClient;
  GetClientRect(&rcClient);
  int cxFree = rcClient.Width();
  LVCOLUMN column = {};
  column.mask = LVCF_WIDTH;
  // GetColumn fails past the last column, which ends the loop.
  for (int c = 0; GetColumn(c, &column); ++c) {
    if (c != nCol) cxFree -= column.cx;
  }
  // In a client area 300 wide with other columns of 80 and 120, the column gets 100. If the others
  // take 350, the rest is -50 and becomes 0; unclamped, WidthParam would make a huge width of it.
  PostMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), WidthParam(std::max(cxFree, 0)));
}

void CDibListCtrl::GetColumnRect(int nItem, int nCol, CRect& rect) {
  GetItemRect(nItem, rect, LVIR_LABEL);
  LVCOLUMN column = {};
  column.mask = LVCF_WIDTH;
  // Column 0 is the label rectangle, and each further column starts where the previous one ended.
  // With a label ending at 100 and widths 60 and 40, column 2 runs from 160 to 200.
  for (int c = 1; c <= nCol && GetColumn(c, &column); ++c) {
    rect.left = rect.right;
    rect.right = rect.left + column.cx;
  }
}

// --- Styles ----------------------------------------------------------------------------------------

CListItemInfo* CDibListCtrl::GetColumnInfo(int nCol) {
  return nCol < 0 ? nullptr : static_cast<CListItemInfo*>(m_columns.GetAt(nCol));
}

// A style for the exact cell wins over the one for the whole row, which is kept under column -1.
CListItemInfo* CDibListCtrl::GetRowInfo(CListItem* pRecord, int nCol) {
  if (!pRecord) return nullptr;
  CListItemInfo* pInfo = pRecord->FindStyle(nCol);
  if (!pInfo && nCol != -1) pInfo = pRecord->FindStyle(-1);
  return pInfo;
}

CListItemInfo* CDibListCtrl::GetInfo(int nItem, int nCol) {
  return GetRecordInfo(nItem != -1 ? GetRecord(nItem) : nullptr, nCol);
}

// Looks at the cell, then the row, then the column, and the first record found wins as a whole.
// Fields are not merged: if a cell's record sets only a font, its colour comes from the list's
// default, not from the column.
CListItemInfo* CDibListCtrl::GetRecordInfo(CListItem* pRecord, int nCol) {
  if (CListItemInfo* pInfo = GetRowInfo(pRecord, nCol)) return pInfo;
  return GetColumnInfo(nCol);
}

// Changes only the defaults whose flag is set in the record; the others keep their values.
void CDibListCtrl::SetDefaultInfo(CListItemInfo& info) {
  if (info.m_flags.IsSet(CListItemInfo::kTextColor)) m_clrText = info.m_crText;
  if (info.m_flags.IsSet(CListItemInfo::kBkgrndColor)) m_clrWindow = info.m_crBkgrnd;
  if (info.m_flags.IsSet(CListItemInfo::kFont)) m_pFont = info.m_pCellFont;
}

// Keeps one record per column: an existing one is overwritten, otherwise a copy is appended. The
// caller keeps its own info.
void CDibListCtrl::SetRecordInfo(CListItem* pRecord, CListItemInfo& info) {
  if (!pRecord) return;
  if (CListItemInfo* pInfo = pRecord->FindStyle(info.m_nColumn)) {
    *pInfo = info;
  } else {
    pRecord->m_styles.AddTail(new CListItemInfo(info));
  }
}

void CDibListCtrl::SetInfo(int nItem, CListItemInfo& info) {
  if (nItem != -1) {
    SetRecordInfo(GetRecord(nItem), info);
  } else if (info.m_nColumn != -1) {
    if (CListItemInfo* pInfo = GetColumnInfo(info.m_nColumn)) *pInfo = info;
  } else {
    SetDefaultInfo(info);
  }
}

// Routes one style value by its indexes: (3, 2) is a cell, (3, -1) a whole row, (-1, 2) a column
// and (-1, -1) the list's default. A row index outside the list is ignored. The default has its
// own template type because its member need not have the setter's type.
template <class TValue, class TDefault>
void CDibListCtrl::SetStyleField(int nItem, int nCol, void (CListItemInfo::*pfnSet)(TValue), TValue value,
                                 TDefault& rDefault) {
  if (nItem != -1) {
    if (CListItem* pRecord = GetRecord(nItem)) (pRecord->StyleFor(nCol)->*pfnSet)(value);
  } else if (nCol == -1) {
    rDefault = value;
  } else if (CListItemInfo* pInfo = GetColumnInfo(nCol)) {
    (pInfo->*pfnSet)(value);
  }
}

void CDibListCtrl::SetTextColor(int nItem, int nCol, COLORREF clr) {
  SetStyleField(nItem, nCol, &CListItemInfo::SetTextColor, clr, m_clrText);
}

void CDibListCtrl::SetBkgrndColor(int nItem, int nCol, COLORREF clr) {
  SetStyleField(nItem, nCol, &CListItemInfo::SetBkgrndColor, clr, m_clrWindow);
}

void CDibListCtrl::SetFont(int nItem, int nCol, CFont* pFont) {
  SetStyleField(nItem, nCol, &CListItemInfo::SetFont, pFont, m_pFont);
}

COLORREF CDibListCtrl::TextColorOf(CListItemInfo* pInfo) {
  COLORREF clr = pInfo ? pInfo->GetTextColor() : LISTINFO_NOCOLOR;
  return clr == LISTINFO_NOCOLOR ? static_cast<COLORREF>(m_clrText) : clr;
}

COLORREF CDibListCtrl::BkgrndColorOf(CListItemInfo* pInfo) {
  COLORREF clr = pInfo ? pInfo->GetBkgrndColor() : LISTINFO_NOCOLOR;
  return clr == LISTINFO_NOCOLOR ? static_cast<COLORREF>(m_clrWindow) : clr;
}

CFont* CDibListCtrl::FontOf(CListItemInfo* pInfo) {
  CFont* pFont = pInfo ? pInfo->GetFont() : nullptr;
  return pFont ? pFont : GetTextFont();
}

COLORREF CDibListCtrl::GetTextColor(int nItem, int nCol) { return TextColorOf(GetInfo(nItem, nCol)); }

COLORREF CDibListCtrl::GetBkgrndColor(int nItem, int nCol) { return BkgrndColorOf(GetInfo(nItem, nCol)); }

CFont* CDibListCtrl::GetFont(int nItem, int nCol) { return FontOf(GetInfo(nItem, nCol)); }

void CDibListCtrl::SetTextColor(unsigned long clr) {
  // The platform control knows transparency as CLR_NONE, so the colour is translated for it, while
  // CDibWnd gets the original value.
  if (m_hWnd) CListCtrl::SetTextColor(clr == cm_clrTransparent ? CLR_NONE : static_cast<COLORREF>(clr));
  CDibWnd::SetTextColor(clr);
}

// --- Image lists ---------------------------------------------------------------------------------

namespace {

// Attaches the image list only if it was created. The control is given the address of a member, so
// the list lives as long as the control object.
BOOL Adopt(CListCtrl& list, CImageList& images, int nType, BOOL bCreated) {
  if (!bCreated) return 0;
  list.SetImageList(&images, nType);
  return 1;
}

}  // namespace

BOOL CDibListCtrl::CreateImageList(int cx, int cy) {
  // Images added earlier are dropped here, even if the new list cannot be created, and must be
  // added again.
  m_imageList.DeleteImageList();
  return Adopt(*this, m_imageList, LVSIL_NORMAL, m_imageList.Create(cx, cy, ILC_MASK, 0, 1));
}

BOOL CDibListCtrl::CreateSmallImageList(int cx, int cy) {
  m_smallImageList.DeleteImageList();
  return Adopt(*this, m_smallImageList, LVSIL_SMALL, m_smallImageList.Create(cx, cy, ILC_MASK | ILC_COLOR8, 0, 1));
}

BOOL CDibListCtrl::CreateImageList(UINT nBitmapID, int cx, COLORREF crMask) {
  m_imageList.DeleteImageList();
  return Adopt(*this, m_imageList, LVSIL_NORMAL, m_imageList.Create(nBitmapID, cx, 1, crMask));
}

BOOL CDibListCtrl::CreateSmallImageList(UINT nBitmapID, int cx, COLORREF crMask) {
  m_smallImageList.DeleteImageList();
  return Adopt(*this, m_smallImageList, LVSIL_SMALL, m_smallImageList.Create(nBitmapID, cx, 1, crMask));
}

// The image list has to be created first. It copies the bitmap's pixels, so the local bitmap may
// go at the end of the call.
BOOL CDibListCtrl::AddImage(int nID, COLORREF crMask, BOOL bSmall) {
  CBitmap bitmap;
  if (!bitmap.LoadBitmap(static_cast<UINT>(nID))) return 0;
  (bSmall ? m_smallImageList : m_imageList).Add(&bitmap, crMask);
  return 1;
}

BOOL CDibListCtrl::AddDibImage(HINSTANCE hInst, int nID, BOOL bSmall) {
  CDib dib;
  if (!dib.Load(hInst, nID)) return 0;
  (bSmall ? m_smallImageList : m_imageList).Add(&dib, static_cast<COLORREF>(cm_clrTransparent));
  return 1;
}
