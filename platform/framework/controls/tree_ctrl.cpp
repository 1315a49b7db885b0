/*
 * Wraps the tree view messages that need a structure filled in. The item getters and setters name
 * the item and one group of fields in a TVITEM mask, then send it through GetItem or SetItem, so
 * fields outside the mask stay as they are. The two short InsertItem forms lead to the long one,
 * which fills the insert structure. Getters that return a value give 0 or empty text on failure.
 */
#include "platform/framework/controls/tree_ctrl.h"

#include <cstring>

#include "platform/framework/controls/control_text.h"
#include "platform/framework/controls/edit.h"

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_TREEVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  TVINSERTSTRUCT tvis = {};
  tvis.hParent = hParent;
  tvis.hInsertAfter = hInsertAfter;
  // The mask decides which of the arguments below count; the control ignores the rest.
  tvis.item.mask = nMask;
  tvis.item.pszText = const_cast<LPTSTR>(lpszItem);
  tvis.item.iImage = nImage;
  tvis.item.iSelectedImage = nSelectedImage;
  tvis.item.state = nState;
  tvis.item.stateMask = nStateMask;
  tvis.item.lParam = lParam;
  return InsertItem(&tvis);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  // The zeros are placeholders, since TVIF_TEXT alone is in the mask.
  return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter) {
  return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
                    hInsertAfter);
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
  // The callback fills a buffer of nRoom characters and returns the length of the text it
  // received, 0 on failure.
  return px::ReadTextGrowing([&](LPTSTR pszBuffer, int nRoom) {
    TVITEM item = {};
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = pszBuffer;
    item.cchTextMax = nRoom;
    // Terminated beforehand, so strlen has a valid string even if the control writes nothing.
    pszBuffer[0] = '\0';
    return GetItem(&item) ? static_cast<int>(std::strlen(pszBuffer)) : 0;
  });
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem) {
  TVITEM item = {};
  item.mask = TVIF_TEXT;
  item.hItem = hItem;
  item.pszText = const_cast<LPTSTR>(lpszItem);
  return SetItem(&item);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
  TVITEM item = {};
  item.mask = TVIF_PARAM;
  item.hItem = hItem;
  // A stored 0 and a failed read look the same to the caller.
  return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
  TVITEM item = {};
  item.mask = TVIF_PARAM;
  item.hItem = hItem;
  item.lParam = static_cast<LPARAM>(dwData);
  return SetItem(&item);
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const {
  TVITEM item = {};
  item.mask = TVIF_STATE;
  item.hItem = hItem;
  item.stateMask = nStateMask;
  // Masked once more so that only the requested bits come back. Asking for TVIS_EXPANDED gives
  // that bit or 0.
  return GetItem(&item) ? (item.state & nStateMask) : 0;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
  TVITEM item = {};
  item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  item.hItem = hItem;
  // On failure both references keep the caller's values.
  if (!GetItem(&item)) return FALSE;
  nImage = item.iImage;
  nSelectedImage = item.iSelectedImage;
  return TRUE;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const {
  if (!lpRect) return FALSE;
  // The message finds the item in the rectangle it fills.
  static_assert(sizeof(RECT) >= sizeof(HTREEITEM));
  // The handle goes into the first bytes of the rectangle, copied as bytes because a RECT is not
  // an HTREEITEM object. When the call returns FALSE, as for an item that is not visible, the
  // rectangle holds no usable coordinates.
  std::memcpy(lpRect, &hItem, sizeof hItem);
  return static_cast<BOOL>(SendMessage(TVM_GETITEMRECT, static_cast<WPARAM>(bTextOnly), reinterpret_cast<LPARAM>(lpRect)));
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  TVHITTESTINFO info = {};
  info.pt = pt;
  HTREEITEM hItem = HitTest(&info);
  // The flags are handed over even when no item was hit; they then tell where the point lay.
  if (pFlags) *pFlags = info.flags;
  return hItem;
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageList) {
  // A null pImageList sends a null handle, which removes the list of that kind.
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(
      TVM_SETIMAGELIST, static_cast<WPARAM>(nImageList), reinterpret_cast<LPARAM>(pImageList ? pImageList->GetSafeHandle() : nullptr))));
}

CImageList* CTreeCtrl::GetImageList(int nImageList) const {
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TVM_GETIMAGELIST, static_cast<WPARAM>(nImageList))));
}

CEdit* CTreeCtrl::GetEditControl() const {
  // Null when the edit window's object is not a CEdit.
  return dynamic_cast<CEdit*>(CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(TVM_GETEDITCONTROL))));
}
