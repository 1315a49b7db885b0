/*
 * Runs the system's open and save dialogs from one OPENFILENAME, m_ofn. The constructor points it
 * at the object's own buffers and at HookProc; DoModal adds the owner, shows the dialog with this
 * object attached to its window, and turns the outcome into IDOK or IDCANCEL. Meanwhile HookProc
 * passes initialisation, the OK check and selection changes to virtual methods. The name getters
 * read m_ofn.lpstrFile afterwards.
 */
#include "platform/framework/dialogs/file_dialog.h"

#include <cstring>

#include "platform/dialogs/file_dialog_paths.h"
#include "platform/framework/resource_handle.h"
#include "platform/framework/window/internal/window_create_hook.h"
#include "platform/services/registered_messages.h"

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog) {
  m_ofn.lStructSize = sizeof m_ofn;
  // From here on m_ofn holds plain pointers into this object, which must stay at its address while
  // they are used.
  m_ofn.lpstrFile = m_szFileName;
  m_ofn.nMaxFile = sizeof m_szFileName;
  m_ofn.lpstrFileTitle = m_szFileTitle;
  m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
  m_ofn.Flags = dwFlags | OFN_ENABLEHOOK | OFN_EXPLORER;
  m_ofn.lpfnHook = &CFileDialog::HookProc;
  m_ofn.hInstance = AfxGetResourceHandle();
  if (lpszDefExt && *lpszDefExt) {
    m_strDefExt = lpszDefExt;
    m_ofn.lpstrDefExt = m_strDefExt;
  }
  if (lpszFileName) {
    // At most MAX_PATH - 1 bytes are copied, which leaves room for the terminator.
    size_t n = strnlen(lpszFileName, sizeof m_szFileName - 1);
    std::memcpy(m_szFileName, lpszFileName, n);
    m_szFileName[n] = '\0';
  }
  if (lpszFilter && *lpszFilter) {
    // "a|b||" becomes "a\0b\0\0": the platform's list of pairs, ended by an extra zero.
    m_strFilter = lpszFilter;
    for (char& ch : m_strFilter)
      if (ch == '|') ch = '\0';
    m_strFilter.push_back('\0');
    // Taken after the last change to the string, which could move its buffer. A filter without
    // closing bars works too: "a|b" becomes "a\0b\0", and c_str() supplies the second zero.
    m_ofn.lpstrFilter = m_strFilter.c_str();
  }
}

INT_PTR CFileDialog::DoModal() {
  if (m_hWnd) return IDCANCEL;
  m_ofn.hwndOwner = AfxHwndOf(GetSafeOwner(m_pParentWnd));
  HWND hWndFocusBefore = ::GetFocus();
  BOOL bResult;
  {
    // The object subclasses the dialog window before its first message.
    px::WindowCreateHook hook(this);
    bResult = m_bOpenFileDialog ? ::GetOpenFileName(&m_ofn) : ::GetSaveFileName(&m_ofn);
  }
  // The platform destroyed the window; an object still attached to it lets go here.
  if (m_hWnd && !::IsWindow(m_hWnd)) {
    Detach();
    m_pfnSuper = nullptr;
  }
  if (hWndFocusBefore && ::IsWindow(hWndFocusBefore) && ::IsWindowEnabled(hWndFocusBefore)) ::SetFocus(hWndFocusBefore);
  return bResult ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const {
  // A caller's own buffer may be full up to nMaxFile without a terminator.
  if (!m_ofn.lpstrFile) return CString();
  return CString(m_ofn.lpstrFile, static_cast<int>(strnlen(m_ofn.lpstrFile, m_ofn.nMaxFile)));
}

CString CFileDialog::GetFileName() const {
  std::string path = static_cast<const char*>(GetPathName());
  // The CString is built from this pointer before path is destroyed.
  return path.c_str() + px::dialogs::NameOffset(path);
}

CString CFileDialog::GetFileExt() const {
  std::string path = static_cast<const char*>(GetPathName());
  return path.c_str() + px::dialogs::ExtensionOffset(path);
}

CString CFileDialog::GetFileTitle() const {
  std::string path = static_cast<const char*>(GetPathName());
  size_t nameOffset = px::dialogs::NameOffset(path), extOffset = px::dialogs::ExtensionOffset(path);
  // The extension's period goes with the extension.
  size_t end = extOffset < path.size() ? extOffset - 1 : path.size();
  // For example, name offset 8 and extension offset 15 in a path of 18 characters put end at 14,
  // and the title is the 6 characters from 8 to 13.
  return path.substr(nameOffset, end - nameOffset).c_str();
}

BOOL CFileDialog::OnFileNameOK() { return FALSE; }

void CFileDialog::OnLBSelChangedNotify(UINT, UINT, UINT) {}

UINT_PTR CALLBACK CFileDialog::HookProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  // Every other message reached the object's map through the subclassed window already.
  auto* pDlg = dynamic_cast<CFileDialog*>(CWnd::FromHandlePermanent(hDlg));
  if (!pDlg) return 0;
  if (message == WM_INITDIALOG) return static_cast<UINT_PTR>(pDlg->OnInitDialog());
  // Registering the same string gives the same number throughout the session, so these match what
  // the dialog sends; being static, each is looked up once.
  static const UINT s_msgFileOk = ::RegisterWindowMessageA(FILEOKSTRING);
  static const UINT s_msgSelChange = ::RegisterWindowMessageA(LBSELCHSTRING);
  if (message == s_msgFileOk) return static_cast<UINT_PTR>(pDlg->OnFileNameOK());
  if (message == s_msgSelChange) {
    pDlg->OnLBSelChangedNotify(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    return 0;
  }
  return 0;
}
