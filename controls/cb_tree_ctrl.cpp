#include "controls/cb_tree_ctrl.h"

#include "controls/tree_combo_box.h"

namespace {

constexpr UINT kAcceptingHits = TVHT_ONITEMLABEL | TVHT_ONITEMRIGHT;

}  // namespace

BEGIN_MESSAGE_MAP(CCBTreeCtrl, CTreeCtrl)
  ON_NOTIFY_REFLECT(TVN_SELCHANGED, &CCBTreeCtrl::OnSelchanged)
  ON_WM_KILLFOCUS()
  ON_WM_CHAR()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CCBTreeCtrl::OnSelchanged(NMHDR*, LRESULT* pResult) {
  if (m_pCombo) m_pCombo->SelectItem(GetSelectedItem());
  *pResult = 0;
}

void CCBTreeCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (m_pCombo && (nChar == '\r' || nChar == '\t')) {
    m_pCombo->HideTree(1, GetSelectedItem());
  } else if (m_pCombo && nChar == 27) {
    m_pCombo->HideTree(2, nullptr);
  } else {
    CTreeCtrl::OnChar(nChar, nRepCnt, nFlags);
  }
}

void CCBTreeCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (m_pCombo && nChar == VK_F3) {
    m_pCombo->SearchAgain();
    return;
  }
  CTreeCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

int CCBTreeCtrl::OnSelect(CPoint point) {
  UINT nFlags = 0;
  HTREEITEM hItem = HitTest(point, &nFlags);
  if (!hItem || !(nFlags & kAcceptingHits) || !m_pCombo) return 1;
  SelectItem(hItem);
  m_pCombo->HideTree(1, GetSelectedItem());
  return 0;
}

void CCBTreeCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  // Buttons, icons and indentation keep their usual meaning: expand and collapse.
  if (OnSelect(point)) CTreeCtrl::OnLButtonDown(nFlags, point);
}

void CCBTreeCtrl::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (OnSelect(point)) CTreeCtrl::OnLButtonDblClk(nFlags, point);
}

void CCBTreeCtrl::OnKillFocus(CWnd* pNewWnd) {
  CTreeCtrl::OnKillFocus(pNewWnd);
  // Closing the tree moves the focus too: that loss decides nothing.
  if (!m_pCombo || !m_pCombo->m_bDropped) return;
  // The click that took the focus away has not arrived yet: the cursor says where it is.
  CPoint ptCursor;
  ::GetCursorPos(&ptCursor);
  CRect rcComboScreen;
  m_pCombo->GetWindowRect(&rcComboScreen);
  if (!rcComboScreen.PtInRect(ptCursor)) {
    m_pCombo->HideTree(2, nullptr);
  } else if (m_pCombo->IsEditable()) {
    m_pCombo->OnSelect();
  }
  // Over a combo without edit part, the click itself accepts (OnLButtonDown).
}
