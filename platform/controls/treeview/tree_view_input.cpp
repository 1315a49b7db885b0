// Tree view mouse and keyboard.
//
// Mouse (before the parent hears NM_CLICK on release):
//   press on a button             toggles expansion (TVN_ITEMEXPANDING / ED), selection stays
//   press on label, icon, state   selects the item (TVC_BYMOUSE); on the label of the item
//                                 already selected in a focused TVS_EDITLABELS tree, the
//                                 release arms a label edit that opens after the double-click time
//   press on indentation / right  nothing but the focus (TVS_FULLROWSELECT: right selects)
//   double click on label / icon  toggles expansion, then NM_DBLCLK
//   move, pressed on an item      past SM_CXDRAG / SM_CYDRAG: TVN_BEGINDRAG (not with
//                                 TVS_DISABLEDRAGDROP)
// Keys (each first sent as TVN_KEYDOWN; moves select with TVC_BYKEYBOARD):
//   Up Down Home End PgUp PgDn    the previous / next / first / last / page visible item
//   Left                          collapses an expanded item, else goes to the parent
//   Right                         expands a collapsed item, else goes to the first child
//   + (keypad)  - (keypad)        expand / collapse;  * (keypad): expand the whole branch
//   characters                    type-ahead: the next visible item starting with what was typed
#include <strings.h>

#include <algorithm>

#include "platform/controls/internal/control_support.h"
#include "platform/controls/treeview/tree_view_state.h"

namespace px::controls {
namespace {

TreeNode* NodeAt(HWND hwnd, TreeViewState* pState, POINT pt, UINT* pFlags) {
  TVHITTESTINFO info = {};
  info.pt = pt;
  HTREEITEM hItem = HitTest(hwnd, pState, &info);
  *pFlags = info.flags;
  return hItem ? pState->nodes.Find(hItem) : nullptr;
}

void OnButtonDown(HWND hwnd, TreeViewState* pState, POINT pt, bool bRight, bool bDouble) {
  bool bHadFocus = GetFocus() == hwnd;
  if (!bHadFocus) SetFocus(hwnd);
  KillTimer(hwnd, kTreeEditTimerId);
  if (pState->hwndEdit) EndTreeLabelEdit(hwnd, pState, false);
  if (!StillAlive(hwnd, pState)) return;
  UINT flags;
  TreeNode* pNode = NodeAt(hwnd, pState, pt, &flags);
  bool bSelectsRow = (flags & TVHT_ONITEM) || ((flags & TVHT_ONITEMRIGHT) && (StyleOf(hwnd) & TVS_FULLROWSELECT));
  if (pNode && !bRight) {
    if (flags & TVHT_ONITEMBUTTON) {
      if (!Expand(hwnd, pState, pNode, TVE_TOGGLE, true) && !StillAlive(hwnd, pState)) return;
      bSelectsRow = false;  // a button press ends as a click, never as a drag
      if (bDouble) return;
    } else if (bSelectsRow) {
      HTREEITEM hItem = pNode->hItem;
      // A press on the label of the item already selected, in a tree that had the focus.
      bool bArm = !bDouble && bHadFocus && pNode == pState->pCaret && (flags & TVHT_ONITEMLABEL) &&
                  (StyleOf(hwnd) & TVS_EDITLABELS);
      if (!SelectCaret(hwnd, pState, pNode, TVC_BYMOUSE)) return;
      if (bDouble && (pNode = pState->nodes.Find(hItem))) {
        Expand(hwnd, pState, pNode, TVE_TOGGLE, true);
        if (StillAlive(hwnd, pState)) SendSimpleNotify(hwnd, NM_DBLCLK);
        return;
      }
      pState->bArmEdit = bArm;
    }
  }
  if (bDouble) {
    SendSimpleNotify(hwnd, bRight ? NM_RDBLCLK : NM_DBLCLK);
    return;
  }
  pState->bPressed = true;
  pState->bRightPress = bRight;
  pState->ptPress = pt;
  pState->pPressNode = bSelectsRow ? pNode : nullptr;
  SetCapture(hwnd);
}

void OnMouseMove(HWND hwnd, TreeViewState* pState, POINT pt) {
  if (!pState->bPressed || !pState->pPressNode || (StyleOf(hwnd) & TVS_DISABLEDRAGDROP)) return;
  if (!PastDragThreshold(pState->ptPress, pt)) return;
  pState->bPressed = false;
  pState->bArmEdit = false;
  if (GetCapture() == hwnd) ReleaseCapture();
  SendTreeNotify(hwnd, pState->bRightPress ? TVN_BEGINRDRAG : TVN_BEGINDRAG, 0, nullptr, pState->pPressNode, pState->ptPress);
}

void OnButtonUp(HWND hwnd, TreeViewState* pState, bool bRight) {
  if (!pState->bPressed || pState->bRightPress != bRight) return;
  pState->bPressed = false;
  if (GetCapture() == hwnd) ReleaseCapture();
  bool bArm = pState->bArmEdit && !bRight;
  pState->bArmEdit = false;
  SendSimpleNotify(hwnd, bRight ? NM_RCLICK : NM_CLICK);
  if (bArm && StillAlive(hwnd, pState)) SetTimer(hwnd, kTreeEditTimerId, GetDoubleClickTime(), nullptr);
}

void ExpandBranch(HWND hwnd, TreeViewState* pState, TreeNode* pNode) {
  HTREEITEM hItem = pNode->hItem;
  Expand(hwnd, pState, pNode, TVE_EXPAND, true);
  if (!StillAlive(hwnd, pState) || !(pNode = pState->nodes.Find(hItem))) return;
  std::vector<HTREEITEM> children;
  for (TreeNode* pChild : pNode->children) children.push_back(pChild->hItem);
  for (HTREEITEM hChild : children) {
    TreeNode* pChild = pState->nodes.Find(hChild);
    if (pChild) ExpandBranch(hwnd, pState, pChild);
    if (!StillAlive(hwnd, pState)) return;
  }
}

void OnKeyDown(HWND hwnd, TreeViewState* pState, WPARAM vk, LPARAM lParam) {
  NMTVKEYDOWN nm = {};
  nm.wVKey = static_cast<WORD>(vk);
  nm.flags = static_cast<UINT>(HIWORD(lParam));
  SendNotify(hwnd, TVN_KEYDOWN, &nm.hdr);
  if (!StillAlive(hwnd, pState)) return;
  const std::vector<TreeNode*> visible = pState->nodes.Visible();
  if (visible.empty()) return;
  TreeNode* pCaret = pState->pCaret;
  long index = pCaret ? pState->nodes.VisibleIndex(pCaret) : -1;
  long page = std::max(1L, VisibleRowCount(hwnd, pState));
  long last = static_cast<long>(visible.size()) - 1;
  auto go = [&](long target) { SelectCaret(hwnd, pState, visible[static_cast<size_t>(std::clamp(target, 0L, last))], TVC_BYKEYBOARD); };
  switch (vk) {
    case VK_UP: go(index < 0 ? 0 : index - 1); return;
    case VK_DOWN: go(index + 1); return;
    case VK_HOME: go(0); return;
    case VK_END: go(last); return;
    case VK_PRIOR: go(index - page + 1); return;
    case VK_NEXT: go(index + page - 1); return;
    default: break;
  }
  if (!pCaret) return;
  switch (vk) {
    case VK_LEFT:
      if ((pCaret->state & TVIS_EXPANDED) && HasChildren(hwnd, pState, pCaret)) Expand(hwnd, pState, pCaret, TVE_COLLAPSE, true);
      else if (pCaret->pParent != pState->nodes.Root()) SelectCaret(hwnd, pState, pCaret->pParent, TVC_BYKEYBOARD);
      return;
    case VK_RIGHT:
      if (!(pCaret->state & TVIS_EXPANDED) && HasChildren(hwnd, pState, pCaret)) Expand(hwnd, pState, pCaret, TVE_EXPAND, true);
      else if (!pCaret->children.empty()) SelectCaret(hwnd, pState, pCaret->children.front(), TVC_BYKEYBOARD);
      return;
    case VK_ADD: Expand(hwnd, pState, pCaret, TVE_EXPAND, true); return;
    case VK_SUBTRACT: Expand(hwnd, pState, pCaret, TVE_COLLAPSE, true); return;
    case VK_MULTIPLY: ExpandBranch(hwnd, pState, pCaret); return;
    case VK_RETURN: SendSimpleNotify(hwnd, NM_RETURN); return;
    default: return;
  }
}

void OnChar(HWND hwnd, TreeViewState* pState, WPARAM ch) {
  if (ch < 0x20 || ch == '+' || ch == '-' || ch == '*') return;  // the keypad keys act on WM_KEYDOWN
  const std::string prefix = pState->typeAhead.Add(static_cast<char>(ch));
  const std::vector<TreeNode*> visible = pState->nodes.Visible();
  long count = static_cast<long>(visible.size());
  if (count == 0) return;
  long start = pState->pCaret ? pState->nodes.VisibleIndex(pState->pCaret) : -1;
  if (!pState->typeAhead.IsNewSearch()) --start;  // a longer prefix may stay on the caret
  for (long n = 1; n <= count; ++n) {
    TreeNode* pNode = visible[static_cast<size_t>(((start + n) % count + count) % count)];
    if (strncasecmp(NodeText(hwnd, pState, pNode).c_str(), prefix.c_str(), prefix.size()) == 0) {
      SelectCaret(hwnd, pState, pNode, TVC_BYKEYBOARD);
      return;
    }
    if (!StillAlive(hwnd, pState)) return;
  }
}

void OnScroll(HWND hwnd, TreeViewState* pState, int code) {
  int page = static_cast<int>(std::max(1L, VisibleRowCount(hwnd, pState)));
  int top = 0;
  if (ScrollRequestTarget(hwnd, SB_VERT, code, static_cast<int>(pState->topIndex), 1, page, &top)) ScrollToRow(hwnd, pState, top);
}

}  // namespace

LRESULT OnTreeInput(HWND hwnd, TreeViewState* pState, UINT message, WPARAM wParam, LPARAM lParam, bool* pHandled) {
  *pHandled = true;
  switch (message) {
    case WM_LBUTTONDOWN: OnButtonDown(hwnd, pState, PointOf(lParam), false, false); return 0;
    case WM_LBUTTONDBLCLK: OnButtonDown(hwnd, pState, PointOf(lParam), false, true); return 0;
    case WM_RBUTTONDOWN: OnButtonDown(hwnd, pState, PointOf(lParam), true, false); return 0;
    case WM_MOUSEMOVE: OnMouseMove(hwnd, pState, PointOf(lParam)); return 0;
    case WM_LBUTTONUP: OnButtonUp(hwnd, pState, false); return 0;
    case WM_RBUTTONUP: OnButtonUp(hwnd, pState, true); return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != hwnd) pState->bPressed = false;
      return 0;
    case WM_KEYDOWN: OnKeyDown(hwnd, pState, wParam, lParam); return 0;
    case WM_CHAR: OnChar(hwnd, pState, wParam); return 0;
    case WM_VSCROLL: OnScroll(hwnd, pState, LOWORD(wParam)); return 0;
    case WM_TIMER:
      if (wParam != kTreeEditTimerId) break;
      KillTimer(hwnd, kTreeEditTimerId);
      if (GetFocus() == hwnd && pState->pCaret) BeginTreeLabelEdit(hwnd, pState, pState->pCaret);
      return 0;
    case WM_MOUSEWHEEL:
      ScrollToRow(hwnd, pState, pState->topIndex - 3 * (GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA));
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      pState->bFocus = message == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, TRUE);  // the selection changes color
      SendSimpleNotify(hwnd, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
      return 0;
    }
    default:
      break;
  }
  *pHandled = false;
  return 0;
}

}  // namespace px::controls
