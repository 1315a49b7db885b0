// CTreeCtrl: the tree view ("SysTreeView32"): items under items, expanded and collapsed,
// with images and one selected item.
#pragma once

#include "platform/controls/common_controls.h"
#include "platform/framework/image_list.h"
#include "platform/framework/window/wnd.h"

// GetEditControl needs only the pointer type here; its dynamic_cast needs the full class, which
// the .cpp includes.
class CEdit;

// A thin wrapper that keeps no copy of the tree: the items live in the control, and each call is a
// message to its window. An HTREEITEM is the control's handle and is of no use once its item is
// deleted.
class CTreeCtrl : public CWnd {
  DECLARE_DYNAMIC(CTreeCtrl)
 public:
  CTreeCtrl() = default;

  // Adds WS_CHILD.
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // --- Items ----------------------------------------------------------------------------------
  HTREEITEM InsertItem(LPTVINSERTSTRUCT lpInsertStruct) {
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(lpInsertStruct)));
  }
  // nMask holds the TVIF_ bits of the arguments that count. lpszItem, for one, is used only with
  // TVIF_TEXT.
  HTREEITEM InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState, UINT nStateMask,
                       LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
  // By default the item becomes the last one at the top level.
  HTREEITEM InsertItem(LPCTSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
  HTREEITEM InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                       HTREEITEM hInsertAfter = TVI_LAST);
  // The item's whole subtree goes with it, so handles to its descendants end as well.
  BOOL DeleteItem(HTREEITEM hItem) { return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(hItem))); }
  // TVI_ROOT stands for the invisible parent of all top-level items, so deleting it empties the
  // tree.
  BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
  // nCode: TVE_EXPAND, TVE_COLLAPSE, TVE_TOGGLE.
  BOOL Expand(HTREEITEM hItem, UINT nCode) {
    return static_cast<BOOL>(SendMessage(TVM_EXPAND, nCode, reinterpret_cast<LPARAM>(hItem)));
  }
  UINT GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }
  // The caller sets hItem and mask first; for TVIF_TEXT also pszText and cchTextMax, the room in
  // the buffer.
  BOOL GetItem(TVITEM* pItem) const { return static_cast<BOOL>(SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(pItem))); }
  // Only the fields named in the mask are changed.
  BOOL SetItem(TVITEM* pItem) { return static_cast<BOOL>(SendMessage(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(pItem))); }
  CString GetItemText(HTREEITEM hItem) const;
  BOOL SetItemText(HTREEITEM hItem, LPCTSTR lpszItem);
  // The value given as lParam on insertion or by SetItemData; 0 also when the item cannot be read.
  DWORD_PTR GetItemData(HTREEITEM hItem) const;
  BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
  // Only the bits in nStateMask are returned.
  UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
  // The references are written only when the result is TRUE.
  BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
  // bTextOnly: the label's rectangle, else the whole row's; client coordinates.
  BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;

  // --- Navigation -----------------------------------------------------------------------------
  // nCode: TVGN_NEXT, TVGN_CHILD, TVGN_PARENT, TVGN_CARET, ...; null when there is none.
  HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const {
    // Some codes, such as TVGN_ROOT and TVGN_CARET, ask about the whole tree and need no item, so
    // callers pass null for them.
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, nCode, reinterpret_cast<LPARAM>(hItem)));
  }
  // The first top-level item. The others are its siblings: start here and call GetNextSiblingItem
  // until it returns null.
  HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
  // The first child only; GetNextSiblingItem leads on to the rest.
  HTREEITEM GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
  HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
  HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUS); }
  HTREEITEM GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }
  HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
  // hItem must itself be visible. Visible here means that its parents are expanded, not that it is
  // scrolled into view.
  HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXTVISIBLE); }
  HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
  // A null item clears the selection.
  BOOL SelectItem(HTREEITEM hItem) { return Select(hItem, TVGN_CARET); }
  BOOL Select(HTREEITEM hItem, UINT nCode) {
    // nCode decides what selecting means: TVGN_CARET moves the selection, TVGN_DROPHILITE marks a
    // drop target, and TVGN_FIRSTVISIBLE scrolls the item to the top.
    return static_cast<BOOL>(SendMessage(TVM_SELECTITEM, nCode, reinterpret_cast<LPARAM>(hItem)));
  }
  // FALSE is no sign of failure: the control also returns it when nothing had to scroll or when
  // parents were expanded.
  BOOL EnsureVisible(HTREEITEM hItem) { return static_cast<BOOL>(SendMessage(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(hItem))); }
  HTREEITEM HitTest(TVHITTESTINFO* pHitTestInfo) const {
    // The caller sets pt in client coordinates; the control fills in flags and hItem.
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
  }
  HTREEITEM HitTest(CPoint pt, UINT* pFlags = nullptr) const;

  // --- Look -----------------------------------------------------------------------------------
  // nImageList: TVSIL_NORMAL or TVSIL_STATE. The previous list, not deleted.
  CImageList* SetImageList(CImageList* pImageList, int nImageList);
  // Null-safe use is up to the caller, and the list is not handed over for deletion.
  CImageList* GetImageList(int nImageList) const;
  UINT GetIndent() const { return static_cast<UINT>(SendMessage(TVM_GETINDENT)); }
  // In pixels; the control raises a value below its own minimum to that minimum.
  void SetIndent(UINT nIndent) { SendMessage(TVM_SETINDENT, nIndent); }
  CEdit* GetEditControl() const;
};
