// CCBTreeCtrl: the drop-down tree of a CTreeComboBox. Browsing shows the caret item in the
// combo; a click on a label, Enter or Tab accepts; Escape or losing the focus elsewhere cancels.
#pragma once

#include "platform/framework/afxwin.h"

class CTreeComboBox;

class CCBTreeCtrl : public CTreeCtrl {
 public:
  CCBTreeCtrl() = default;

  void SetOwner(CTreeComboBox* pCombo) { m_pCombo = pCombo; }
  // Accepts the item whose label (or the space right of it) is at the client point: 0 when
  // it did, 1 when nothing was there.
  virtual int OnSelect(CPoint point);

 protected:
  afx_msg void OnSelchanged(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

  CTreeComboBox* m_pCombo = nullptr;  // not owned

  DECLARE_MESSAGE_MAP()
};
