// CSelectListCtrl: a one-column list with a check box in front of every item. The box is the
// item's small image (0 empty, 1 checked); a click on it toggles the item, or sets the whole
// selection when the item is selected.
#pragma once

#include "listtree/dib_list_ctrl.h"

class CSelectListCtrl : public CDibListCtrl {
 public:
  CSelectListCtrl() = default;

  // Attaches to the parent's control nID, loads the check boxes and adds the one column,
  // which takes the control's width. 0 at the first step that fails.
  int Init(UINT nID, CWnd* pParent, const char* pszHeading);
  // Appends an item; lData is the row's record (a CListItem made for it) or 0. The new
  // index, or -1.
  int InsertItem(const char* pszText, int nCheck, LONG_PTR lData);
  int GetCheck(int nItem);  // -1 for an item that does not exist
  void SetCheck(int nItem, int nCheck);
  void ToggleItem(int nItem);
  void SetSelectedItems(int nCheck);
  // Checks every item; the argument has no effect.
  void SelectAll(int nUnused);
  // Nonzero: clicks select items but never change check marks.
  void SetReadOnly(int bReadOnly) { m_bReadOnly = bReadOnly; }

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnSize(UINT nType, int cx, int cy);

  int m_bReadOnly = 0;

 private:
  bool IsItem(int nItem) const { return nItem >= 0 && nItem < GetItemCount(); }

  DECLARE_MESSAGE_MAP()
};
