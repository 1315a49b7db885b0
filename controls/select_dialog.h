// CSelectDialog: a modal list the application fills through a callback; DoModal gives the
// index of the chosen entry, or -1.
#pragma once

#include "platform/framework/afxwin.h"
#include "support/u_string.h"

class CSelectDialog : public CDialog {
 public:
  typedef void (*FillFunction)(CListBox* pListBox);

  // bHelp 0 disables the Help button, bCancel 0 the Cancel button.
  CSelectDialog(FillFunction pfnFill, const char* pszTitle, int bHelp, int bCancel);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnCancel() override;
  afx_msg void OnSelect();
  afx_msg void OnHelp();

  FillFunction m_pfnFill;  // may be null
  int m_bCancel;
  CUString m_strTitle;
  int m_bHelp;
  CListBox m_listBox;

  DECLARE_MESSAGE_MAP()
};
