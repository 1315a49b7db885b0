// CDibTreeCtrl: a tree on the owner-drawn list. The nodes live in a tree of CTreeItem records
// the control owns; the list's rows are exactly the nodes shown at the moment, in depth-first
// order, each carrying its node as item data. Adds indentation, lines and expand boxes.
#pragma once

#include <unordered_map>

#include "listtree/dib_list_ctrl.h"
#include "listtree/tree_item.h"

// Addresses the column level in the style operations and GetIndex.
#define TVI_COLUMN ((HTREEITEM)(LONG_PTR)-0x0FFFC)

class CDibTreeCtrl : public CDibListCtrl {
 public:
  CDibTreeCtrl();
  ~CDibTreeCtrl() override;

  using CDibListCtrl::Create;
  using CDibListCtrl::DropHiliteItem;
  using CDibListCtrl::EditLabel;
  using CDibListCtrl::GetObject;
  using CDibListCtrl::Notify;
  using CDibListCtrl::NotifyState;
  using CDibListCtrl::SelectItem;
  using CDibListCtrl::SetFocusItem;
  using CDibListCtrl::SelectValidItem;
  using CDibListCtrl::CanSelect;
  using CDibListCtrl::GetInfo;
  using CDibListCtrl::SetInfo;
  using CDibListCtrl::SetTextColor;
  using CDibListCtrl::SetBkgrndColor;
  using CDibListCtrl::SetFont;
  using CDibListCtrl::GetTextColor;
  using CDibListCtrl::GetBkgrndColor;
  using CDibListCtrl::GetFont;

  // --- Building and changing the tree -----------------------------------------------------
  HTREEITEM InsertItem(CUObject* pObj, HTREEITEM hParent = nullptr, HTREEITEM hInsertAfter = TVI_LAST,
                       BOOL bHidden = FALSE);
  BOOL DeleteItem(HTREEITEM h);
  void DeleteAllItems();
  BOOL Expand(HTREEITEM h, UINT nCode);
  BOOL HideItem(HTREEITEM h, BOOL bHide);
  void SetItemFlag(HTREEITEM h, int nFlag, BOOL bSet);
  BOOL GetItemFlag(HTREEITEM h, int nFlag);
  BOOL ItemIsExpanded(HTREEITEM h) { return GetItemFlag(h, CTreeItem::kExpanded); }
  BOOL ItemIsHidden(HTREEITEM h) { return GetItemFlag(h, CTreeItem::kHidden); }
  BOOL ItemHasChildren(HTREEITEM h);
  BOOL ItemHasVisibleChildren(HTREEITEM h);
  int GetIndent() const { return m_nIndent; }
  void SetIndent(int n);
  void ModifyTreeCtrlStyle(DWORD dwRemove, DWORD dwAdd);

  // --- Navigation -------------------------------------------------------------------------
  HTREEITEM GetRootItem();
  HTREEITEM GetChildItem(HTREEITEM h);
  HTREEITEM GetParentItem(HTREEITEM h);
  HTREEITEM GetNextSiblingItem(HTREEITEM h);
  HTREEITEM GetPrevSiblingItem(HTREEITEM h);
  HTREEITEM GetNextVisibleItem(HTREEITEM h);
  HTREEITEM GetPrevVisibleItem(HTREEITEM h);
  HTREEITEM GetNextVisibleSiblingItem(HTREEITEM h);
  HTREEITEM GetPrevVisibleSiblingItem(HTREEITEM h);
  HTREEITEM GetFirstVisibleChildItem(HTREEITEM h);
  HTREEITEM GetLastVisibleChildItem(HTREEITEM h);
  HTREEITEM GetFirstVisibleItem();
  HTREEITEM GetNextItem(HTREEITEM h, UINT nCode);

  // --- Objects, indexes, counts -----------------------------------------------------------
  CUObject* GetObject(HTREEITEM h);
  CUObject* GetRoot();
  HTREEITEM GetHTREEITEM(CUObject* pObj);
  int GetIndex(HTREEITEM h);
  int GetCount() { return m_root.GetChildCount(TRUE); }
  int GetItemByObject(CUObject* pObj) override;

  // --- Styles per node --------------------------------------------------------------------
  CListItemInfo* GetInfo(HTREEITEM h, int nCol);
  void SetInfo(HTREEITEM h, CListItemInfo& info);
  void SetTextColor(HTREEITEM h, int nCol, COLORREF clr);
  void SetBkgrndColor(HTREEITEM h, int nCol, COLORREF clr);
  void SetFont(HTREEITEM h, int nCol, CFont* pFont);
  COLORREF GetTextColor(HTREEITEM h, int nCol) { return TextColorOf(GetInfo(h, nCol)); }
  COLORREF GetBkgrndColor(HTREEITEM h, int nCol) { return BkgrndColorOf(GetInfo(h, nCol)); }
  CFont* GetFont(HTREEITEM h, int nCol) { return FontOf(GetInfo(h, nCol)); }

  // --- Notifications for nodes ------------------------------------------------------------
  int Notify(UINT nCode, HTREEITEM h, int nExtra);
  int NotifyState(UINT nCode, HTREEITEM h, UINT uOldState, UINT uNewState);

  // --- Painting, selection and input by node ----------------------------------------------
  void Init(int nWidth) override;
  BOOL GetItemRect(HTREEITEM h, CRect& rect);
  int GetItemImage(HTREEITEM h);
  void RedrawItem(HTREEITEM h);
  HTREEITEM GetSelectedItem();
  BOOL ItemIsSelected(HTREEITEM h);
  int EnsureVisible(HTREEITEM h);
  BOOL SelectItem(HTREEITEM h, BOOL bSelect);
  BOOL DropHiliteItem(HTREEITEM h, BOOL bHilite);
  BOOL SetFocusItem(HTREEITEM h);
  void SelectValidItem(HTREEITEM h, int nStep);
  BOOL CanSelect(HTREEITEM h);
  CEdit* EditLabel(HTREEITEM h, int nCol);

  CTreeItem m_root;  // invisible; expanded from construction on
  CDib m_dibPlus;    // box of a collapsed node
  CDib m_dibMinus;   // box of an expanded node
  int m_nIndent = 16;
  std::unordered_map<CUObject*, CTreeItem*> m_objectMap;  // nodes with rows, by object
  DWORD m_dwTreeStyle = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT;

 protected:
  CTreeItem* GetTreeItem(HTREEITEM h) { return h == TVI_ROOT ? &m_root : reinterpret_cast<CTreeItem*>(h); }
  static HTREEITEM HandleOf(CTreeItem* pNode) { return reinterpret_cast<HTREEITEM>(pNode); }
  BOOL InsertItem(CTreeItem* pNode);
  int GetItemByTreeItem(CTreeItem* pNode);
  void RemoveItem(int nRow) { CDibListCtrl::DeleteItem(nRow); }
  void DeleteItem(int nRow);
  int GetNextItem(int nStart, int nFlags) { return CDibListCtrl::GetNextItem(nStart, nFlags & 0xFFFF); }
  BOOL GetItemRect(int nRow, CRect& rect, UINT nCode) override;
  void DrawLines(CDC* pDC, int nRow) override;
  void RedrawItem(int nRow) { CDibListCtrl::RedrawItem(nRow); }
  CTreeItem* NodeAt(int nRow) { return static_cast<CTreeItem*>(GetRecord(nRow)); }

  // Rows of a node and its subtree.
  void ShowRows(CTreeItem* pNode);
  void HideRows(CTreeItem* pNode);
  void DeleteNode(CTreeItem* pNode);
  void SetHidden(CTreeItem* pNode, BOOL bHide);
  void ExpandNode(CTreeItem* pNode, UINT nCode);
  BOOL HasRow(CTreeItem* pNode) { return GetItemByTreeItem(pNode) >= 0; }
  // The last node with a row in the subtree of pNode, which has one.
  CTreeItem* LastShownInSubtree(CTreeItem* pNode);
  CTreeItem* PrevShown(CTreeItem* pNode);
  CTreeItem* NextShown(CTreeItem* pNode);

  afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()
};
