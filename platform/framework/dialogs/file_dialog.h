// CFileDialog: the system's open and save dialogs (GetOpenFileName / GetSaveFileName) with the
// object attached to the dialog window before its first message, so that a derived class's
// message map sees the dialog's messages before the dialog's own procedure does. The hook
// passes WM_INITDIALOG (after the dialog filled its controls) to OnInitDialog and the OK check
// to OnFileNameOK. Callers may change m_ofn before DoModal: the old style with their own
// template is OFN_ENABLETEMPLATE, hInstance and lpTemplateName with OFN_EXPLORER cleared.
#pragma once

#include <string>

#include "platform/dialogs/file_dialog.h"
#include "platform/framework/dialogs/common_dialog.h"

class CFileDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CFileDialog)
 public:
  // lpszFilter: "description|pattern|...||" (an empty one: no filter). OFN_ENABLEHOOK and
  // OFN_EXPLORER are added to dwFlags; an initial name too long for the buffer is cut.
  explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                       CWnd* pParentWnd = nullptr);

  // IDOK with the chosen name in m_ofn.lpstrFile; IDCANCEL on cancel and when the dialog could
  // not be made (CommDlgExtendedError tells why).
  INT_PTR DoModal() override;

  // The chosen name: the full path, the name with its extension, the extension without its
  // period, the name without its extension.
  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;

  OPENFILENAME m_ofn = {};

 protected:
  // On OK, once the name is composed and before the dialog ends: nonzero keeps it open.
  virtual BOOL OnFileNameOK();
  // The file list's selection changed (nCode CD_LBSELCHANGE).
  virtual void OnLBSelChangedNotify(UINT nIDBox, UINT iCurSel, UINT nCode);

  BOOL m_bOpenFileDialog;

 private:
  static UINT_PTR CALLBACK HookProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

  CString m_strDefExt;
  std::string m_strFilter;  // with the separators turned into zero bytes
  char m_szFileName[MAX_PATH] = {};
  char m_szFileTitle[MAX_PATH] = {};
};
