// Tree view painting: dotted lines joining items to their parents and siblings
// (TVS_HASLINES), a 9 x 9 button with + or - (TVS_HASBUTTONS), the state image and image, and
// the label, highlighted when selected (gray without the focus under TVS_SHOWSELALWAYS).
#include <algorithm>

#include "platform/controls/internal/control_support.h"
#include "platform/controls/treeview/tree_view_state.h"

namespace px::controls {
namespace {

// An odd size leaves a single middle pixel for the strokes to cross on.
constexpr int kButtonSize = 9;

void DottedHorizontal(HDC hdc, int x0, int x1, int y, COLORREF color) {
  // Dots fall only where x + y is even, here and in DottedVertical, so lines drawn row by row join
  // without a break in the pattern. With x0 = 5 and y = 10 the first dot is at 6.
  for (int x = x0 + ((x0 + y) & 1); x < x1; x += 2) SetPixel(hdc, x, y, color);
}

void DottedVertical(HDC hdc, int x, int y0, int y1, COLORREF color) {
  for (int y = y0 + ((x + y0) & 1); y < y1; y += 2) SetPixel(hdc, x, y, color);
}

void DrawButton(HDC hdc, int xCenter, int yCenter, bool bExpanded) {
  // Right and bottom are exclusive: a center of 20 gives 16 to 25, which is 9 pixels.
  RECT rc = {xCenter - kButtonSize / 2, yCenter - kButtonSize / 2, xCenter + kButtonSize / 2 + 1,
             yCenter + kButtonSize / 2 + 1};
  FillRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOW));
  FrameRect(hdc, &rc, GetSysColorBrush(COLOR_3DSHADOW));
  HPEN hPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
  HGDIOBJ hOld = SelectObject(hdc, hPen);
  MoveToEx(hdc, xCenter - 2, yCenter, nullptr);
  // LineTo leaves out its end point, so the stroke covers the 5 pixels from -2 to +2 around the
  // center.
  LineTo(hdc, xCenter + 3, yCenter);
  // The vertical stroke turns the minus into a plus.
  if (!bExpanded) {
    MoveToEx(hdc, xCenter, yCenter - 2, nullptr);
    LineTo(hdc, xCenter, yCenter + 3);
  }
  // The pen has to be out of the device context before it can be deleted.
  SelectObject(hdc, hOld);
  DeleteObject(hPen);
}

void DrawLines(HWND hwnd, TreeViewState* pState, HDC hdc, TreeNode* pNode, const TreeRowGeometry& g, RECT rcRow) {
  DWORD dwStyle = StyleOf(hwnd);
  bool bRootLines = (dwStyle & TVS_LINESATROOT) != 0;
  COLORREF color = GetSysColor(COLOR_3DSHADOW);
  int yCenter = (rcRow.top + rcRow.bottom) / 2;
  int indent = pState->cxIndent;
  // Top-level items have a line of their own only under TVS_LINESATROOT.
  if (pNode->pParent != pState->nodes.Root() || bRootLines) {
    int xColumn = g.xButtonLeft + indent / 2;
    DottedHorizontal(hdc, xColumn, g.xStateIcon, yCenter, color);
    // The first top-level item has nothing above it to join, so its vertical line starts at the
    // row's center.
    bool bFirstRoot = pNode->pParent == pState->nodes.Root() && pNode->pParent->children.front() == pNode;
    // The line runs on to the row's bottom only if a sibling follows; otherwise it stops at the
    // center, with + 1 because the end is exclusive.
    DottedVertical(hdc, xColumn, bFirstRoot ? yCenter : static_cast<int>(rcRow.top),
                   TreeNodes::NextSibling(pNode) ? static_cast<int>(rcRow.bottom) : yCenter + 1, color);
  }
  // The ancestors' lines that pass by this row.
  int xColumn = g.xButtonLeft + indent / 2;
  // Each step up moves one indent left. With xButtonLeft 38 and indent 19, the item's own column
  // is 47, its parent's 28 and its grandparent's 9.
  for (TreeNode* pAncestor = pNode->pParent; pAncestor && pAncestor != pState->nodes.Root(); pAncestor = pAncestor->pParent) {
    xColumn -= indent;
    if (pAncestor->pParent == pState->nodes.Root() && !bRootLines) break;
    // An ancestor's line passes this row only when a later sibling of that ancestor still has to
    // be reached below.
    if (TreeNodes::NextSibling(pAncestor)) DottedVertical(hdc, xColumn, rcRow.top, rcRow.bottom, color);
  }
}

}  // namespace

void PaintTree(HWND hwnd, TreeViewState* pState, HDC hdc) {
  HGDIOBJ hOldFont = SelectObject(hdc, FontOrDefault(pState->hFont));
  DWORD dwStyle = StyleOf(hwnd);
  // A copy, because callbacks during painting may cause the cached list to be rebuilt.
  const std::vector<TreeNode*> visible = pState->nodes.Visible();
  // One row more than VisibleRowCount, so that a row cut off at the bottom is painted too, limited
  // to the rows that exist.
  long iEnd = std::min(static_cast<long>(visible.size()), pState->topIndex + VisibleRowCount(hwnd, pState) + 1);
  SetBkMode(hdc, TRANSPARENT);
  for (long i = pState->topIndex; i < iEnd; ++i) {
    TreeNode* pNode = visible[static_cast<size_t>(i)];
    HTREEITEM hItem = pNode->hItem;
    RECT rcRow = RowRect(hwnd, pState, i);
    // Rows outside the clipping region are skipped before any text or image is requested for them.
    if (!RectVisible(hdc, &rcRow)) continue;
    TreeRowGeometry g = RowGeometry(hwnd, pState, pNode);
    if (!StillAlive(hwnd, pState) || !pState->nodes.Find(hItem)) return;  // a callback may change the tree
    int yCenter = (rcRow.top + rcRow.bottom) / 2;
    if (dwStyle & TVS_HASLINES) DrawLines(hwnd, pState, hdc, pNode, g, rcRow);
    // Drawn after the lines, so that the button's filled face covers the dots beneath it.
    if (g.bButton) DrawButton(hdc, g.xButtonLeft + pState->cxIndent / 2, yCenter, (pNode->state & TVIS_EXPANDED) != 0);
    int cx = 0, cy = 0;
    // State image 0 means none. The index sits in the bits from 12 up, so a state of 0x2000 draws
    // image 2.
    if (pState->himlState && (pNode->state & TVIS_STATEIMAGEMASK) && ImageList_GetIconSize(pState->himlState, &cx, &cy))
      ImageList_Draw(pState->himlState, static_cast<int>((pNode->state & TVIS_STATEIMAGEMASK) >> 12), hdc, g.xStateIcon,
                     yCenter - cy / 2, ILD_TRANSPARENT);
    bool bSelected = (pNode->state & TVIS_SELECTED) != 0;
    if (pState->himlNormal && ImageList_GetIconSize(pState->himlNormal, &cx, &cy))
      ImageList_Draw(pState->himlNormal, NodeImage(hwnd, pState, pNode, bSelected), hdc, g.xIcon, yCenter - cy / 2,
                     ILD_TRANSPARENT);
    RECT rcLabel = {g.xLabel, rcRow.top, g.xLabelEnd, rcRow.bottom};
    // While a drop target is set, it alone is highlighted and the selected item loses both its
    // highlight and its gray, so the two cannot be confused.
    bool bHilite = (pNode->state & TVIS_DROPHILITED) || (bSelected && pState->bFocus && !pState->pDropHilite);
    bool bGray = bSelected && !pState->bFocus && (dwStyle & TVS_SHOWSELALWAYS) && !pState->pDropHilite;
    if (bHilite || bGray) FillRect(hdc, &rcLabel, GetSysColorBrush(bHilite ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    SetTextColor(hdc, GetSysColor(bHilite ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT rcText = rcLabel;
    rcText.left += 2;
    std::string text = NodeText(hwnd, pState, pNode);
    if (!StillAlive(hwnd, pState)) return;
    // DT_NOPREFIX keeps an ampersand in the label as a character instead of underlining the next
    // one.
    DrawText(hdc, text.c_str(), -1, &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    // Depends on selection and focus alone, so the selected item keeps its focus frame even while
    // a drop target takes the highlight.
    if (bSelected && pState->bFocus) DrawFocusRect(hdc, &rcLabel);
  }
  SelectObject(hdc, hOldFont);
}

}  // namespace px::controls
