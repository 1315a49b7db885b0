// Tree view label editing.
#include "platform/controls/common/label_edit.h"
#include "platform/controls/internal/control_support.h"
#include "platform/controls/treeview/tree_view_state.h"

namespace px::controls {
namespace {

// Passed to OpenLabelEdit as its callback; it receives only the window, so the state is looked up
// from hwnd, and nothing happens when there is none.
void EndFromEdit(HWND hwnd, bool bCancel) {
  if (TreeViewState* pState = StateOf<TreeViewState>(hwnd)) EndTreeLabelEdit(hwnd, pState, bCancel);
}

void FillDispInfo(TreeNode* pNode, NMTVDISPINFO* pInfo, LPSTR pszText) {
  pInfo->item.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
  pInfo->item.hItem = pNode->hItem;
  pInfo->item.state = pNode->state;
  pInfo->item.lParam = pNode->lParam;
  pInfo->item.pszText = pszText;
}

}  // namespace

HWND BeginTreeLabelEdit(HWND hwnd, TreeViewState* pState, TreeNode* pNode) {
  // One edit runs at a time: an open one is ended as a commit, so its text is still offered to the
  // parent.
  if (pState->hwndEdit) EndTreeLabelEdit(hwnd, pState, false);
  HTREEITEM hItem = pNode ? pNode->hItem : nullptr;
  if (!StillAlive(hwnd, pState) || !hItem || !(pNode = pState->nodes.Find(hItem))) return nullptr;
  EnsureVisible(hwnd, pState, pNode);
  // The node is found again by its handle after each call that may reach the parent, because a
  // deleted node leaves pNode dangling while hItem merely fails the lookup.
  if (!StillAlive(hwnd, pState) || !(pNode = pState->nodes.Find(hItem))) return nullptr;
  std::string text = NodeText(hwnd, pState, pNode);
  NMTVDISPINFO info = {};
  FillDispInfo(pNode, &info, text.data());
  // The count includes the terminating zero: "abc" gives 4.
  info.item.cchTextMax = static_cast<int>(text.size() + 1);
  // A nonzero answer from the parent refuses the edit.
  if (SendNotify(hwnd, TVN_BEGINLABELEDIT, &info.hdr)) return nullptr;
  if (!StillAlive(hwnd, pState) || !(pNode = pState->nodes.Find(hItem))) return nullptr;
  long index = pState->nodes.VisibleIndex(pNode);
  // The parent may have hidden the item while answering, which leaves no row to place the edit
  // over.
  if (index < 0) return nullptr;
  TreeRowGeometry g = RowGeometry(hwnd, pState, pNode);
  RECT rcRow = RowRect(hwnd, pState, index);
  RECT rcEdit = {g.xLabel, rcRow.top, g.xLabelEnd + 20, rcRow.bottom};
  HWND hwndEdit = OpenLabelEdit(hwnd, rcEdit, text, pState->hFont, EndFromEdit);
  if (!hwndEdit || !StillAlive(hwnd, pState)) return nullptr;
  pState->hwndEdit = hwndEdit;
  pState->hEditItem = hItem;
  return hwndEdit;
}

void EndTreeLabelEdit(HWND hwnd, TreeViewState* pState, bool bCancel) {
  HWND hwndEdit = pState->hwndEdit;
  if (!hwndEdit) return;
  // Cleared first: the notification and the focus change below may come back here.
  pState->hwndEdit = nullptr;
  HTREEITEM hItem = pState->hEditItem;
  pState->hEditItem = nullptr;
  std::string text = LabelEditText(hwndEdit);
  if (TreeNode* pNode = pState->nodes.Find(hItem)) {
    NMTVDISPINFO info = {};
    // A null text tells the parent that the edit was cancelled.
    FillDispInfo(pNode, &info, bCancel ? nullptr : text.data());
    info.item.cchTextMax = static_cast<int>(text.size() + 1);
    LRESULT accept = SendNotify(hwnd, TVN_ENDLABELEDIT, &info.hdr);
    if (!StillAlive(hwnd, pState)) return;
    pNode = pState->nodes.Find(hItem);
    // The new text is stored only if the parent accepted it and the node keeps its own text;
    // callback items leave storing to the parent.
    if (pNode && accept && !bCancel && !pNode->bTextCallback) pNode->text = text;
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  CloseLabelEdit(hwnd, hwndEdit);
}

}  // namespace px::controls
