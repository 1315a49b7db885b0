// CTreeComboBox: a combo box whose drop-down part is a tree. The application fills the tree
// through GetTreeCtrl and hears of every choice through WM_COMMAND with CBN_SELENDOK; the
// combo's own list never opens and holds one string, the chosen item's text.
//
// State machine (the tree lives in a popup owned by the combo):
//
//   input                         | closed                 | dropped
//   ------------------------------+------------------------+-------------------------------
//   click / F4 / Down on combo    | drop, tree gets focus  | accept the caret item
//   arrows / click in the tree    | -                      | show the caret item, no commit
//   click on an item label        | -                      | accept that item
//   Enter / Tab in the tree       | -                      | accept the caret item
//   Escape in the tree            | -                      | cancel: show the committed item
//   focus leaves the tree         | -                      | over the combo: accept if editable
//                                 |                        | elsewhere: cancel
//   Delete (not editable)         | clear the choice       | -
//   typing in the edit part       | no choice, text kept   | -
#pragma once

#include "controls/cb_edit.h"
#include "platform/framework/afxwin.h"

class CCBTreeCtrl;

class CTreeComboBox : public CComboBox {
 public:
  CTreeComboBox() = default;

  // Shows the item's text (empty for null) as the combo's only string; the choice stays.
  virtual void SelectItem(HTREEITEM hItem);
  virtual HTREEITEM GetSelectedItem();  // the committed choice, null for none
  virtual CTreeCtrl& GetTreeCtrl();
  // Closes the tree; nMode 1 accepts hItem (and notifies), 2 cancels, others only close.
  virtual void HideTree(int nMode, HTREEITEM hItem);
  // The drop-down tree; overrides return a CCBTreeCtrl or a class derived from it.
  virtual CTreeCtrl* NewTreeCtrl();
  virtual void OnSelect();  // drops the tree, or accepts when it is down
  virtual void Search();       // F3 on the combo: a hook
  virtual void SearchAgain();  // F3 in the tree: a hook
  virtual int IsEditable();

  // The drop-down rectangle in screen coordinates: below the combo, or above it with the
  // same height when it would pass the bottom of the screen.
  void GetTreeRect(CRect& rectScreen);

 protected:
  void PreSubclassWindow() override;
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnEditchange();
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);

  CTreeCtrl* m_pTree = nullptr;  // owned
  CCBEdit m_editPart;
  CWnd m_wndDropDown;
  int m_bDropped = 0;
  HTREEITEM m_hSelected = nullptr;
  int m_bEditable = 1;
  CString m_strEditText;  // the edit part's text at the last edit change

 private:
  friend class CCBTreeCtrl;  // reads m_bDropped when it loses the focus
  void NotifySelEndOk();

  DECLARE_MESSAGE_MAP()
};
