/*
 * Links nodes into a tree through each parent's child list and walks that tree depth first.
 * AddChild gives the child its parent pointer and its own list link, which the sibling getters
 * step along; RemoveChild clears both, so the two must change together. The node without a parent
 * is the root, and the upward walks stop there.
 */
#include "listtree/tree_item.h"

#include <cstdint>

CTreeItem::~CTreeItem() {
  if (m_pParent) m_pParent->RemoveChild(this);
  // Each child unlinks itself from the head as it goes.
  while (CTreeItem* pChild = GetFirstChild()) delete pChild;
}

void CTreeItem::AddChild(CTreeItem* pChild, HTREEITEM hInsertAfter) {
  if (hInsertAfter == TVI_FIRST) {
    pChild->m_pNode = m_children.AddHead(pChild);
  } else {
    // A handle is compared by address only: it may name no node at all (TVI_SORT, a stranger).
    CUNode* pAfter = nullptr;
    if (hInsertAfter != TVI_LAST) {
      for (CUNode* pNode = m_children.GetHeadNode(); pNode && !pAfter; pNode = pNode->GetNext()) {
        if (reinterpret_cast<std::uintptr_t>(pNode->GetData()) == reinterpret_cast<std::uintptr_t>(hInsertAfter)) pAfter = pNode;
      }
    }
    pChild->m_pNode = pAfter ? m_children.InsertAfter(pAfter, pChild) : m_children.AddTail(pChild);
  }
  pChild->m_pParent = this;
}

void CTreeItem::RemoveChild(CTreeItem* pChild) {
  if (!pChild || pChild->m_pParent != this) return;
  m_children.Remove(pChild);
  pChild->m_pNode = nullptr;
  pChild->m_pParent = nullptr;
}

int CTreeItem::GetLevel() const {
  int nLevel = 0;
  // Counts only ancestors that have a parent themselves, so the root adds nothing: its child gets
  // 0, a grandchild 1.
  for (const CTreeItem* pAncestor = m_pParent; pAncestor && pAncestor->m_pParent; pAncestor = pAncestor->m_pParent) ++nLevel;
  return nLevel;
}

int CTreeItem::GetChildCount(BOOL bAll) const {
  int nCount = m_children.GetCount();
  if (bAll) {
    // Hidden nodes count too: two children, one of them with three leaves, give 2 + 3 = 5.
    for (CTreeItem* pChild = GetFirstChild(); pChild; pChild = pChild->GetNextSibling()) nCount += pChild->GetChildCount(TRUE);
  }
  return nCount;
}

BOOL CTreeItem::HasVisibleChild() const {
  for (CTreeItem* pChild = GetFirstChild(); pChild; pChild = pChild->GetNextSibling()) {
    if (!pChild->IsHidden()) return TRUE;
  }
  return FALSE;
}

BOOL CTreeItem::HasButton() const {
  // Tested first, so this bit wins when both button bits are set.
  if (m_state.IsSet(kNeverButton)) return FALSE;
  if (m_state.IsSet(kAlwaysButton)) return TRUE;
  return HasVisibleChild();
}

CTreeItem* CTreeItem::GetNextInTree() const {
  if (CTreeItem* pChild = GetFirstChild()) return pChild;
  // Without children, the successor is the next sibling of the nearest node on the way up that has
  // one.
  for (const CTreeItem* pNode = this; pNode && pNode->m_pParent; pNode = pNode->m_pParent) {
    if (CTreeItem* pNext = pNode->GetNextSibling()) return pNext;
  }
  return nullptr;
}

CTreeItem* CTreeItem::GetPrevInTree() const {
  // A previous sibling without children is its own last descendant.
  if (CTreeItem* pPrev = GetPrevSibling()) return pPrev->GetLastDescendant();
  return m_pParent;
}

CTreeItem* CTreeItem::GetLastDescendant() {
  CTreeItem* pNode = this;
  while (CTreeItem* pLast = pNode->GetLastChild()) pNode = pLast;
  return pNode;
}
