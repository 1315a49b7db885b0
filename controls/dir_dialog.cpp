#include "controls/dir_dialog.h"

#include <cstring>

#include "controls/resources/controls_resources.h"
#include "platform/resources/module.h"

namespace {

constexpr int kFileListId = 1120;
constexpr int kFileNameEditId = 1152;
// The name put into the hidden edit: OK composes folder + "/" + it.
constexpr char kPlaceholderName[] = "DIR";
constexpr int kPlaceholderSuffix = 4;  // "/DIR"

}  // namespace

BEGIN_MESSAGE_MAP(CDirDialog, CFileDialog)
  ON_COMMAND(IDOK, &CDirDialog::OnOk)
END_MESSAGE_MAP()

CDirDialog::CDirDialog(CUString& strPath, DWORD dwFlags, CWnd* pParentWnd)
    : CFileDialog(TRUE, nullptr, nullptr, dwFlags, nullptr, pParentWnd), m_pPath(&strPath) {
  m_ofn.Flags |= OFN_ENABLETEMPLATE | OFN_LONGNAMES;
  // Looked up by the library's file name: a host that loaded it under another name gets no
  // template, and the dialog reports cancel.
  m_ofn.hInstance = GetModuleHandleA("Pellix.DLL");
  m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD_DIR_CHOOSER);
  m_ofn.Flags &= ~static_cast<DWORD>(OFN_EXPLORER);
}

BOOL CDirDialog::OnInitDialog() {
  CFileDialog::OnInitDialog();
  SetWindowText("Choose a Path...");
  if (CWnd* pFiles = GetDlgItem(kFileListId)) pFiles->ShowWindow(SW_HIDE);
  if (CWnd* pName = GetDlgItem(kFileNameEditId)) {
    pName->ShowWindow(SW_HIDE);
    pName->SetWindowText(kPlaceholderName);
  }
  return TRUE;
}

void CDirDialog::OnOk() {
  // The platform composes the full name and closes the dialog inside the default processing.
  CCommonDialog::OnOK();
  int nLength = static_cast<int>(strnlen(m_ofn.lpstrFile, m_ofn.nMaxFile));
  CUString strPath(m_ofn.lpstrFile, nLength);
  if (nLength >= kPlaceholderSuffix) {
    strPath = strPath.Left(nLength - kPlaceholderSuffix);
    // In the root there is nothing before "/DIR": the root itself was chosen.
    if (strPath.IsEmpty() && m_ofn.lpstrFile[0] == '/') strPath = "/";
  }
  *m_pPath = strPath;
}

BOOL CDirDialog::OnFileNameOK() { return FALSE; }

void CDirDialog::DoDataExchange(CDataExchange*) {}
