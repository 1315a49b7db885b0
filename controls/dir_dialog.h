// CDirDialog: lets the user choose a folder on the old-style open dialog, shown with the
// library's template that keeps only the folder and drive lists. The chosen folder, without
// a file name, goes to the caller's string on OK.
#pragma once

#include "platform/framework/afxwin.h"
#include "platform/framework/dialogs/file_dialog.h"
#include "support/u_string.h"

class CDirDialog : public CFileDialog {
 public:
  // dwFlags: OFN_ flags; the template flags are added and the Explorer style is taken away.
  CDirDialog(CUString& strPath, DWORD dwFlags, CWnd* pParentWnd = nullptr);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnFileNameOK() override;  // every name is accepted
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnOk();

  CUString* m_pPath;  // not owned

  DECLARE_MESSAGE_MAP()
};
