// CDialog: a dialog box made from a template found along the resource chain, modal (DoModal)
// or modeless (Create). The object is attached to the dialog window before its first message,
// so WM_INITDIALOG reaches OnInitDialog; IDOK and IDCANCEL end a modal dialog.
#pragma once

#include "platform/dialogs/dialog.h"
#include "platform/framework/window/wnd.h"

class CDialog;

// What DoDataExchange is given: the direction and the dialog.
class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
  BOOL m_bSaveAndValidate;  // TRUE: controls to members
  CWnd* m_pDlgWnd;
};

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  CDialog() = default;
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);

  // Modeless; FALSE when the template is missing or the window cannot be made.
  BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  // Runs the dialog until EndDialog; its value, -1 when the dialog could not be made.
  virtual INT_PTR DoModal();
  void EndDialog(int nResult);

  virtual BOOL OnInitDialog();  // UpdateData(FALSE); TRUE: the first tab stop takes the focus
  virtual void OnOK();          // UpdateData(TRUE), then EndDialog(IDOK)
  virtual void OnCancel();      // EndDialog(IDCANCEL)
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  BOOL PreTranslateMessage(MSG* pMsg) override;  // the dialog keys of a modeless dialog

  LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

 protected:
  virtual void DoDataExchange(CDataExchange* pDX) {}

  LPCTSTR m_lpszTemplateName = nullptr;  // a name, or an id made with MAKEINTRESOURCE
  CWnd* m_pParentWnd = nullptr;
  BOOL m_bModal = FALSE;

  DECLARE_MESSAGE_MAP()

 private:
  // The template's bytes from the resource chain; null when none.
  const void* FindTemplate(LPCTSTR lpszTemplateName, HINSTANCE* phInstance, DWORD* pcbTemplate) const;
};
