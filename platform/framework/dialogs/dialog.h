// CDialog: a dialog box made from a DIALOG template, modal (DoModal) or modeless (Create).
// The template is looked up in the program's resources first, then in every extension
// module. The object is attached before the dialog's first message, so WM_SETFONT and
// WM_INITDIALOG reach it; OnInitDialog moves the members into the controls (UpdateData(FALSE))
// and OnOK moves them back (UpdateData(TRUE)) before the dialog ends.
#pragma once

#include "platform/dialogs/dialog.h"
#include "platform/framework/window/wnd.h"

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  CDialog() = default;
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);

  // Runs the dialog until EndDialog; the owner (pParentWnd's top-level window, else the
  // main window's active pop-up) is disabled meanwhile. The value given to EndDialog, or -1
  // when the dialog could not be made.
  virtual INT_PTR DoModal();
  // A modeless dialog (a page inside another window when the template says WS_CHILD).
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  // Ends a modal dialog's loop with nResult (any value); hides a modeless dialog.
  void EndDialog(int nResult);

  virtual BOOL OnInitDialog();  // TRUE: the dialog manager focuses the first control
  virtual void OnOK();
  virtual void OnCancel();

  // The dialog's keyboard interface for keys and mouse messages of its controls.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  void NextDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
  void PrevDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
  void GotoDlgCtrl(CWnd* pWndCtrl) { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(AfxHwndOf(pWndCtrl)), 1); }
  void SetDefID(UINT nID) { ::SendMessage(m_hWnd, DM_SETDEFID, nID, 0); }
  DWORD GetDefID() const { return static_cast<DWORD>(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0)); }

  LPCTSTR m_lpszTemplateName = nullptr;  // a name, or an id made with MAKEINTRESOURCE
  UINT m_nIDHelp = 0;
  CWnd* m_pParentWnd = nullptr;

 protected:
  // Makes the dialog window from the template with the object attached; FALSE on failure.
  BOOL CreateFromTemplate(HWND hWndParent);

 private:
  CString m_strTemplateName;  // keeps a template name given as text
  void SetTemplate(LPCTSTR lpszTemplateName);

  DECLARE_MESSAGE_MAP()
};

// The dialog procedure of framework dialogs: WM_INITDIALOG goes to OnInitDialog; everything
// else was handled by the object's map before the dialog manager asks.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
