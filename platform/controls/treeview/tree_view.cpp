// The "SysTreeView32" class: its messages, items, geometry, selection and expansion.
//
// Row layout (client x, level = depth, plus one with TVS_LINESATROOT):
//   [0, level * indent)                indentation (TVHT_ONITEMINDENT)
//   [(level - 1) * indent, level * indent)   the button column when the item has one
//   state image, image, then the label (text width + 4), then TVHT_ONITEMRIGHT
// Expansion: user actions always send TVN_ITEMEXPANDING (nonzero refuses) and
// TVN_ITEMEXPANDED; TVM_EXPAND sends them only the first time an item expands.
// TVM_SELECTITEM(TVGN_CARET) sends TVN_SELCHANGING / TVN_SELCHANGED before it returns.
// Every item that goes (TVM_DELETEITEM, the window's destruction) is announced with
// TVN_DELETEITEM, children before their parent.
#include "platform/controls/treeview/tree_view.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "platform/controls/common/state_window_proc.h"
#include "platform/controls/edit.h"
#include "platform/controls/common/image_list_size.h"
#include "platform/controls/common/text_support.h"
#include "platform/controls/treeview/tree_view_state.h"

namespace px::controls {

namespace {

// Applied on both sides of the text in RowGeometry, which gives the 4 extra pixels in the row
// layout above.
constexpr int kLabelPadding = 2;

// Copies stored values as they are, including callback markers such as I_IMAGECALLBACK. It leaves
// mask and the text fields alone, so callers set those themselves.
void FillTreeItem(TreeNode* pNode, TVITEM* pItem) {
  pItem->hItem = pNode->hItem;
  pItem->state = pNode->state;
  pItem->lParam = pNode->lParam;
  pItem->iImage = pNode->iImage;
  pItem->iSelectedImage = pNode->iSelectedImage;
  pItem->cChildren = pNode->cChildren;
}

// Asks the parent for the callback parts in mask; the answer lands in *pInfo.
void AskDispInfo(HWND hwnd, TreeNode* pNode, UINT mask, LPSTR pszBuffer, int cchBuffer, NMTVDISPINFO* pInfo) {
  *pInfo = {};
  pInfo->item.mask = mask;
  // Prefilling with the node's own values decides what an unanswered request yields: the callback
  // marker comes back unchanged, and HasChildren reads I_CHILDRENCALLBACK, a negative number, as
  // no children.
  FillTreeItem(pNode, &pInfo->item);
  pInfo->item.pszText = pszBuffer;
  pInfo->item.cchTextMax = cchBuffer;
  // Emptied first, so a parent that ignores the request yields an empty string instead of stack
  // garbage.
  if (pszBuffer && cchBuffer > 0) pszBuffer[0] = '\0';
  SendNotify(hwnd, TVN_GETDISPINFO, &pInfo->hdr);
}


}  // namespace

// Drops the parent's answer, so it suits notices that can't be refused. TVN_SELCHANGING and
// TVN_ITEMEXPANDING build their own NMTREEVIEW because they need the result. A null node leaves
// its half zeroed, with mask 0.
void SendTreeNotify(HWND hwnd, int code, UINT action, TreeNode* pOld, TreeNode* pNew, POINT ptDrag) {
  NMTREEVIEW nm = {};
  nm.action = action;
  nm.ptDrag = ptDrag;
  if (pOld) {
    nm.itemOld.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    FillTreeItem(pOld, &nm.itemOld);
  }
  if (pNew) {
    nm.itemNew.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    FillTreeItem(pNew, &nm.itemNew);
  }
  SendNotify(hwnd, code, &nm.hdr);
}

// cyItem doubles as a cache, where 0 means not measured yet. WM_SETFONT and TVM_SETIMAGELIST reset
// it to 0 unless bItemHeightSet marks a height chosen by the parent. With 13-pixel text and
// 20-pixel images the row is max(16, 20) = 20 high.
int ItemHeight(HWND hwnd, TreeViewState* pState) {
  if (pState->cyItem > 0) return pState->cyItem;
  int cyText = LineHeightOf(hwnd, pState->hFont);
  pState->cyItem = std::max({cyText + 3, ImageListHeight(pState->himlNormal), ImageListHeight(pState->himlState)});
  return pState->cyItem;
}

// Counts whole rows: a 100-pixel client with 16-pixel rows gives 6, and the cut-off seventh is
// left out. A very low window gives 0, so callers that use this as a page size raise it to 1.
long VisibleRowCount(HWND hwnd, TreeViewState* pState) {
  RECT rcClient;
  GetClientRect(hwnd, &rcClient);
  return std::max(0L, static_cast<long>(rcClient.bottom / ItemHeight(hwnd, pState)));
}

// Real children settle the question; after them a cChildren value counts if it was explicitly set.
// The callback case sends TVN_GETDISPINFO, so merely hit-testing or expanding an item can run
// parent code.
bool HasChildren(HWND hwnd, TreeViewState* pState, TreeNode* pNode) {
  if (!pNode->children.empty()) return true;
  if (!pNode->bChildrenSet) return false;
  if (pNode->cChildren != I_CHILDRENCALLBACK) return pNode->cChildren > 0;
  NMTVDISPINFO info;
  AskDispInfo(hwnd, pNode, TVIF_CHILDREN, nullptr, 0, &info);
  (void)pState;
  return info.item.cChildren > 0;
}

std::string NodeText(HWND hwnd, TreeViewState* pState, TreeNode* pNode) {
  (void)pState;
  if (!pNode->bTextCallback) return pNode->text;
  char buffer[260];
  NMTVDISPINFO info;
  AskDispInfo(hwnd, pNode, TVIF_TEXT, buffer, sizeof buffer, &info);
  // The parent may answer by filling our buffer or by pointing pszText at its own string; the
  // second kind is copied here. Either way, text beyond 259 characters is cut.
  if (info.item.pszText != buffer && info.item.pszText != LPSTR_TEXTCALLBACK) CopyTextTo(info.item.pszText, buffer, sizeof buffer);
  // A parent that fills the buffer to the end may leave no terminator, and building the
  // std::string would then read past it.
  buffer[sizeof buffer - 1] = '\0';
  return buffer;
}

int NodeImage(HWND hwnd, TreeViewState* pState, TreeNode* pNode, bool bSelected) {
  (void)pState;
  int iImage = bSelected ? pNode->iSelectedImage : pNode->iImage;
  if (iImage != I_IMAGECALLBACK) return iImage;
  NMTVDISPINFO info;
  AskDispInfo(hwnd, pNode, bSelected ? TVIF_SELECTEDIMAGE : TVIF_IMAGE, nullptr, 0, &info);
  return bSelected ? info.item.iSelectedImage : info.item.iImage;
}

// Works from left to right, each edge built on the one before. At level 2 with an indent of 19,
// the button column is 19 to 38; without a state image a 16-pixel icon puts the label at 54, and
// 50 pixels of text end it at 54 + 50 + 4 = 108. HitTest and TVM_GETITEMRECT both take their edges
// from here.
TreeRowGeometry RowGeometry(HWND hwnd, TreeViewState* pState, TreeNode* pNode) {
  DWORD dwStyle = StyleOf(hwnd);
  // TVS_LINESATROOT adds a level just when lines or buttons are also enabled; alone it would
  // indent for a column with nothing in it.
  int level = pNode->Depth() + ((dwStyle & TVS_LINESATROOT) && (dwStyle & (TVS_HASLINES | TVS_HASBUTTONS)) ? 1 : 0);
  TreeRowGeometry g;
  int xItem = level * pState->cxIndent;
  g.xButtonLeft = xItem - pState->cxIndent;
  g.bButton = (dwStyle & TVS_HASBUTTONS) && level > 0 && HasChildren(hwnd, pState, pNode);
  g.xStateIcon = xItem;
  // The state image takes up room only when there is a state list and the item's state image index
  // is nonzero, so labels of siblings can start at different x positions.
  g.xIcon = g.xStateIcon + (pState->himlState && (pNode->state & TVIS_STATEIMAGEMASK) ? ImageListWidth(pState->himlState) : 0);
  g.xLabel = g.xIcon + ImageListWidth(pState->himlNormal);
  g.xLabelEnd = g.xLabel + TextWidthOf(hwnd, pState->hFont, NodeText(hwnd, pState, pNode)) + 2 * kLabelPadding;
  return g;
}

// visibleIndex counts rows of the expanded tree, not rows on screen. With topIndex 3 and 16-pixel
// rows, index 5 starts at y = 32, and index 2 at -16, above the client area.
RECT RowRect(HWND hwnd, TreeViewState* pState, long visibleIndex) {
  RECT rcClient;
  GetClientRect(hwnd, &rcClient);
  int cy = ItemHeight(hwnd, pState);
  int top = static_cast<int>(visibleIndex - pState->topIndex) * cy;
  return RECT{0, top, rcClient.right, top + cy};
}

// Points outside the client area may combine flags, such as TVHT_ABOVE with TVHT_TOLEFT, and yield
// no item. Points inside get exactly one flag. The answer is written to *pInfo as well as
// returned.
HTREEITEM HitTest(HWND hwnd, TreeViewState* pState, TVHITTESTINFO* pInfo) {
  RECT rcClient;
  GetClientRect(hwnd, &rcClient);
  POINT pt = pInfo->pt;
  pInfo->flags = 0;
  pInfo->hItem = nullptr;
  if (pt.y < 0) pInfo->flags |= TVHT_ABOVE;
  if (pt.y >= rcClient.bottom) pInfo->flags |= TVHT_BELOW;
  if (pt.x < 0) pInfo->flags |= TVHT_TOLEFT;
  if (pt.x >= rcClient.right) pInfo->flags |= TVHT_TORIGHT;
  if (pInfo->flags) return nullptr;
  const auto& visible = pState->nodes.Visible();
  long index = pState->topIndex + pt.y / ItemHeight(hwnd, pState);
  if (index < 0 || index >= static_cast<long>(visible.size())) {
    pInfo->flags = TVHT_NOWHERE;
    return nullptr;
  }
  TreeNode* pNode = visible[static_cast<size_t>(index)];
  TreeRowGeometry g = RowGeometry(hwnd, pState, pNode);
  // The button is tested before the indent because its column is the last part of the indentation.
  // Without a button the same pixels report TVHT_ONITEMINDENT.
  if (pt.x >= g.xButtonLeft && pt.x < g.xStateIcon && g.bButton) pInfo->flags = TVHT_ONITEMBUTTON;
  else if (pt.x < g.xStateIcon) pInfo->flags = TVHT_ONITEMINDENT;
  else if (pt.x < g.xIcon) pInfo->flags = TVHT_ONITEMSTATEICON;
  else if (pt.x < g.xLabel) pInfo->flags = TVHT_ONITEMICON;
  else if (pt.x < g.xLabelEnd) pInfo->flags = TVHT_ONITEMLABEL;
  else pInfo->flags = TVHT_ONITEMRIGHT;
  pInfo->hItem = pNode->hItem;
  return pNode->hItem;
}

void UpdateScrollBar(HWND hwnd, TreeViewState* pState) {
  long count = static_cast<long>(pState->nodes.Visible().size());
  long page = std::max(1L, VisibleRowCount(hwnd, pState));
  // Clamping here lets callers delete or collapse rows without fixing topIndex themselves. With 20
  // rows and a page of 6 the largest top is 14; the range passed on ends at 19, because Windows
  // itself subtracts the page from the reachable positions.
  pState->topIndex = std::clamp(pState->topIndex, 0L, std::max(0L, count - page));
  SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, static_cast<int>(std::max(0L, count - 1)),
                   static_cast<UINT>(page), static_cast<int>(pState->topIndex), 0};
  SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
}

void ScrollToRow(HWND hwnd, TreeViewState* pState, long top) {
  long count = static_cast<long>(pState->nodes.Visible().size());
  top = std::clamp(top, 0L, std::max(0L, count - std::max(1L, VisibleRowCount(hwnd, pState))));
  if (top == pState->topIndex) return;
  // Positive when scrolling towards the start: going from top 10 to 7 gives 3, so the pixels move
  // down by three rows.
  long dRows = pState->topIndex - top;
  pState->topIndex = top;
  // The edit box is a child window placed over its label, and the scroll below doesn't move child
  // windows, so the edit is ended first. The false argument means it isn't cancelled.
  if (pState->hwndEdit) EndTreeLabelEdit(hwnd, pState, false);
  ScrollWindowEx(hwnd, 0, static_cast<int>(dRows) * ItemHeight(hwnd, pState), nullptr, nullptr, nullptr, nullptr,
                 SW_INVALIDATE | SW_ERASE);
  UpdateScrollBar(hwnd, pState);
}

// Opens collapsed ancestors from the nearest outwards, then scrolls the least distance needed.
// With top 0 and a page of 6, index 9 gives top 9 - 6 + 1 = 4, which makes the item the last whole
// row. If a parent refuses an expansion, the item may have no visible index and nothing scrolls.
void EnsureVisible(HWND hwnd, TreeViewState* pState, TreeNode* pNode) {
  for (TreeNode* p = pNode->pParent; p && p != pState->nodes.Root(); p = p->pParent) {
    if (!(p->state & TVIS_EXPANDED)) Expand(hwnd, pState, p, TVE_EXPAND, false);
    // A first-time expansion notifies the parent, which may destroy the window in its handler;
    // pState can't be touched after that.
    if (!StillAlive(hwnd, pState)) return;
  }
  long index = pState->nodes.VisibleIndex(pNode);
  if (index < 0) return;
  long page = std::max(1L, VisibleRowCount(hwnd, pState));
  if (index < pState->topIndex) ScrollToRow(hwnd, pState, index);
  else if (index >= pState->topIndex + page) ScrollToRow(hwnd, pState, index - page + 1);
}

// A null pNode clears the selection. Choosing the current caret again sends no notices and merely
// scrolls to it. Otherwise the parent is asked first, and a refusal returns false with nothing
// changed. False also means that the target or the window went away meanwhile.
bool SelectCaret(HWND hwnd, TreeViewState* pState, TreeNode* pNode, UINT action) {
  if (pNode == pState->pCaret) {
    if (pNode) EnsureVisible(hwnd, pState, pNode);
    return true;
  }
  TreeNode* pOld = pState->pCaret;
  NMTREEVIEW nm = {};
  nm.action = action;
  nm.itemOld.mask = nm.itemNew.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
  if (pOld) FillTreeItem(pOld, &nm.itemOld);
  if (pNode) FillTreeItem(pNode, &nm.itemNew);
  if (SendNotify(hwnd, TVN_SELCHANGING, &nm.hdr)) return false;
  if (!StillAlive(hwnd, pState)) return false;
  // The parent may have deleted either item while it answered.
  if (pOld && !pState->nodes.Find(nm.itemOld.hItem)) pOld = nullptr;
  // The lookup uses the handle copied into nm, since pNode may already be freed. A vanished target
  // ends the change with no TVN_SELCHANGED.
  if (pNode && !pState->nodes.Find(nm.itemNew.hItem)) return false;
  if (pOld) {
    pOld->state &= ~TVIS_SELECTED;
    long index = pState->nodes.VisibleIndex(pOld);
    if (index >= 0) {
      RECT rc = RowRect(hwnd, pState, index);
      InvalidateRect(hwnd, &rc, TRUE);
    }
  }
  // Set before EnsureVisible, whose expansions can notify the parent; a handler that asks for the
  // caret then gets the new item.
  pState->pCaret = pNode;
  if (pNode) {
    pNode->state |= TVIS_SELECTED;
    EnsureVisible(hwnd, pState, pNode);
    if (!StillAlive(hwnd, pState)) return false;
    long index = pState->nodes.VisibleIndex(pNode);
    if (index >= 0) {
      RECT rc = RowRect(hwnd, pState, index);
      InvalidateRect(hwnd, &rc, TRUE);
    }
  }
  // Sent after the state bits and pCaret are updated, so a handler that queries the tree sees the
  // new selection.
  SendTreeNotify(hwnd, TVN_SELCHANGED, action, pOld, pNode);
  return StillAlive(hwnd, pState);
}

namespace {

// Declared early because Expand deletes children for TVE_COLLAPSERESET, while DeleteNode is
// defined after it.
void DeleteNode(HWND hwnd, TreeViewState* pState, TreeNode* pNode);

}  // namespace

// Returns true when the item ends up in, or already was in, the requested state. It returns false
// for the root, a childless item, an unknown action, a refusal by the parent, or an item or window
// that disappeared during a notice.
bool Expand(HWND hwnd, TreeViewState* pState, TreeNode* pNode, UINT code, bool bByUser) {
  if (!pNode || pNode == pState->nodes.Root()) return false;
  UINT action = code & TVE_ACTIONMASK;
  bool bExpanded = (pNode->state & TVIS_EXPANDED) != 0;
  if (action == TVE_TOGGLE) action = bExpanded ? TVE_COLLAPSE : TVE_EXPAND;
  if (action != TVE_COLLAPSE && action != TVE_EXPAND) return false;
  if (!HasChildren(hwnd, pState, pNode)) return false;
  // An item already in the requested state succeeds silently. TVE_COLLAPSERESET goes on
  // regardless, since an already collapsed item may still hold children to delete.
  if ((action == TVE_EXPAND) == bExpanded && !(code & TVE_COLLAPSERESET)) return true;
  bool bNotify = bByUser || (action == TVE_EXPAND && !(pNode->state & TVIS_EXPANDEDONCE));
  // Kept because handlers may delete the node. After the notices below the pointer is looked up
  // again by this handle.
  HTREEITEM hItem = pNode->hItem;
  if (bNotify) {
    NMTREEVIEW nm = {};
    nm.action = action;
    nm.itemNew.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    FillTreeItem(pNode, &nm.itemNew);
    if (SendNotify(hwnd, TVN_ITEMEXPANDING, &nm.hdr)) return false;
    if (!StillAlive(hwnd, pState) || !(pNode = pState->nodes.Find(hItem))) return false;
  }
  if (action == TVE_EXPAND) {
    pNode->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
  } else {
    pNode->state &= ~TVIS_EXPANDED;
    // A caret inside the collapsed part moves up to the collapsed item.
    for (TreeNode* p = pState->pCaret ? pState->pCaret->pParent : nullptr; p; p = p->pParent) {
      if (p == pNode) {
        SelectCaret(hwnd, pState, pNode, TVC_UNKNOWN);
        break;
      }
    }
    // SelectCaret sends notices of its own, so the window and the node must be checked again
    // before the node is used.
    if (!StillAlive(hwnd, pState) || !(pNode = pState->nodes.Find(hItem))) return false;
    if (code & TVE_COLLAPSERESET) {
      while (!pNode->children.empty()) DeleteNode(hwnd, pState, pNode->children.back());
      // With the bit cleared, the next TVM_EXPAND notifies again, and a parent that supplies
      // children on TVN_ITEMEXPANDING can refill them. This needs cChildren to still report
      // children; otherwise HasChildren now makes Expand return false.
      pNode->state &= ~TVIS_EXPANDEDONCE;
    }
  }
  // Must come before UpdateScrollBar, which counts the visible rows that the flipped bit has just
  // altered.
  pState->nodes.Changed();
  UpdateScrollBar(hwnd, pState);
  InvalidateRect(hwnd, nullptr, TRUE);
  if (bNotify) SendTreeNotify(hwnd, TVN_ITEMEXPANDED, action, nullptr, pNode);
  return StillAlive(hwnd, pState);
}

namespace {

// Removes a whole subtree, last child first, and cancels a label edit on a node that goes. It
// updates neither the scroll bar nor the screen; DeleteItem and Expand do that once afterwards.
// pNode is dangling when this returns.
void DeleteNode(HWND hwnd, TreeViewState* pState, TreeNode* pNode) {
  if (pNode->hItem == pState->hEditItem) EndTreeLabelEdit(hwnd, pState, true);
  while (!pNode->children.empty()) DeleteNode(hwnd, pState, pNode->children.back());
  // These pointers are cleared before the notice, so code run by the handler can't reach the dying
  // node through them.
  if (pNode == pState->pCaret) pState->pCaret = nullptr;
  if (pNode == pState->pDropHilite) pState->pDropHilite = nullptr;
  if (pNode == pState->pPressNode) pState->pPressNode = nullptr;
  // The node is still in the tree here and itemOld carries its lParam, which gives the parent its
  // chance to release data attached to the item.
  SendTreeNotify(hwnd, TVN_DELETEITEM, 0, pNode, nullptr);
  pState->nodes.Remove(pNode);
}

// For the root it empties the tree but keeps the root node itself. The loop there checks
// StillAlive on each pass because a TVN_DELETEITEM handler may destroy the window.
BOOL DeleteItem(HWND hwnd, TreeViewState* pState, HTREEITEM hItem) {
  TreeNode* pNode = pState->nodes.FindOrRoot(hItem);
  if (!pNode) return FALSE;
  if (pNode == pState->nodes.Root()) {
    while (!pNode->children.empty() && StillAlive(hwnd, pState)) DeleteNode(hwnd, pState, pNode->children.back());
  } else {
    DeleteNode(hwnd, pState, pNode);
  }
  if (!StillAlive(hwnd, pState)) return FALSE;
  UpdateScrollBar(hwnd, pState);
  InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

// Changes just the fields named in mask, which lets InsertItem and TVM_SETITEMA share it.
// Repainting is left to the caller.
void ApplyItem(TreeViewState* pState, TreeNode* pNode, const TVITEM& item) {
  if (item.mask & TVIF_TEXT) {
    pNode->bTextCallback = item.pszText == LPSTR_TEXTCALLBACK;
    // Null text is stored as an empty string, and so is callback text, which NodeText fetches from
    // the parent when needed.
    pNode->text = (!item.pszText || pNode->bTextCallback) ? "" : item.pszText;
  }
  if (item.mask & TVIF_IMAGE) pNode->iImage = item.iImage;
  if (item.mask & TVIF_SELECTEDIMAGE) pNode->iSelectedImage = item.iSelectedImage;
  if (item.mask & TVIF_CHILDREN) {
    pNode->cChildren = item.cChildren;
    // Tells an explicit count of 0 apart from a count that was never given.
    pNode->bChildrenSet = true;
  }
  if (item.mask & TVIF_PARAM) pNode->lParam = item.lParam;
  if (item.mask & TVIF_STATE) {
    // Selection and expansion have their own messages; the other bits are set here.
    UINT mask = item.stateMask & ~(TVIS_SELECTED);
    // Bits outside the mask keep their old value. TVIS_SELECTED is masked out so that it stays in
    // step with pCaret, which SelectCaret maintains. TVIS_EXPANDED can pass through and alter
    // which rows show, hence the Changed() call.
    pNode->state = (pNode->state & ~mask) | (item.state & mask);
    pState->nodes.Changed();
  }
}

// Returns the new item's handle, or 0 when the structure is null, the parent is unknown or the
// node can't be inserted.
LRESULT InsertItem(HWND hwnd, TreeViewState* pState, const TVINSERTSTRUCT* pInsert) {
  if (!pInsert) return 0;
  TreeNode* pParent = pState->nodes.FindOrRoot(pInsert->hParent);
  if (!pParent) return 0;
  HTREEITEM hAfter = pInsert->hInsertAfter;
  if (hAfter == TVI_ROOT) hAfter = TVI_LAST;
  if (hAfter == TVI_SORT) {
    // After the last sibling whose text does not sort after the new one.
    std::string text = (pInsert->item.mask & TVIF_TEXT) && pInsert->item.pszText && pInsert->item.pszText != LPSTR_TEXTCALLBACK
                           ? pInsert->item.pszText
                           : "";
    // Starting at TVI_FIRST covers an empty parent and a text that sorts before the first sibling.
    // Among "Apple" and "cherry", a new "Banana" goes after "Apple"; case is ignored and equal
    // texts keep insertion order. The loop stops at the first greater text, so it relies on
    // siblings already being in order.
    hAfter = TVI_FIRST;
    for (TreeNode* pSibling : pParent->children) {
      if (strcasecmp(NodeText(hwnd, pState, pSibling).c_str(), text.c_str()) > 0) break;
      hAfter = pSibling->hItem;
    }
  }
  TreeNode* pNode = pState->nodes.Insert(pParent, hAfter);
  if (!pNode) return 0;
  ApplyItem(pState, pNode, pInsert->item);
  UpdateScrollBar(hwnd, pState);
  InvalidateRect(hwnd, nullptr, TRUE);
  return reinterpret_cast<LRESULT>(pNode->hItem);
}

// Stored values are copied first, while parts owned by the parent are collected in callbacks and
// fetched with a single TVN_GETDISPINFO at the end.
BOOL GetItem(HWND hwnd, TreeViewState* pState, TVITEM* pItem) {
  if (!pItem) return FALSE;
  TreeNode* pNode = pState->nodes.Find(pItem->hItem);
  if (!pNode || pNode == pState->nodes.Root()) return FALSE;
  UINT callbacks = 0;
  if (pItem->mask & TVIF_TEXT) {
    if (pNode->bTextCallback) callbacks |= TVIF_TEXT;
    else CopyTextTo(pNode->text.c_str(), pItem->pszText, pItem->cchTextMax);
  }
  if (pItem->mask & TVIF_IMAGE) {
    pItem->iImage = pNode->iImage;
    if (pNode->iImage == I_IMAGECALLBACK) callbacks |= TVIF_IMAGE;
  }
  if (pItem->mask & TVIF_SELECTEDIMAGE) {
    pItem->iSelectedImage = pNode->iSelectedImage;
    if (pNode->iSelectedImage == I_IMAGECALLBACK) callbacks |= TVIF_SELECTEDIMAGE;
  }
  if (pItem->mask & TVIF_CHILDREN) {
    // When no count was given, the answer is 1 or 0 depending on whether real children exist, not
    // their number.
    pItem->cChildren = pNode->bChildrenSet ? pNode->cChildren : static_cast<int>(!pNode->children.empty());
    if (pNode->bChildrenSet && pNode->cChildren == I_CHILDRENCALLBACK) callbacks |= TVIF_CHILDREN;
  }
  if (pItem->mask & TVIF_PARAM) pItem->lParam = pNode->lParam;
  if (pItem->mask & TVIF_STATE) pItem->state = pNode->state & pItem->stateMask;
  if (!callbacks) return TRUE;
  NMTVDISPINFO info;
  AskDispInfo(hwnd, pNode, callbacks, (callbacks & TVIF_TEXT) ? pItem->pszText : nullptr,
              (callbacks & TVIF_TEXT) ? pItem->cchTextMax : 0, &info);
  if (callbacks & TVIF_TEXT) {
    // The parent may have redirected pszText to its own string, which is then copied to the
    // caller's buffer. If it wrote in place, the last character is forced to a terminator instead.
    if (info.item.pszText != pItem->pszText && info.item.pszText != LPSTR_TEXTCALLBACK)
      CopyTextTo(info.item.pszText, pItem->pszText, pItem->cchTextMax);
    else if (pItem->pszText && pItem->cchTextMax > 0)
      pItem->pszText[pItem->cchTextMax - 1] = '\0';
  }
  if (callbacks & TVIF_IMAGE) pItem->iImage = info.item.iImage;
  if (callbacks & TVIF_SELECTEDIMAGE) pItem->iSelectedImage = info.item.iSelectedImage;
  if (callbacks & TVIF_CHILDREN) pItem->cChildren = info.item.cChildren;
  return TRUE;
}

// The first switch serves codes that ignore pNode; those in the second need an item and give null
// without one. Null also means that there is no such neighbour.
TreeNode* NextItem(TreeViewState* pState, UINT code, TreeNode* pNode) {
  const auto& visible = pState->nodes.Visible();
  switch (code) {
    case TVGN_ROOT: return pState->nodes.Root()->children.empty() ? nullptr : pState->nodes.Root()->children.front();
    case TVGN_CARET: return pState->pCaret;
    case TVGN_DROPHILITE: return pState->pDropHilite;
    case TVGN_FIRSTVISIBLE:
      return pState->topIndex < static_cast<long>(visible.size()) ? visible[static_cast<size_t>(pState->topIndex)] : nullptr;
    // This is the last row of the expanded tree, even when it is scrolled out of sight.
    case TVGN_LASTVISIBLE: return visible.empty() ? nullptr : visible.back();
    default: break;
  }
  if (!pNode) return nullptr;
  switch (code) {
    case TVGN_NEXT: return TreeNodes::NextSibling(pNode);
    case TVGN_PREVIOUS: return TreeNodes::PreviousSibling(pNode);
    // The internal root isn't exposed: a top-level item reports no parent.
    case TVGN_PARENT: return pNode->pParent == pState->nodes.Root() ? nullptr : pNode->pParent;
    case TVGN_CHILD: return pNode->children.empty() ? nullptr : pNode->children.front();
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
      long index = pState->nodes.VisibleIndex(pNode);
      // An item inside a collapsed branch has no row, and therefore no visible neighbours.
      if (index < 0) return nullptr;
      index += code == TVGN_NEXTVISIBLE ? 1 : -1;
      return index >= 0 && index < static_cast<long>(visible.size()) ? visible[static_cast<size_t>(index)] : nullptr;
    }
    default: return nullptr;
  }
}

// Fetches each text once before sorting, because callback text costs a notice to the parent and
// could change between comparisons. Case is ignored, and the stable sort leaves equal texts in
// their existing order.
void SortChildren(HWND hwnd, TreeViewState* pState, TreeNode* pNode, bool bRecurse) {
  std::vector<std::pair<std::string, TreeNode*>> keyed;
  for (TreeNode* pChild : pNode->children) keyed.emplace_back(NodeText(hwnd, pState, pChild), pChild);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return strcasecmp(a.first.c_str(), b.first.c_str()) < 0; });
  for (size_t i = 0; i < keyed.size(); ++i) pNode->children[i] = keyed[i].second;
  if (bRecurse)
    for (TreeNode* pChild : pNode->children) SortChildren(hwnd, pState, pChild, true);
  pState->nodes.Changed();
}

LRESULT OnMessage(HWND hwnd, TreeViewState* pState, UINT message, WPARAM wParam, LPARAM lParam) {
  // Decoded up front for the messages that pass an item handle in lParam; the others reinterpret
  // lParam themselves and ignore this value.
  HTREEITEM hItem = reinterpret_cast<HTREEITEM>(lParam);
  switch (message) {
    case WM_DESTROY:
      // The timer and the edit go first, so neither refers to an item while the tree is emptied.
      // Deleting through DeleteItem gives the parent its TVN_DELETEITEM notices while the state
      // still exists.
      KillTimer(hwnd, kTreeEditTimerId);
      EndTreeLabelEdit(hwnd, pState, true);
      DeleteItem(hwnd, pState, TVI_ROOT);
      return 0;
    case TVM_INSERTITEMA: return InsertItem(hwnd, pState, reinterpret_cast<const TVINSERTSTRUCT*>(lParam));
    case TVM_DELETEITEM: return DeleteItem(hwnd, pState, hItem);
    case TVM_EXPAND: {
      TreeNode* pNode = pState->nodes.Find(hItem);
      return pNode && Expand(hwnd, pState, pNode, static_cast<UINT>(wParam), false) ? TRUE : FALSE;
    }
    case TVM_GETITEMRECT: {
      RECT* prc = reinterpret_cast<RECT*>(lParam);
      if (!prc) return FALSE;
      HTREEITEM hTarget;
      // The caller stores the item handle in the first bytes of the RECT that later receives the
      // result, so it must be read before *prc is written. Copying bytes avoids reading a pointer
      // through a RECT, whose alignment may be too small for it.
      std::memcpy(&hTarget, prc, sizeof hTarget);
      TreeNode* pNode = pState->nodes.Find(hTarget);
      if (!pNode || pNode == pState->nodes.Root()) return FALSE;
      long index = pState->nodes.VisibleIndex(pNode);
      if (index < 0) return FALSE;
      RECT rc = RowRect(hwnd, pState, index);
      // A nonzero wParam narrows the full-width row to the label.
      if (wParam) {
        TreeRowGeometry g = RowGeometry(hwnd, pState, pNode);
        rc.left = g.xLabel;
        rc.right = g.xLabelEnd;
      }
      *prc = rc;
      return TRUE;
    }
    case TVM_GETCOUNT: return static_cast<LRESULT>(pState->nodes.Count());
    case TVM_GETINDENT: return pState->cxIndent;
    case TVM_SETINDENT:
      pState->cxIndent = std::clamp(static_cast<int>(wParam), 5, 1000);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case TVM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(wParam == TVSIL_NORMAL ? pState->himlNormal
                                       : wParam == TVSIL_STATE ? pState->himlState
                                                               : nullptr);
    case TVM_SETIMAGELIST: {
      HIMAGELIST* pSlot = wParam == TVSIL_NORMAL ? &pState->himlNormal : wParam == TVSIL_STATE ? &pState->himlState : nullptr;
      if (!pSlot) return 0;
      HIMAGELIST himlOld = *pSlot;
      *pSlot = reinterpret_cast<HIMAGELIST>(lParam);
      // A new list may have taller images, so a measured height is dropped; one set by
      // TVM_SETITEMHEIGHT stays. The old list is returned without being destroyed.
      if (!pState->bItemHeightSet) pState->cyItem = 0;
      UpdateScrollBar(hwnd, pState);
      InvalidateRect(hwnd, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(himlOld);
    }
    case TVM_GETNEXTITEM: {
      TreeNode* pNode = hItem ? pState->nodes.Find(hItem) : nullptr;
      // A null handle is valid for codes such as TVGN_ROOT, but a handle that isn't in the tree
      // fails at once.
      if (hItem && !pNode) return 0;
      TreeNode* pNext = NextItem(pState, static_cast<UINT>(wParam), pNode);
      return pNext ? reinterpret_cast<LRESULT>(pNext->hItem) : 0;
    }
    case TVM_SELECTITEM: {
      TreeNode* pNode = hItem ? pState->nodes.Find(hItem) : nullptr;
      if ((hItem && !pNode) || pNode == pState->nodes.Root()) return FALSE;
      switch (wParam) {
        case TVGN_CARET: return SelectCaret(hwnd, pState, pNode, TVC_UNKNOWN) ? TRUE : FALSE;
        case TVGN_DROPHILITE:
          // Moves the TVIS_DROPHILITED bit along with the pointer, so at most one item is marked
          // through this path. A null item clears the mark.
          if (pState->pDropHilite) pState->pDropHilite->state &= ~TVIS_DROPHILITED;
          pState->pDropHilite = pNode;
          if (pNode) pNode->state |= TVIS_DROPHILITED;
          InvalidateRect(hwnd, nullptr, TRUE);
          return TRUE;
        case TVGN_FIRSTVISIBLE: {
          if (!pNode) return FALSE;
          // Opens the ancestors first, since an item in a collapsed branch has no row to scroll
          // to. ScrollToRow clamps, so an item near the end may not reach the top: index 18 of 20
          // rows with a page of 6 stops at top 14.
          EnsureVisible(hwnd, pState, pNode);
          long index = pState->nodes.VisibleIndex(pNode);
          if (index >= 0) ScrollToRow(hwnd, pState, index);
          return TRUE;
        }
        default: return FALSE;
      }
    }
    case TVM_GETITEMA: return GetItem(hwnd, pState, reinterpret_cast<TVITEM*>(lParam));
    case TVM_SETITEMA: {
      const TVITEM* pItem = reinterpret_cast<const TVITEM*>(lParam);
      TreeNode* pNode = pItem ? pState->nodes.Find(pItem->hItem) : nullptr;
      if (!pNode || pNode == pState->nodes.Root()) return FALSE;
      ApplyItem(pState, pNode, *pItem);
      UpdateScrollBar(hwnd, pState);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case TVM_GETVISIBLECOUNT: return VisibleRowCount(hwnd, pState);
    case TVM_EDITLABELA: {
      TreeNode* pNode = pState->nodes.Find(hItem);
      if (!pNode || pNode == pState->nodes.Root()) return 0;
      return reinterpret_cast<LRESULT>(BeginTreeLabelEdit(hwnd, pState, pNode));
    }
    case TVM_GETEDITCONTROL: return reinterpret_cast<LRESULT>(pState->hwndEdit);
    case TVM_ENDEDITLABELNOW:
      if (!pState->hwndEdit) return FALSE;
      // A nonzero wParam cancels the edit instead of keeping the typed text.
      EndTreeLabelEdit(hwnd, pState, wParam != 0);
      return TRUE;
    case WM_COMMAND:
      // Only our own label edit matters; a foreign child's notices are ignored.
      if (pState->hwndEdit && reinterpret_cast<HWND>(lParam) == pState->hwndEdit && HIWORD(wParam) == EN_KILLFOCUS)
        EndTreeLabelEdit(hwnd, pState, false);
      return 0;
    case TVM_HITTEST: {
      TVHITTESTINFO* pInfo = reinterpret_cast<TVHITTESTINFO*>(lParam);
      return pInfo ? reinterpret_cast<LRESULT>(HitTest(hwnd, pState, pInfo)) : 0;
    }
    case TVM_SORTCHILDREN: {
      TreeNode* pNode = pState->nodes.FindOrRoot(hItem);
      if (!pNode) return FALSE;
      SortChildren(hwnd, pState, pNode, wParam != 0);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case TVM_ENSUREVISIBLE: {
      TreeNode* pNode = pState->nodes.Find(hItem);
      if (!pNode || pNode == pState->nodes.Root()) return FALSE;
      EnsureVisible(hwnd, pState, pNode);
      return TRUE;
    }
    case TVM_SETITEMHEIGHT: {
      int old = ItemHeight(hwnd, pState);
      // The signed cast lets -1 arrive as a negative number. Zero or a negative height returns the
      // control to measuring its rows, and the height in force before the call is returned.
      int cy = static_cast<SHORT>(LOWORD(wParam));
      pState->bItemHeightSet = cy > 0;
      pState->cyItem = cy > 0 ? cy : 0;
      UpdateScrollBar(hwnd, pState);
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case TVM_GETITEMHEIGHT: return ItemHeight(hwnd, pState);
    case WM_SETFONT:
      pState->hFont = reinterpret_cast<HFONT>(wParam);
      if (!pState->bItemHeightSet) pState->cyItem = 0;
      UpdateScrollBar(hwnd, pState);
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(pState->hFont);
    case WM_SIZE:
      UpdateScrollBar(hwnd, pState);
      return 0;
    case WM_ERASEBKGND: {
      RECT rcClient;
      GetClientRect(hwnd, &rcClient);
      FillRect(reinterpret_cast<HDC>(wParam), &rcClient, GetSysColorBrush(COLOR_WINDOW));
      return 1;
    }
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      PaintDC dc(hwnd, message, wParam);
      PaintTree(hwnd, pState, dc.hdc());
      return 0;
    }
    // Inside a dialog this keeps arrow keys and typed characters coming to the tree instead of
    // being used for dialog navigation.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default: {
      bool bHandled = false;
      // Input handling lives in OnTreeInput; a message it doesn't claim through bHandled falls
      // through to DefWindowProc.
      LRESULT result = OnTreeInput(hwnd, pState, message, wParam, lParam, &bHandled);
      if (bHandled) return result;
      break;
    }
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace
}  // namespace px::controls

// The window procedure to register for the class. DispatchWithState supplies the window's
// TreeViewState, and OnMessage does the work.
LRESULT CALLBACK PxTreeViewWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return px::controls::DispatchWithState<px::controls::TreeViewState>(hwnd, message, wParam, lParam, px::controls::OnMessage);
}
