// The state of one tree view and what its parts (messages, painting, input) share.
#pragma once

#include <string>

#include "platform/controls/common/text_support.h"
#include "platform/controls/treeview/tree_view_nodes.h"
#include "platform/windows/user.h"

namespace px::controls {

struct TreeViewState {
  TreeNodes nodes;
  TreeNode* pCaret = nullptr;
  TreeNode* pDropHilite = nullptr;
  long topIndex = 0;  // first visible row shown
  int cxIndent = 19;
  int cyItem = 0;     // 0: from the font and images
  bool bItemHeightSet = false;
  HFONT hFont = nullptr;
  HIMAGELIST himlNormal = nullptr, himlState = nullptr;
  bool bFocus = false;
  bool bPressed = false;
  POINT ptPress = {};
  TreeNode* pPressNode = nullptr;
  bool bRightPress = false;
  bool bArmEdit = false;
  HWND hwndEdit = nullptr;  // the label edit while one is open
  HTREEITEM hEditItem = nullptr;
  TypeAhead typeAhead;
};

// Where the parts of a row lie (client x); a row's y range is its visible index's.
struct TreeRowGeometry {
  int xButtonLeft;   // the column holding the button and the line to the item
  int xStateIcon;
  int xIcon;
  int xLabel;
  int xLabelEnd;
  bool bButton;      // a button is drawn (children, TVS_HASBUTTONS, and a column for it)
};

int ItemHeight(HWND hwnd, TreeViewState* pState);
long VisibleRowCount(HWND hwnd, TreeViewState* pState);  // full rows that fit
TreeRowGeometry RowGeometry(HWND hwnd, TreeViewState* pState, TreeNode* pNode);
RECT RowRect(HWND hwnd, TreeViewState* pState, long visibleIndex);
bool HasChildren(HWND hwnd, TreeViewState* pState, TreeNode* pNode);
std::string NodeText(HWND hwnd, TreeViewState* pState, TreeNode* pNode);
int NodeImage(HWND hwnd, TreeViewState* pState, TreeNode* pNode, bool bSelected);
HTREEITEM HitTest(HWND hwnd, TreeViewState* pState, TVHITTESTINFO* pInfo);

// Selection and expansion with their notifications; false when refused or the control died.
bool SelectCaret(HWND hwnd, TreeViewState* pState, TreeNode* pNode, UINT action);
bool Expand(HWND hwnd, TreeViewState* pState, TreeNode* pNode, UINT code, bool bByUser);
void EnsureVisible(HWND hwnd, TreeViewState* pState, TreeNode* pNode);
void ScrollToRow(HWND hwnd, TreeViewState* pState, long top);
void UpdateScrollBar(HWND hwnd, TreeViewState* pState);
void SendTreeNotify(HWND hwnd, int code, UINT action, TreeNode* pOld, TreeNode* pNew, POINT ptDrag = {});

// Label editing (TVS_EDITLABELS or TVM_EDITLABEL): TVN_BEGINLABELEDIT may refuse;
// TVN_ENDLABELEDIT carries the new text (null when cancelled) and a nonzero answer keeps it.
HWND BeginTreeLabelEdit(HWND hwnd, TreeViewState* pState, TreeNode* pNode);
void EndTreeLabelEdit(HWND hwnd, TreeViewState* pState, bool bCancel);
constexpr UINT_PTR kTreeEditTimerId = 43;

void PaintTree(HWND hwnd, TreeViewState* pState, HDC hdc);
LRESULT OnTreeInput(HWND hwnd, TreeViewState* pState, UINT message, WPARAM wParam, LPARAM lParam, bool* pHandled);

}  // namespace px::controls
