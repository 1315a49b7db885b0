// CTreeItem: a node of the list-based tree: a row record with its children (owned, in display
// order), its parent and its state bits.
#pragma once

#include "listtree/list_item.h"
#include "platform/controls/common_controls.h"

class CTreeItem : public CListItem {
 public:
  // Bits of m_state.
  enum { kHidden = 0, kExpanded = 1, kNoConnector = 2, kNeverButton = 3, kAlwaysButton = 4 };

  explicit CTreeItem(CUObject* pObject = nullptr) : CListItem(pObject) {}
  // Detaches from the parent, then destroys the whole subtree; bound objects stay.
  ~CTreeItem() override;

  // TVI_FIRST at the head, TVI_LAST at the tail, else after that child (the tail when the
  // handle names no child of this node).
  void AddChild(CTreeItem* pChild, HTREEITEM hInsertAfter);
  void RemoveChild(CTreeItem* pChild);

  BOOL IsHidden() const { return m_state.IsSet(kHidden); }
  BOOL IsExpanded() const { return m_state.IsSet(kExpanded); }
  int GetLevel() const;  // 0 for a top-level node
  int GetChildCount(BOOL bAll) const;
  BOOL HasVisibleChild() const;  // some child is not hidden
  BOOL HasButton() const;

  CTreeItem* GetFirstChild() const { return ChildAt(m_children.GetHeadNode()); }
  CTreeItem* GetLastChild() const { return ChildAt(m_children.GetTailNode()); }
  CTreeItem* GetNextSibling() const { return m_pNode ? ChildAt(m_pNode->GetNext()) : nullptr; }
  CTreeItem* GetPrevSibling() const { return m_pNode ? ChildAt(m_pNode->GetPrev()) : nullptr; }
  CTreeItem* GetNextInTree() const;  // depth-first successor, null at the end
  CTreeItem* GetPrevInTree() const;  // depth-first predecessor; the root before the first node
  CTreeItem* GetLastDescendant();

  CUObList m_children;             // of CTreeItem; owned
  CTreeItem* m_pParent = nullptr;  // null only for the root
  CUFlag m_state{5};

 private:
  static CTreeItem* ChildAt(CUNode* pNode) { return pNode ? static_cast<CTreeItem*>(pNode->GetData()) : nullptr; }

  CUNode* m_pNode = nullptr;  // this node's link in the parent's children
};
