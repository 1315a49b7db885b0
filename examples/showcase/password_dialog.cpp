#include "password_dialog.h"

#include "app/language_strings.h"
#include "platform/dialogs/message_box.h"
#include "platform/framework/afxwin.h"
#include "sample_database.h"
#include "showcase_ids.h"

CPasswordDialog::CPasswordDialog(const char* pszPrompt, CWnd* pParent)
    : CDialog(IDD_PASSWORD, pParent), m_strPrompt(pszPrompt) {}

BOOL CPasswordDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  GetDlgItem(IDC_PASSWORD_PROMPT)->SetWindowText(m_strPrompt);
  CenterWindow();
  GetDlgItem(IDC_PASSWORD)->SetFocus();
  return FALSE;  // the focus is set
}

void CPasswordDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_PASSWORD, m_strPassword);
}

void CPasswordDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (!IsUsablePassword(m_strPassword)) {
    const char* pszText = ::LoadStringA(::GetModuleHandleA(nullptr), IDS_BAD_PASSWORD);
    AfxMessageBox(pszText ? pszText : "", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  EndDialog(IDOK);
}
