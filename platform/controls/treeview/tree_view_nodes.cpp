/*
 * Keeps the tree's nodes in a table keyed by handle, which owns them, while parent and child links
 * are plain pointers into it. Inserting and removing update both the table and the sibling list,
 * then mark the display order stale. That order and its index map are rebuilt together on the next
 * request, so code that changes the expanded state elsewhere must call Changed().
 */
#include "platform/controls/treeview/tree_view_nodes.h"

#include <algorithm>

namespace px::controls {

int TreeNode::Depth() const {
  // Starts at -1 so that the root itself does not count: a top-level item has depth 0, its child
  // 1.
  int depth = -1;
  for (const TreeNode* p = pParent; p; p = p->pParent) ++depth;
  return depth;
}

TreeNodes::TreeNodes() {
  m_root.hItem = TVI_ROOT;
  m_root.state = TVIS_EXPANDED;
}

TreeNode* TreeNodes::Find(HTREEITEM hItem) {
  // The root is a member, not a table entry, so it needs its own test.
  if (hItem == TVI_ROOT) return &m_root;
  auto found = m_nodes.find(hItem);
  return found == m_nodes.end() ? nullptr : found->second.get();
}

TreeNode* TreeNodes::FindOrRoot(HTREEITEM hItem) { return hItem ? Find(hItem) : &m_root; }

TreeNode* TreeNodes::Insert(TreeNode* pParent, HTREEITEM hInsertAfter) {
  auto& siblings = pParent->children;
  size_t at;
  if (hInsertAfter == TVI_FIRST) {
    at = 0;
  } else if (hInsertAfter == TVI_LAST || hInsertAfter == nullptr) {
    at = siblings.size();
  } else {
    TreeNode* pAfter = Find(hInsertAfter);
    // A sibling handle that is stale or belongs to another parent is refused before anything is
    // changed.
    if (!pAfter || pAfter->pParent != pParent) return nullptr;
    at = static_cast<size_t>(std::find(siblings.begin(), siblings.end(), pAfter) - siblings.begin()) + 1;
  }
  auto pNode = std::make_unique<TreeNode>();
  // Small counting keys: they never meet the special TVI_ values at the top of the range.
  pNode->hItem = reinterpret_cast<HTREEITEM>(m_nextId++);
  pNode->pParent = pParent;
  TreeNode* pRaw = pNode.get();
  siblings.insert(siblings.begin() + static_cast<long>(at), pRaw);
  m_nodes.emplace(pRaw->hItem, std::move(pNode));
  m_bVisibleDirty = true;
  return pRaw;
}

void TreeNodes::Remove(TreeNode* pNode) {
  auto& siblings = pNode->pParent->children;
  siblings.erase(std::find(siblings.begin(), siblings.end(), pNode));
  // Erasing the table entry destroys the node, so it must leave its parent's list first.
  m_nodes.erase(pNode->hItem);
  m_bVisibleDirty = true;
}

const std::vector<TreeNode*>& TreeNodes::Visible() {
  if (!m_bVisibleDirty) return m_visible;
  m_visible.clear();
  m_visibleIndex.clear();
  // Children are pushed in reverse so the first is popped first: for A, B the stack holds B, A,
  // and A's expanded children come out before B.
  std::vector<TreeNode*> stack(m_root.children.rbegin(), m_root.children.rend());
  while (!stack.empty()) {
    TreeNode* pNode = stack.back();
    stack.pop_back();
    m_visibleIndex[pNode] = static_cast<long>(m_visible.size());
    m_visible.push_back(pNode);
    if (pNode->state & TVIS_EXPANDED) stack.insert(stack.end(), pNode->children.rbegin(), pNode->children.rend());
  }
  m_bVisibleDirty = false;
  return m_visible;
}

long TreeNodes::VisibleIndex(TreeNode* pNode) {
  // Refreshes the index map, which may be stale.
  Visible();
  auto found = m_visibleIndex.find(pNode);
  return found == m_visibleIndex.end() ? -1 : found->second;
}

TreeNode* TreeNodes::NextSibling(TreeNode* pNode) {
  // The root has no parent and so no siblings.
  if (!pNode->pParent) return nullptr;
  auto& siblings = pNode->pParent->children;
  auto it = std::find(siblings.begin(), siblings.end(), pNode);
  return it == siblings.end() || it + 1 == siblings.end() ? nullptr : *(it + 1);
}

TreeNode* TreeNodes::PreviousSibling(TreeNode* pNode) {
  if (!pNode->pParent) return nullptr;
  auto& siblings = pNode->pParent->children;
  auto it = std::find(siblings.begin(), siblings.end(), pNode);
  return it == siblings.begin() || it == siblings.end() ? nullptr : *(it - 1);
}

}  // namespace px::controls
