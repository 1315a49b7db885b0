/*
 * Sends each key-down synchronously to the parent window before the edit's own default handling
 * can run.
 */
#include "controls/cb_edit.h"

BEGIN_MESSAGE_MAP(CCBEdit, CEdit)
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CCBEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (CWnd* pCombo = GetParent()) pCombo->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
  if (nChar != VK_F4) CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}
