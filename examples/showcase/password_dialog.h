// CPasswordDialog: the library's input dialog asking for the catalog's password (a new one at
// first start). The answer shows as password characters, and an answer that cannot be used
// keeps the dialog open.
#pragma once

#include "controls/input_dialog.h"

class CPasswordDialog : public CInputDialog {
 public:
  // strPassword receives the answer on OK; the prompt and title must live until DoModal ends.
  CPasswordDialog(CUString& strPassword, const char* pszPrompt, const char* pszTitle);
  BOOL OnInitDialog() override;
  void OnOK() override;
};
