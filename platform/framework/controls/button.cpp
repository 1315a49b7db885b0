/*
 * Creates the button window and routes reflected draw requests to the virtual DrawItem, which a
 * derived class overrides.
 */
#include "platform/framework/controls/button.h"

#include "platform/framework/controls/owner_draw_notify.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_BUTTON, lpszCaption, dwStyle, rect, pParentWnd, nID);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // A forwarded draw request ends here; other notifications go on to CWnd.
  if (px::ForwardDrawItem(*this, message, lParam)) return TRUE;
  return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
