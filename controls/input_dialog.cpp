/*
 * Edits a private copy of the caller's string through dialog data exchange and writes it back only
 * in OnOK.
 */
#include "controls/input_dialog.h"

#include "controls/resources/controls_resources.h"

CInputDialog::CInputDialog(CUString& strResult, const char* pszQuestion, const char* pszTitle)
    : CDialog(IDD_INPUT_DIALOG, nullptr),
      m_strQuestion(pszQuestion),
      m_strAnswer(static_cast<const char*>(strResult)),
      m_pResult(&strResult),
      m_pszTitle(pszTitle) {}

void CInputDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_INPUT_QUESTION, m_strQuestion);
  DDX_Text(pDX, IDC_INPUT_ANSWER, m_strAnswer);
}

BOOL CInputDialog::OnInitDialog() {
  // The base call fills the controls from the members through DoDataExchange.
  CDialog::OnInitDialog();
  if (m_pszTitle) SetWindowText(m_pszTitle);
  return TRUE;
}

void CInputDialog::OnOK() {
  // If the exchange fails, the dialog stays open.
  if (!UpdateData(TRUE)) return;
  *m_pResult = static_cast<const char*>(m_strAnswer);
  CDialog::OnOK();
}
