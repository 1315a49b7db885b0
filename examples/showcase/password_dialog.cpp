#include "password_dialog.h"

#include "app/language_strings.h"
#include "controls/resources/controls_resources.h"
#include "platform/dialogs/message_box.h"
#include "sample_database.h"
#include "showcase_ids.h"

CPasswordDialog::CPasswordDialog(CUString& strPassword, const char* pszPrompt, const char* pszTitle)
    : CInputDialog(strPassword, pszPrompt, pszTitle) {}

BOOL CPasswordDialog::OnInitDialog() {
  CInputDialog::OnInitDialog();
  // The stock dialog's answer is a plain edit: a password must not show on screen.
  ::SendDlgItemMessage(m_hWnd, IDC_INPUT_ANSWER, EM_SETPASSWORDCHAR, '*', 0);
  CenterWindow();
  GetDlgItem(IDC_INPUT_ANSWER)->SetFocus();
  return FALSE;  // the focus is set
}

void CPasswordDialog::OnOK() {
  CString strAnswer;
  GetDlgItem(IDC_INPUT_ANSWER)->GetWindowText(strAnswer);
  if (!IsUsablePassword(strAnswer)) {
    const char* pszText = ::LoadStringA(::GetModuleHandleA(nullptr), IDS_BAD_PASSWORD);
    AfxMessageBox(pszText ? pszText : "", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  CInputDialog::OnOK();
}
