// CFileDialog: the system's open and save dialogs (GetOpenFileName / GetSaveFileName) with the
// object attached to the dialog window, so that a derived class's message map sees the
// dialog's messages first and OnInitDialog runs when the dialog starts. The dialog shows the
// old style unless OFN_EXPLORER is kept; a caller's own template goes in m_ofn (hInstance,
// lpTemplateName, OFN_ENABLETEMPLATE).
#pragma once

#include <string>

#include "platform/dialogs/file_dialog.h"
#include "platform/framework/dialogs/common_dialog.h"

class CFileDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CFileDialog)
 public:
  // lpszFilter: "description|pattern|...||". OFN_ENABLEHOOK and OFN_EXPLORER are added.
  explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                       CWnd* pParentWnd = nullptr);

  // IDOK with the chosen name in m_ofn.lpstrFile, else IDCANCEL (also when the dialog could
  // not be made: CommDlgExtendedError tells why).
  INT_PTR DoModal() override;

  CString GetPathName() const { return m_ofn.lpstrFile; }
  CString GetFileName() const;
  CString GetFileExt() const;

  OPENFILENAME m_ofn = {};

 protected:
  // On OK, before the dialog ends: nonzero keeps it open.
  virtual BOOL OnFileNameOK();
  // The file list's selection changed (nCode CD_LBSELCHANGE).
  virtual void OnLBSelChangedNotify(UINT nIDBox, UINT iCurSel, UINT nCode);

 private:
  static UINT_PTR CALLBACK HookProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

  BOOL m_bOpenFileDialog;
  CString m_strDefExt;
  std::string m_filter;  // with the separators turned into zero bytes
  char m_szFileName[MAX_PATH] = {};
  char m_szFileTitle[MAX_PATH] = {};
};
