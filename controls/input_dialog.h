// CInputDialog: asks one question and returns one line of text. The caller's string gives the
// pre-filled answer and receives the typed one on OK; Cancel leaves it as it was.
#pragma once

#include "platform/framework/afxwin.h"
#include "support/u_string.h"

class CInputDialog : public CDialog {
 public:
  // pszTitle is kept as a pointer and read when the dialog opens: it must live until then.
  CInputDialog(CUString& strResult, const char* pszQuestion, const char* pszTitle);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  CString m_strQuestion;
  CString m_strAnswer;
  CUString* m_pResult;      // not owned
  const char* m_pszTitle;   // not owned
};
