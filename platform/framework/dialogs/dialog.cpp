/*
 * Creates dialog windows from templates and runs them modal or modeless. DoModal and Create both
 * go through CreateFromTemplate, during which WM_INITDIALOG reaches AfxDlgProc and from there
 * OnInitDialog, so the controls are filled before either continues. OnOK and OnCancel lead to
 * EndDialog, which stops the modal loop; DoModal then hands activation back to the owner, destroys
 * the window and returns the result.
 */
#include "platform/framework/dialogs/dialog.h"

#include "platform/framework/dialogs/data_exchange.h"
#include "platform/framework/module/extension_module.h"
#include "platform/framework/window/internal/window_create_hook.h"
#include "platform/resources/resources.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, &CDialog::OnOK)
  ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {
  SetTemplate(MAKEINTRESOURCE(nIDTemplate));
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : m_pParentWnd(pParentWnd) {
  SetTemplate(lpszTemplateName);
}

void CDialog::SetTemplate(LPCTSTR lpszTemplateName) {
  if (IS_INTRESOURCE(lpszTemplateName)) {
    m_lpszTemplateName = lpszTemplateName;
  } else {
    m_strTemplateName = lpszTemplateName;
    // Points into the member string, not at the caller's text, which may be gone by the time
    // DoModal uses the name.
    m_lpszTemplateName = m_strTemplateName;
  }
}

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return FALSE;
  auto* pDlg = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
  return pDlg ? pDlg->OnInitDialog() : TRUE;
}

BOOL CDialog::CreateFromTemplate(HWND hWndParent) {
  if (m_hWnd || !m_lpszTemplateName) return FALSE;
  HINSTANCE hInstance = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
  // The hook has to be in place before the create call, because the window's first messages arrive
  // inside CreateDialogParamA.
  px::WindowCreateHook hook(this);
  HWND hWnd = ::CreateDialogParamA(hInstance, m_lpszTemplateName, hWndParent, &AfxDlgProc, 0);
  hook.Unhook();
  if (hWnd) return TRUE;
  // A dialog that failed after its window was made (a control that could not be created)
  // leaves no entry for the dead window behind.
  if (m_hWnd && !::IsWindow(m_hWnd)) {
    Detach();
    m_pfnSuper = nullptr;
  }
  return FALSE;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd); }

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
  SetTemplate(lpszTemplateName);
  if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0) m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName));
  m_pParentWnd = pParentWnd;
  return CreateFromTemplate(AfxHwndOf(pParentWnd));
}

INT_PTR CDialog::DoModal() {
  if (m_hWnd) return -1;
  // The owner: the parent's top-level window, else the main window, at its active pop-up.
  CWnd* pOwner = GetSafeOwner(m_pParentWnd);
  HWND hWndOwner = AfxHwndOf(pOwner);
  HWND hWndFocusBefore = ::GetFocus();
  // Only an owner found enabled is disabled and later enabled again; one that an outer modal
  // dialog has disabled stays so.
  bool bEnableOwner = hWndOwner && ::IsWindowEnabled(hWndOwner);
  if (bEnableOwner) ::EnableWindow(hWndOwner, FALSE);

  // EndDialog in OnInitDialog ends the dialog before its loop starts.
  m_nModalResult = -1;
  // Set before the window is made, since OnInitDialog runs inside CreateFromTemplate and EndDialog
  // tests this flag to choose EndModalLoop.
  m_nFlags |= WF_CONTINUEMODAL;
  if (CreateFromTemplate(hWndOwner) && (m_nFlags & WF_CONTINUEMODAL)) {
    DWORD dwFlags = MLF_SHOWONIDLE;
    if (GetStyle() & DS_NOIDLEMSG) dwFlags |= MLF_NOIDLEMSG;
    RunModalLoop(dwFlags);
  }
  m_nFlags &= ~static_cast<DWORD>(WF_CONTINUEMODAL);

  // The owner comes back before the dialog goes, so that activation returns to it.
  if (m_hWnd) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
  if (bEnableOwner && ::IsWindow(hWndOwner)) ::EnableWindow(hWndOwner, TRUE);
  // The owner is activated only if the dialog is gone or still active, so another window the user
  // switched to keeps its activation.
  if (hWndOwner && ::IsWindow(hWndOwner) && (!m_hWnd || ::GetActiveWindow() == m_hWnd)) ::SetActiveWindow(hWndOwner);
  if (m_hWnd) DestroyWindow();
  if (hWndFocusBefore && ::IsWindow(hWndFocusBefore) && ::IsWindowEnabled(hWndFocusBefore)) ::SetFocus(hWndFocusBefore);
  return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
  if (!m_hWnd) return;
  if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) EndModalLoop(nResult);
  ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog() {
  if (!UpdateData(FALSE)) {
    // The same -1 that DoModal returns for a dialog that could not be made.
    EndDialog(-1);
    return FALSE;
  }
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  bool bInput = (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
                (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST);
  // TRUE means IsDialogMessage has already processed the message, so the caller must not dispatch
  // it again.
  return bInput && m_hWnd && ::IsDialogMessage(m_hWnd, pMsg);
}
