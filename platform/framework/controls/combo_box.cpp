/*
 * Creates the combo window, fetches item text into a CString and routes reflected owner-draw
 * requests to the virtual DrawItem and MeasureItem.
 */
#include "platform/framework/controls/combo_box.h"

#include "platform/framework/controls/control_text.h"
#include "platform/framework/controls/owner_draw_notify.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_COMBOBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
  // The helper gets both the length and the text message, so callers need no buffer of their own.
  px::GetControlItemText(m_hWnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, nIndex, rString);
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}

void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Only messages the helper does not take reach CWnd.
  if (px::ForwardOwnerDraw(*this, message, lParam)) return TRUE;
  return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
