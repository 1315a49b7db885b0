// The tree's model: nodes, the rows of shown nodes, expanding and collapsing, walks, the
// object-to-node map, styles and notifications addressed by node.
#include "listtree/dib_tree_ctrl.h"

#include <vector>

// Keeps a tree of nodes under the member m_root and mirrors the ones that should show as rows of
// the list base class, each row carrying its node's pointer as item data. Calls change links or
// flags first; InsertItem, ShowRows and HideRows then bring the rows into line, with PrevShown
// finding the place of a new row. m_objectMap leads from an object to its node while that node has
// a row. Rows must go before their node is deleted, because OnDeleteItem still reads the node.
BEGIN_MESSAGE_MAP(CDibTreeCtrl, CDibListCtrl)
  ON_NOTIFY_REFLECT(LVN_DELETEITEM, &CDibTreeCtrl::OnDeleteItem)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CDibTreeCtrl::CDibTreeCtrl() { ExpandNode(&m_root, TVE_EXPAND); }

// The closing loop asks for the first child again each time, so it relies on a node's destructor
// unlinking the node from its parent.
CDibTreeCtrl::~CDibTreeCtrl() {
  // The rows point at the nodes: they go first, while this is still a tree, so that their
  // deletion only clears map entries.
  if (m_hWnd) DestroyWindow();
  m_objectMap.clear();
  m_dibPlus.DeleteObject();
  m_dibMinus.DeleteObject();
  while (CTreeItem* pChild = m_root.GetFirstChild()) delete pChild;
}

// --- Rows --------------------------------------------------------------------------------------------

int CDibTreeCtrl::GetItemByTreeItem(CTreeItem* pNode) {
  // m_root has no row, and before the window exists nothing has one. Otherwise the platform
  // searches the rows for the node pointer from the top, so the cost grows with the number of
  // rows.
  if (!pNode || pNode == &m_root || !m_hWnd) return -1;
  LVFINDINFO find = {};
  find.flags = LVFI_PARAM;
  find.lParam = reinterpret_cast<LPARAM>(pNode);
  return FindItem(&find, -1);
}

// Adds the row of this one node, not of its children. TRUE also covers a node that needs no row
// now: it is hidden, or its parent is collapsed or not shown itself. FALSE means there is no
// window or the row was refused.
BOOL CDibTreeCtrl::InsertItem(CTreeItem* pNode) {
  CTreeItem* pParent = pNode->m_pParent;
  if (pNode->IsHidden() || !pParent || !pParent->IsExpanded()) return TRUE;
  if (pParent != &m_root && !HasRow(pParent)) return TRUE;
  // A node already shown keeps its one row.
  if (HasRow(pNode)) return TRUE;
  if (!m_hWnd) return FALSE;
  CTreeItem* pPrev = PrevShown(pNode);
  // The row goes right below the nearest shown node before it: after row 4 it becomes row 5, and
  // with nothing before it, row 0.
  const int nRow = pPrev ? GetItemByTreeItem(pPrev) + 1 : 0;
  // Written before the row goes in, so a lookup by object during the insertion already finds the
  // node. There is one entry per object; a second node with the same object takes it over.
  m_objectMap[pNode->m_pObject] = pNode;
  return InsertCallbackRow(nRow, pNode) >= 0;
}

// Parents come before children, because InsertItem gives no row to a node whose parent has none. A
// hidden or collapsed node ends the descent.
void CDibTreeCtrl::ShowRows(CTreeItem* pNode) {
  if (pNode->IsHidden()) return;
  InsertItem(pNode);
  if (!pNode->IsExpanded() || !HasRow(pNode)) return;
  for (CTreeItem* pChild = pNode->GetFirstChild(); pChild; pChild = pChild->GetNextSibling()) ShowRows(pChild);
}

// A node without a row has no descendants with one, so the early return loses nothing. Expanded
// flags stay as they are, and a later ShowRows brings back the same shape.
void CDibTreeCtrl::HideRows(CTreeItem* pNode) {
  if (!HasRow(pNode)) return;
  for (CTreeItem* pChild = pNode->GetFirstChild(); pChild; pChild = pChild->GetNextSibling()) HideRows(pChild);
  RemoveItem(GetItemByTreeItem(pNode));
}

void CDibTreeCtrl::DeleteNode(CTreeItem* pNode) {
  HideRows(pNode);
  delete pNode;
}

void CDibTreeCtrl::DeleteItem(int nRow) {
  if (CTreeItem* pNode = NodeAt(nRow)) DeleteNode(pNode);
}

void CDibTreeCtrl::SetHidden(CTreeItem* pNode, BOOL bHide) {
  // The flag is set first because ShowRows and InsertItem both test it.
  pNode->m_state.SetFlag(CTreeItem::kHidden, bHide);
  if (bHide) HideRows(pNode);
  else ShowRows(pNode);
}

// Takes the place of the list's handler, since the item data here is a tree node. Only the map
// entry goes; the node lives on, as a collapsed branch must keep its nodes.
void CDibTreeCtrl::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* pNode = reinterpret_cast<CTreeItem*>(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->lParam);
  if (pNode) m_objectMap.erase(pNode->m_pObject);
  *pResult = 0;
}

// Finds objects whose node has a row. For a node in a collapsed or hidden branch the result is -1;
// GetHTREEITEM covers those too.
int CDibTreeCtrl::GetItemByObject(CUObject* pObj) {
  auto it = m_objectMap.find(pObj);
  return it == m_objectMap.end() ? -1 : GetItemByTreeItem(it->second);
}

// --- Building and changing -----------------------------------------------------------------------------

HTREEITEM CDibTreeCtrl::InsertItem(CUObject* pObj, HTREEITEM hParent, HTREEITEM hInsertAfter, BOOL bHidden) {
  CTreeItem* pParent = hParent ? GetTreeItem(hParent) : &m_root;
  auto* pNode = new CTreeItem(pObj);
  pNode->m_state.SetFlag(CTreeItem::kHidden, bHidden);
  // Read before the child is linked, so that the parent's row is repainted only if the new child
  // made its button appear or disappear.
  const BOOL bHadButton = pParent->HasButton();
  pParent->AddChild(pNode, hInsertAfter);
  InsertItem(pNode);
  if (pParent->HasButton() != bHadButton && m_hWnd && (GetStyle() & LVS_REPORT)) RedrawItem(GetItemByTreeItem(pParent));
  return HandleOf(pNode);
}

BOOL CDibTreeCtrl::DeleteItem(HTREEITEM h) {
  if (!h) return FALSE;
  CTreeItem* pNode = GetTreeItem(h);
  // The root is a member of the control and cannot be deleted, so its handle empties the tree
  // instead.
  if (pNode == &m_root) {
    DeleteAllItems();
  } else {
    DeleteNode(pNode);
  }
  return TRUE;
}

void CDibTreeCtrl::DeleteAllItems() {
  const BOOL bLocked = m_hWnd && LockUpdate(TRUE);
  // All rows go while every node still exists; the nodes are deleted after that. HideRows does not
  // unlink nodes, so stepping to the next sibling works here.
  for (CTreeItem* pChild = m_root.GetFirstChild(); pChild; pChild = pChild->GetNextSibling()) HideRows(pChild);
  while (CTreeItem* pChild = m_root.GetFirstChild()) delete pChild;
  if (bLocked) LockUpdate(FALSE);
}

// Changes the state without asking the parent; Expand adds the notifications. A node already in
// the wanted state returns at once, so TVE_COLLAPSERESET on a collapsed node deletes nothing.
void CDibTreeCtrl::ExpandNode(CTreeItem* pNode, UINT nCode) {
  const BOOL bExpanded = pNode->IsExpanded();
  BOOL bWanted = bExpanded;
  if (nCode == TVE_COLLAPSE || nCode == TVE_COLLAPSERESET) bWanted = FALSE;
  else if (nCode == TVE_EXPAND) bWanted = TRUE;
  else if (nCode == TVE_TOGGLE) bWanted = !bExpanded;
  if (bWanted == bExpanded) return;
  const int nRow = GetItemByTreeItem(pNode);
  // A node with no visible child stays collapsed and is just repainted. The root is exempt because
  // the constructor expands it while it is still empty, and InsertItem needs it expanded to show
  // top-level nodes.
  if (bWanted && !pNode->HasVisibleChild() && pNode != &m_root) {
    RedrawItem(nRow);
    return;
  }
  // Must come before ShowRows, since InsertItem refuses a row under a parent that is not marked
  // expanded.
  pNode->m_state.SetFlag(CTreeItem::kExpanded, bWanted);
  RedrawItem(nRow);
  // One repaint for the whole burst of rows, not one per row.
  const BOOL bLocked = m_hWnd && LockUpdate(TRUE);
  if (bWanted) {
    for (CTreeItem* pChild = pNode->GetFirstChild(); pChild; pChild = pChild->GetNextSibling()) ShowRows(pChild);
  } else if (nCode == TVE_COLLAPSERESET) {
    while (CTreeItem* pChild = pNode->GetFirstChild()) DeleteNode(pChild);
  } else {
    for (CTreeItem* pChild = pNode->GetFirstChild(); pChild; pChild = pChild->GetNextSibling()) HideRows(pChild);
  }
  if (bLocked) LockUpdate(FALSE);
}

BOOL CDibTreeCtrl::Expand(HTREEITEM h, UINT nCode) {
  CTreeItem* pNode = GetTreeItem(h);
  if (!pNode) return FALSE;
  // A nonzero answer from the parent forbids the change, and TVN_ITEMEXPANDED is not sent then.
  if (Notify(TVN_ITEMEXPANDING, h, static_cast<int>(nCode))) return FALSE;
  const BOOL bWasExpanded = pNode->IsExpanded();
  ExpandNode(pNode, nCode);
  if (!bWasExpanded && pNode->IsExpanded()) {
    // As many new rows as fit, and the node itself stays on screen.
    const int nLastRow = GetIndex(GetLastVisibleChildItem(h));
    // The order matters when the branch is taller than the page. With 10 rows per page, the node
    // at row 5 and its last row at 30, this call scrolls to rows 21 to 30, and the second one
    // returns to row 5, leaving 5 to 14 on screen.
    if (nLastRow >= 0) CListCtrl::EnsureVisible(nLastRow, FALSE);
    const int nRow = GetItemByTreeItem(pNode);
    if (nRow >= 0) CListCtrl::EnsureVisible(nRow, FALSE);
  }
  Notify(TVN_ITEMEXPANDED, h, static_cast<int>(nCode));
  return TRUE;
}

BOOL CDibTreeCtrl::HideItem(HTREEITEM h, BOOL bHide) {
  if (!h) return FALSE;
  CTreeItem* pNode = GetTreeItem(h);
  if (pNode != &m_root) SetHidden(pNode, bHide);
  return TRUE;
}

// Changes the flag and repaints the row, but adds or removes no rows; HideItem and Expand do that
// for the hidden and expanded states.
void CDibTreeCtrl::SetItemFlag(HTREEITEM h, int nFlag, BOOL bSet) {
  if (!h) return;
  CTreeItem* pNode = GetTreeItem(h);
  pNode->m_state.SetFlag(nFlag, bSet);
  RedrawItem(GetItemByTreeItem(pNode));
}

BOOL CDibTreeCtrl::GetItemFlag(HTREEITEM h, int nFlag) { return h ? GetTreeItem(h)->m_state.IsSet(nFlag) : 0; }

BOOL CDibTreeCtrl::ItemHasChildren(HTREEITEM h) { return h && GetTreeItem(h)->m_children.GetCount() > 0; }

BOOL CDibTreeCtrl::ItemHasVisibleChildren(HTREEITEM h) {
  return h && GetTreeItem(h)->IsExpanded() && GetTreeItem(h)->HasVisibleChild();
}

void CDibTreeCtrl::SetIndent(int n) {
  m_nIndent = n;
  if (m_hWnd) RedrawItems();
}

void CDibTreeCtrl::ModifyTreeCtrlStyle(DWORD dwRemove, DWORD dwAdd) {
  // Bits are removed before others are added, so a bit present in both arguments ends up set.
  m_dwTreeStyle = (m_dwTreeStyle & ~dwRemove) | dwAdd;
  if (m_hWnd) RedrawItems();
}

// --- Navigation ----------------------------------------------------------------------------------------

CTreeItem* CDibTreeCtrl::LastShownInSubtree(CTreeItem* pNode) {
  if (!pNode->IsExpanded()) return pNode;
  for (CTreeItem* pChild = pNode->GetLastChild(); pChild; pChild = pChild->GetPrevSibling()) {
    if (HasRow(pChild)) return LastShownInSubtree(pChild);
  }
  return pNode;
}

// The depth-first walks below skip every subtree whose top has no row: none of its nodes has one.
CTreeItem* CDibTreeCtrl::PrevShown(CTreeItem* pNode) {
  for (CTreeItem* pAt = pNode; pAt && pAt != &m_root; pAt = pAt->m_pParent) {
    for (CTreeItem* pSibling = pAt->GetPrevSibling(); pSibling; pSibling = pSibling->GetPrevSibling()) {
      if (HasRow(pSibling)) return LastShownInSubtree(pSibling);
    }
    if (pAt->m_pParent != &m_root && HasRow(pAt->m_pParent)) return pAt->m_pParent;
  }
  return nullptr;
}

// From m_root this gives the first row. In the same tree, A leads to A1; A2 has no next sibling,
// so the walk climbs to A and finds B.
CTreeItem* CDibTreeCtrl::NextShown(CTreeItem* pNode) {
  if (pNode == &m_root || (pNode->IsExpanded() && HasRow(pNode))) {
    for (CTreeItem* pChild = pNode->GetFirstChild(); pChild; pChild = pChild->GetNextSibling()) {
      if (HasRow(pChild)) return pChild;
    }
  }
  for (CTreeItem* pAt = pNode; pAt && pAt != &m_root; pAt = pAt->m_pParent) {
    for (CTreeItem* pSibling = pAt->GetNextSibling(); pSibling; pSibling = pSibling->GetNextSibling()) {
      if (HasRow(pSibling)) return pSibling;
    }
  }
  return nullptr;
}

// The first top-level node, not m_root, which only holds the top level together.
HTREEITEM CDibTreeCtrl::GetRootItem() { return HandleOf(m_root.GetFirstChild()); }

HTREEITEM CDibTreeCtrl::GetChildItem(HTREEITEM h) { return h ? HandleOf(GetTreeItem(h)->GetFirstChild()) : nullptr; }

HTREEITEM CDibTreeCtrl::GetParentItem(HTREEITEM h) { return h ? HandleOf(GetTreeItem(h)->m_pParent) : nullptr; }

HTREEITEM CDibTreeCtrl::GetNextSiblingItem(HTREEITEM h) { return h ? HandleOf(GetTreeItem(h)->GetNextSibling()) : nullptr; }

HTREEITEM CDibTreeCtrl::GetPrevSiblingItem(HTREEITEM h) { return h ? HandleOf(GetTreeItem(h)->GetPrevSibling()) : nullptr; }

HTREEITEM CDibTreeCtrl::GetNextVisibleItem(HTREEITEM h) { return h ? HandleOf(NextShown(GetTreeItem(h))) : nullptr; }

HTREEITEM CDibTreeCtrl::GetPrevVisibleItem(HTREEITEM h) { return h ? HandleOf(PrevShown(GetTreeItem(h))) : nullptr; }

HTREEITEM CDibTreeCtrl::GetNextVisibleSiblingItem(HTREEITEM h) {
  if (!h) return nullptr;
  for (CTreeItem* pSibling = GetTreeItem(h)->GetNextSibling(); pSibling; pSibling = pSibling->GetNextSibling()) {
    if (HasRow(pSibling)) return HandleOf(pSibling);
  }
  return nullptr;
}

HTREEITEM CDibTreeCtrl::GetPrevVisibleSiblingItem(HTREEITEM h) {
  if (!h) return nullptr;
  for (CTreeItem* pSibling = GetTreeItem(h)->GetPrevSibling(); pSibling; pSibling = pSibling->GetPrevSibling()) {
    if (HasRow(pSibling)) return HandleOf(pSibling);
  }
  return nullptr;
}

HTREEITEM CDibTreeCtrl::GetFirstVisibleChildItem(HTREEITEM h) {
  if (!h) return nullptr;
  for (CTreeItem* pChild = GetTreeItem(h)->GetFirstChild(); pChild; pChild = pChild->GetNextSibling()) {
    if (HasRow(pChild)) return HandleOf(pChild);
  }
  return nullptr;
}

// Starts at the last descendant at any depth. If that one has no row, PrevShown backs up to the
// nearest one shown, which is h itself when h has a row but none of its children do.
HTREEITEM CDibTreeCtrl::GetLastVisibleChildItem(HTREEITEM h) {
  if (!h) return nullptr;
  CTreeItem* pLast = GetTreeItem(h)->GetLastDescendant();
  return HandleOf(HasRow(pLast) ? pLast : PrevShown(pLast));
}

HTREEITEM CDibTreeCtrl::GetFirstVisibleItem() { return HandleOf(NextShown(&m_root)); }

HTREEITEM CDibTreeCtrl::GetNextItem(HTREEITEM h, UINT nCode) {
  // These codes work without a handle, so they are handled before a null h is turned away.
  switch (nCode) {
    case TVGN_ROOT: return GetRootItem();
    case TVGN_FIRSTVISIBLE: return GetFirstVisibleItem();
    case TVGN_CARET: return HandleOf(NodeAt(GetNextItem(-1, LVNI_FOCUSED)));
    case TVGN_DROPHILITE: {
      // The search starts below the row of h, or at the top when h is null, so passing back each
      // result steps through the highlighted rows.
      int nRow = GetItemByTreeItem(h ? GetTreeItem(h) : nullptr);
      return HandleOf(NodeAt(GetNextItem(nRow, LVNI_DROPHILITED)));
    }
    default: break;
  }
  if (!h) return nullptr;
  CTreeItem* pNode = GetTreeItem(h);
  switch (nCode) {
    // Uses the same walk that GetHTREEITEM searches the whole tree with, so it is not limited to
    // siblings.
    case TVGN_NEXT: return HandleOf(pNode->GetNextInTree());
    case TVGN_PREVIOUS: return HandleOf(pNode->GetPrevInTree());
    case TVGN_PARENT: return HandleOf(pNode->m_pParent);
    case TVGN_CHILD: return HandleOf(pNode->GetFirstChild());
    case TVGN_NEXTVISIBLE: return GetNextVisibleItem(h);
    case TVGN_PREVIOUSVISIBLE: return GetPrevVisibleItem(h);
    default: return nullptr;
  }
}

// --- Objects, indexes ----------------------------------------------------------------------------------

CUObject* CDibTreeCtrl::GetObject(HTREEITEM h) { return h ? GetTreeItem(h)->m_pObject : nullptr; }

CUObject* CDibTreeCtrl::GetRoot() {
  CTreeItem* pFirst = m_root.GetFirstChild();
  return pFirst ? pFirst->m_pObject : nullptr;
}

HTREEITEM CDibTreeCtrl::GetHTREEITEM(CUObject* pObj) {
  // The map answers quickly for nodes with a row; the walk over the whole tree finds the others.
  if (CTreeItem* pNode = NodeAt(GetItemByObject(pObj))) return HandleOf(pNode);
  for (CTreeItem* pNode = &m_root; pNode; pNode = pNode->GetNextInTree()) {
    if (pNode->m_pObject == pObj) return HandleOf(pNode);
  }
  return nullptr;
}

int CDibTreeCtrl::GetIndex(HTREEITEM h) {
  // TVI_COLUMN stands for the column styles and not for a node, so it must be caught before
  // GetTreeItem.
  if (h == TVI_COLUMN || !h) return -1;
  return GetItemByTreeItem(GetTreeItem(h));
}

// --- Styles per node -----------------------------------------------------------------------------------

CListItemInfo* CDibTreeCtrl::GetInfo(HTREEITEM h, int nCol) {
  if (h == TVI_COLUMN) return GetColumnInfo(nCol);
  // A null handle passes a null record, which leaves the column's style as the answer.
  return GetRecordInfo(h ? GetTreeItem(h) : nullptr, nCol);
}

void CDibTreeCtrl::SetInfo(HTREEITEM h, CListItemInfo& info) {
  if (h == TVI_COLUMN) {
    CDibListCtrl::SetInfo(-1, info);
  } else if (h) {
    SetRecordInfo(GetTreeItem(h), info);
  }
}

// A node's style is kept in the node, so it can be set without a row and survives collapsing.
// Nothing is repainted here.
void CDibTreeCtrl::SetTextColor(HTREEITEM h, int nCol, COLORREF clr) {
  if (h == TVI_COLUMN) CDibListCtrl::SetTextColor(-1, nCol, clr);
  else if (h) GetTreeItem(h)->StyleFor(nCol)->SetTextColor(clr);
}

void CDibTreeCtrl::SetBkgrndColor(HTREEITEM h, int nCol, COLORREF clr) {
  if (h == TVI_COLUMN) CDibListCtrl::SetBkgrndColor(-1, nCol, clr);
  else if (h) GetTreeItem(h)->StyleFor(nCol)->SetBkgrndColor(clr);
}

void CDibTreeCtrl::SetFont(HTREEITEM h, int nCol, CFont* pFont) {
  if (h == TVI_COLUMN) CDibListCtrl::SetFont(-1, nCol, pFont);
  else if (h) GetTreeItem(h)->StyleFor(nCol)->SetFont(pFont);
}

// --- Notifications ---------------------------------------------------------------------------------------

int CDibTreeCtrl::Notify(UINT nCode, HTREEITEM h, int nExtra) {
  LV_DISPINFO info;
  // The parent is told a row number, so a node without a row is reported as -1.
  return CDibListCtrl::Notify(info, nCode, GetIndex(h), 0, nullptr, nExtra);
}

int CDibTreeCtrl::NotifyState(UINT nCode, HTREEITEM h, UINT uOldState, UINT uNewState) {
  return CDibListCtrl::NotifyState(nCode, GetIndex(h), uOldState, uNewState);
}
