// CPasswordDialog: asks for the catalog's password (a new one at first start); the text stays
// hidden behind the edit's password characters.
#pragma once

#include "platform/framework/afxwin.h"

class CPasswordDialog : public CDialog {
 public:
  CPasswordDialog(const char* pszPrompt, CWnd* pParent);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;  // keeps the dialog open for a password that cannot be used

  CString m_strPassword;

 private:
  CString m_strPrompt;
};
