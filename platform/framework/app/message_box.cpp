// Message boxes of the framework: AfxMessageBox, CWinApp::DoMessageBox and CWnd::MessageBox.
#include "platform/dialogs/message_box.h"
#include "platform/framework/app/win_app.h"

namespace {

UINT WithDefaultIcon(UINT nType) {
  if (nType & MB_ICONMASK) return nType;
  switch (nType & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL:
      return nType | MB_ICONEXCLAMATION;
    case MB_YESNO:
    case MB_YESNOCANCEL:
      return nType | MB_ICONQUESTION;
    default:
      return nType;
  }
}

// The box of the application when there is one, else a plain one.
int ShowAppMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDPrompt) {
  if (CWinApp* pApp = AfxGetApp()) return pApp->DoMessageBox(lpszText, nType, nIDPrompt);
  return ::MessageBoxA(nullptr, lpszText, nullptr, WithDefaultIcon(nType));
}

}  // namespace

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT) {
  CWnd* pOwner = CWnd::GetSafeOwner(nullptr);
  HWND hWndOwner = AfxHwndOf(pOwner);
  // The main window stays disabled while its pop-up's box runs (the box disables its owner).
  HWND hWndTop = hWndOwner ? ::GetAncestor(hWndOwner, GA_ROOTOWNER) : nullptr;
  bool bDisabledTop = hWndTop && hWndTop != hWndOwner && ::IsWindowEnabled(hWndTop);
  if (bDisabledTop) ::EnableWindow(hWndTop, FALSE);
  int nResult = ::MessageBoxA(hWndOwner, lpszPrompt, m_pszAppName, WithDefaultIcon(nType));
  if (bDisabledTop && ::IsWindow(hWndTop)) ::EnableWindow(hWndTop, TRUE);
  return nResult;
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) { return ShowAppMessageBox(lpszText, nType, 0); }

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT) {
  CString strPrompt;
  if (!strPrompt.LoadString(nIDPrompt)) return 0;
  return ShowAppMessageBox(strPrompt, nType, nIDPrompt);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
  if (!lpszCaption) {
    CWinApp* pApp = AfxGetApp();
    lpszCaption = pApp ? pApp->m_pszAppName : nullptr;
  }
  return ::MessageBoxA(m_hWnd, lpszText, lpszCaption, nType);
}
