/*
 * Creates dialog windows from template resources and ties each to its C++ object through a
 * thread-wide creation hook. Create and DoModal both locate the template, then make the window
 * while a DialogCreationHook is in scope. WM_INITDIALOG leads to OnInitDialog, which loads the
 * controls through UpdateData and DoDataExchange; OnOK runs the same exchange the other way before
 * EndDialog. m_bModal, set before the window exists, decides how EndDialog closes it.
 */
#include "platform/framework/dialog/dialog.h"

#include "platform/framework/app/win_thread.h"
#include "platform/framework/module/extension_module.h"
#include "platform/framework/window/internal/thread_state.h"
#include "platform/framework/window/message_map.h"
#include "platform/resources/resources.h"

LRESULT CALLBACK AfxCbtFilterHook(int nCode, WPARAM wParam, LPARAM lParam);

namespace {

// Everything the dialog does goes through its object's message map; the dialog manager's
// procedure only answers that it handled nothing.
INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Attaches pDialog to the next window made on this thread (the dialog itself, made before its
// controls) for as long as the object lives in scope.
class DialogCreationHook {
 public:
  // The outer value is saved before being replaced because dialogs nest: DoModal keeps its hook
  // until the dialog ends, and another may open meanwhile.
  explicit DialogCreationHook(CDialog* pDialog) : m_pWndInitOuter(px::ThreadState().pWndInit) {
    px::ThreadState().pWndInit = pDialog;
    m_hHook = ::SetWindowsHookEx(WH_CBT, &AfxCbtFilterHook, nullptr, ::GetCurrentThreadId());
  }
  ~DialogCreationHook() {
    if (m_hHook) ::UnhookWindowsHookEx(m_hHook);
    px::ThreadState().pWndInit = m_pWndInitOuter;
  }
  // A copy would unhook the same handle twice.
  DialogCreationHook(const DialogCreationHook&) = delete;
  DialogCreationHook& operator=(const DialogCreationHook&) = delete;

 private:
  CWnd* m_pWndInitOuter;
  HHOOK m_hHook;
};

}  // namespace

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
  ON_COMMAND(IDOK, &CDialog::OnOK)
  ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_pParentWnd(pParentWnd) {}

// Only the pointer is kept, so the name must stay valid until the dialog is created.
CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {}

const void* CDialog::FindTemplate(LPCTSTR lpszTemplateName, HINSTANCE* phInstance, DWORD* pcbTemplate) const {
  // An id of 0 also arrives as null here. The outputs are written only once the resource is found.
  if (!lpszTemplateName) return nullptr;
  HINSTANCE hInstance = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
  HRSRC hResource = ::FindResource(hInstance, lpszTemplateName, RT_DIALOG);
  if (!hResource) return nullptr;
  HGLOBAL hData = ::LoadResource(hInstance, hResource);
  *phInstance = hInstance;
  *pcbTemplate = ::SizeofResource(hInstance, hResource);
  return hData ? ::LockResource(hData) : nullptr;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd); }

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
  if (m_hWnd) return FALSE;
  m_lpszTemplateName = lpszTemplateName;
  m_pParentWnd = pParentWnd;
  HINSTANCE hInstance = nullptr;
  DWORD cbTemplate = 0;
  const void* pTemplate = FindTemplate(lpszTemplateName, &hInstance, &cbTemplate);
  if (!pTemplate) return FALSE;
  m_bModal = FALSE;
  HWND hWnd = nullptr;
  {
    DialogCreationHook hook(this);
    hWnd = ::PxCreateDialogFromTemplate(hInstance, pTemplate, cbTemplate, AfxHwndOf(pParentWnd), &AfxDlgProc, 0);
  }
  return hWnd != nullptr;
}

INT_PTR CDialog::DoModal() {
  HINSTANCE hInstance = nullptr;
  DWORD cbTemplate = 0;
  const void* pTemplate = FindTemplate(m_lpszTemplateName, &hInstance, &cbTemplate);
  if (!pTemplate || m_hWnd) return -1;
  CWnd* pOwner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
  // Set before the call because OnInitDialog runs inside it and may already call EndDialog.
  m_bModal = TRUE;
  INT_PTR nResult = -1;
  {
    DialogCreationHook hook(this);
    nResult = ::DialogBoxIndirectParam(hInstance, static_cast<LPCDLGTEMPLATE>(pTemplate), AfxHwndOf(pOwner),
                                       &AfxDlgProc, 0);
  }
  m_bModal = FALSE;
  return nResult;
}

void CDialog::EndDialog(int nResult) {
  if (!m_hWnd) return;
  // For a modal dialog nResult becomes DoModal's return value. A modeless one is only hidden:
  // nResult is unused, and Create returns FALSE while m_hWnd stays set.
  if (m_bModal)
    ::EndDialog(m_hWnd, nResult);
  else
    ::ShowWindow(m_hWnd, SW_HIDE);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // Members are filled before the dialog ends, so DoModal's caller can read them.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
  // Lives on the stack, so DoDataExchange must not keep the pointer.
  CDataExchange dx(this, bSaveAndValidate);
  DoDataExchange(&dx);
  return TRUE;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (!m_hWnd || !pMsg || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
  // TRUE means the key was already processed and must not be dispatched again.
  return ::IsDialogMessage(m_hWnd, pMsg);
}
