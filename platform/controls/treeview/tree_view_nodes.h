// The items of a tree view: nodes under an invisible root, named by handles that are table
// keys (never addresses), so that a stale or foreign handle is refused instead of followed.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/controls/treeview/tree_view.h"

namespace px::controls {

struct TreeNode {
  HTREEITEM hItem = nullptr;
  TreeNode* pParent = nullptr;
  std::vector<TreeNode*> children;  // owned through the table
  std::string text;
  bool bTextCallback = false;
  int iImage = 0;
  int iSelectedImage = 0;
  int cChildren = 0;  // as set with TVIF_CHILDREN; I_CHILDRENCALLBACK asks the parent
  bool bChildrenSet = false;
  UINT state = 0;
  LPARAM lParam = 0;
  int Depth() const;
};

class TreeNodes {
 public:
  TreeNodes();
  TreeNode* Root() { return &m_root; }
  // The node for a handle; TVI_ROOT (and null, where asked) is the root.
  TreeNode* Find(HTREEITEM hItem);
  TreeNode* FindOrRoot(HTREEITEM hItem);
  // Inserts under pParent after hInsertAfter (TVI_FIRST, TVI_LAST, or a sibling); null for a
  // bad place. TVI_SORT places are found by the caller and passed as a sibling or TVI_FIRST.
  TreeNode* Insert(TreeNode* pParent, HTREEITEM hInsertAfter);
  // Removes one node that has no children any more.
  void Remove(TreeNode* pNode);
  size_t Count() const { return m_nodes.size(); }

  // Nodes in display order with every ancestor expanded (cached until the tree changes).
  const std::vector<TreeNode*>& Visible();
  long VisibleIndex(TreeNode* pNode);  // -1 when not shown
  void Changed() { m_bVisibleDirty = true; }
  static TreeNode* NextSibling(TreeNode* pNode);
  static TreeNode* PreviousSibling(TreeNode* pNode);

 private:
  TreeNode m_root;
  std::unordered_map<HTREEITEM, std::unique_ptr<TreeNode>> m_nodes;
  uintptr_t m_nextId = 1;
  std::vector<TreeNode*> m_visible;
  std::unordered_map<TreeNode*, long> m_visibleIndex;
  bool m_bVisibleDirty = true;
};

}  // namespace px::controls
