// The tree's painting and input: indented rows, connecting lines and expand boxes, expand and
// collapse by mouse and keyboard, and the selection operations that reveal a node first.
#include "listtree/dib_tree_ctrl.h"

#include <vector>

namespace {

constexpr int kBoxColumn = 16;  // the box column before each label with TVS_HASBUTTONS
constexpr int kPlusBitmap = 132;
constexpr int kMinusBitmap = 133;

// The box images from the host's resources, else the library's own.
BOOL LoadBox(CDib& dib, int nID) {
  // The host's resource wins. The library is only looked up, not loaded, so when it is not in the
  // process the result is FALSE, the box stays empty and DrawLines leaves it out.
  if (::FindResource(nullptr, MAKEINTRESOURCE(nID), RT_BITMAP) && dib.Load(nullptr, nID)) return TRUE;
  HINSTANCE hLibrary = ::GetModuleHandleA("Pellix.dll");
  return hLibrary && dib.Load(hLibrary, nID);
}

}  // namespace

void CDibTreeCtrl::Init(int nWidth) {
  CDibListCtrl::Init(nWidth);
  // A loaded plus box stands for both, so repeated calls load nothing more; if it failed to load,
  // the next call tries both again.
  if (m_dibPlus.GetSafeHandle()) return;
  LoadBox(m_dibPlus, kPlusBitmap);
  LoadBox(m_dibMinus, kMinusBitmap);
}

// Moves only the left edge, by the node's level and the box column, whichever part nCode asks for.
// With an indent of 16 and buttons, a node of level 2 starts 2 * 16 + 16 = 48 pixels further
// right.
BOOL CDibTreeCtrl::GetItemRect(int nRow, CRect& rect, UINT nCode) {
  if (!CDibListCtrl::GetItemRect(nRow, rect, nCode)) return FALSE;
  CTreeItem* pNode = NodeAt(nRow);
  const int nLevel = pNode ? pNode->GetLevel() : 0;
  rect.left += nLevel * m_nIndent + ((m_dwTreeStyle & TVS_HASBUTTONS) ? kBoxColumn : 0);
  return TRUE;
}

BOOL CDibTreeCtrl::GetItemRect(HTREEITEM h, CRect& rect) {
  const int nRow = GetIndex(h);
  return nRow >= 0 && GetItemRect(nRow, rect, LVIR_BOUNDS);
}

// -1 stands both for a node without a row and for a failed item query.
int CDibTreeCtrl::GetItemImage(HTREEITEM h) {
  const int nRow = GetIndex(h);
  if (nRow < 0) return -1;
  LVITEM item = {};
  item.mask = LVIF_IMAGE;
  item.iItem = nRow;
  return GetItem(&item) ? item.iImage : -1;
}

void CDibTreeCtrl::DrawLines(CDC* pDC, int nRow) {
  CTreeItem* pNode = NodeAt(nRow);
  CRect rcRow;
  // The base rectangle is needed here: the tree's own GetItemRect already contains the
  // indentation, which would then be added twice.
  if (!pDC || !pNode || !CListCtrl::GetItemRect(nRow, &rcRow, LVIR_BOUNDS)) return;
  CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_SCROLLBAR));
  CPen* pOldPen = pDC->SelectObject(&pen);
  const int nLevel = pNode->GetLevel();
  const int xBoxColumn = rcRow.left + nLevel * m_nIndent;
  // The middle of the box column. With the row at 0, an indent of 16 and level 2, the box column
  // starts at 32 and x is 40.
  int x = xBoxColumn + 8;
  const int yMid = rcRow.top + (rcRow.bottom - rcRow.top) / 2 + 1;
  const HTREEITEM hNode = HandleOf(pNode);

  if ((m_dwTreeStyle & TVS_HASLINES) && ((m_dwTreeStyle & TVS_LINESATROOT) || nLevel > 0)) {
    if (!pNode->m_state.IsSet(CTreeItem::kNoConnector)) {
      pDC->MoveTo(x, yMid);
      if (GetItemImage(hNode) == -1) {
        // x + m_nIndent is where the children's vertical line runs, so without an image the
        // connector reaches over to it.
        pDC->LineTo(x + m_nIndent, yMid);
        // Down to where the first child's own line begins, when it is shown right below.
        if (pNode->GetFirstChild() && NextShown(pNode) == pNode->GetFirstChild()) {
          CRect rcLabel;
          GetItemRect(nRow, rcLabel, LVIR_LABEL);
          pDC->LineTo(x + m_nIndent, rcLabel.bottom);
        }
      } else {
        pDC->LineTo(x + 8, yMid);
      }
    }
    // The first top-level node has nothing above to join, so its line starts at the middle; deeper
    // nodes always join their parent. After the last visible sibling the line ends at the middle.
    const int yTop = (GetPrevVisibleSiblingItem(hNode) || nLevel > 0) ? rcRow.top : yMid;
    const int yBottom = GetNextVisibleSiblingItem(hNode) ? rcRow.bottom : yMid;
    pDC->MoveTo(x, yTop);
    pDC->LineTo(x, yBottom);
    // Each step left is one ancestor's column, 40, 24, 8 for level 2. A line passes through this
    // row only where that ancestor still has a visible sibling further down to connect.
    for (CTreeItem* pAncestor = pNode->m_pParent; pAncestor && pAncestor != &m_root; pAncestor = pAncestor->m_pParent) {
      x -= m_nIndent;
      if (GetNextVisibleSiblingItem(HandleOf(pAncestor))) {
        pDC->MoveTo(x, rcRow.top);
        pDC->LineTo(x, rcRow.bottom);
      }
    }
  }

  if ((m_dwTreeStyle & TVS_HASBUTTONS) && pNode->HasButton()) {
    CDib& box = pNode->IsExpanded() ? m_dibMinus : m_dibPlus;
    if (box.GetSafeHandle()) {
      // Both boxes are placed by the plus box's size, so the box does not shift when the node
      // toggles. A box 9 wide starts (16 - 9) / 2 + 1 = 4 pixels into its column.
      const int cxBox = m_dibPlus.Width(), cyBox = m_dibPlus.Height();
      box.Draw(pDC, CPoint(xBoxColumn + (kBoxColumn - cxBox) / 2 + 1, rcRow.top + (rcRow.bottom - rcRow.top - cyBox) / 2 + 1));
    }
  }
  // The old pen must go back before the local pen is destroyed, as GDI does not delete a pen still
  // selected into a device context.
  pDC->SelectObject(pOldPen);
}

void CDibTreeCtrl::RedrawItem(HTREEITEM h) { RedrawItem(GetIndex(h)); }

// --- Selection by node -------------------------------------------------------------------------------

HTREEITEM CDibTreeCtrl::GetSelectedItem() { return HandleOf(NodeAt(CDibListCtrl::GetSelectedItem())); }

BOOL CDibTreeCtrl::ItemIsSelected(HTREEITEM h) {
  const int nRow = GetIndex(h);
  return nRow >= 0 && CDibListCtrl::ItemIsSelected(nRow);
}

// Reveals the node, scrolls to it and returns its row, or -1 for null, the root or a node that
// still gets no row. This changes the tree: hidden ancestors and the node itself are unhidden, and
// collapsed ancestors expanded.
int CDibTreeCtrl::EnsureVisible(HTREEITEM h) {
  CTreeItem* pNode = h ? GetTreeItem(h) : nullptr;
  if (!pNode || pNode == &m_root) return -1;
  std::vector<CTreeItem*> ancestors;
  for (CTreeItem* pAncestor = pNode->m_pParent; pAncestor && pAncestor != &m_root; pAncestor = pAncestor->m_pParent) {
    ancestors.push_back(pAncestor);
  }
  // Outermost ancestor first, so that each one is shown before its own children are opened.
  for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
    if ((*it)->IsHidden()) SetHidden(*it, FALSE);
    if (!(*it)->IsExpanded()) Expand(HandleOf(*it), TVE_EXPAND);
  }
  if (pNode->IsHidden()) SetHidden(pNode, FALSE);
  // Looked up only now, since expanding ancestors inserts rows and shifts the indexes.
  const int nRow = GetItemByTreeItem(pNode);
  if (nRow >= 0) CListCtrl::EnsureVisible(nRow, FALSE);
  return nRow;
}

// Reveals the node even when bSelect is FALSE. The result tells whether the node has a row, not
// whether the selection changed.
BOOL CDibTreeCtrl::SelectItem(HTREEITEM h, BOOL bSelect) {
  const int nRow = EnsureVisible(h);
  if (nRow >= 0) CDibListCtrl::SelectItem(nRow, bSelect);
  return nRow >= 0;
}

BOOL CDibTreeCtrl::DropHiliteItem(HTREEITEM h, BOOL bHilite) {
  const int nRow = EnsureVisible(h);
  if (nRow >= 0) CDibListCtrl::DropHiliteItem(nRow, bHilite);
  return nRow >= 0;
}

// Unlike SelectItem this does not reveal the node; without a row it fails.
BOOL CDibTreeCtrl::SetFocusItem(HTREEITEM h) {
  const int nRow = GetIndex(h);
  return nRow >= 0 && CDibListCtrl::SetFocusItem(nRow);
}

void CDibTreeCtrl::SelectValidItem(HTREEITEM h, int nStep) { CDibListCtrl::SelectValidItem(GetIndex(h), nStep); }

// Asks through the notification for a change from no state to selected; any answer but 0 is a
// refusal.
BOOL CDibTreeCtrl::CanSelect(HTREEITEM h) { return NotifyState(LVN_ITEMCHANGING, h, 0, LVIS_SELECTED) == 0; }

CEdit* CDibTreeCtrl::EditLabel(HTREEITEM h, int nCol) {
  const int nRow = GetIndex(h);
  return nRow < 0 ? nullptr : CDibListCtrl::EditLabel(nRow, nCol);
}

// --- Mouse and keyboard -------------------------------------------------------------------------------
//
//   input                          | result
//   -------------------------------+------------------------------------------------------
//   press on the label or right    | the list's handling: selection, slow-click edit
//   press in the box column        | toggles a node with a box; the selection stays
//   press on indentation or image  | nothing (eaten)
//   double click on a row          | toggles the node, then the list's handling
//   Right on a collapsed node      | expands; when it stays collapsed, moves one row down
//   Left on an expanded node       | collapses

void CDibTreeCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  const int nRow = ItemAtCursor();
  if (nRow < 0) {
    CDibListCtrl::OnLButtonDown(nFlags, point);
    return;
  }
  CRect rcBounds, rcLabel;
  GetItemRect(nRow, rcBounds, LVIR_BOUNDS);
  GetItemRect(nRow, rcLabel, LVIR_LABEL);
  // Widened to the row's end, so presses in later columns also go to the list.
  rcLabel.right = rcBounds.right;
  if (rcLabel.PtInRect(point)) {
    CDibListCtrl::OnLButtonDown(nFlags, point);
    return;
  }
  CTreeItem* pNode = NodeAt(nRow);
  // The bounds are already indented, so the box column lies just left of them: 32 to 47 when they
  // start at 48.
  if (pNode && pNode->HasButton() && point.x >= rcBounds.left - kBoxColumn && point.x < rcBounds.left) {
    Expand(HandleOf(pNode), TVE_TOGGLE);
  }
}

void CDibTreeCtrl::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (::GetFocus() != m_hWnd) SetFocus();
  const int nRow = ItemAtCursor();
  if (CTreeItem* pNode = NodeAt(nRow)) {
    Expand(HandleOf(pNode), TVE_TOGGLE);
    // The row number still holds, because toggling adds or removes rows only below the node.
    RedrawItem(nRow);
  }
  CDibListCtrl::OnLButtonDblClk(nFlags, point);
}

void CDibTreeCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (CTreeItem* pNode = reinterpret_cast<CTreeItem*>(GetSelectedItem())) {
    if (nChar == VK_RIGHT && !pNode->IsExpanded()) {
      Expand(HandleOf(pNode), TVE_EXPAND);
      // A node that stayed collapsed passes the key on to the list; Left returns in either case.
      if (pNode->IsExpanded()) return;
    } else if (nChar == VK_LEFT && pNode->IsExpanded()) {
      Expand(HandleOf(pNode), TVE_COLLAPSE);
      return;
    }
  }
  CDibListCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}
