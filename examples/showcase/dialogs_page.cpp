/*
 * Runs three stock dialogs from one page and passes on what they return. Each handler gives its
 * dialog a start value and changes the page or the view only when the dialog was confirmed. The
 * folder and the file name are kept in m_strFolder and m_strShotName, so OnSaveShot writes to the
 * folder chosen last and offers the name accepted last.
 */
#include "dialogs_page.h"

#include <cstdlib>

#include "app/message_helpers.h"
#include "controls/dir_dialog.h"
#include "controls/input_dialog.h"
#include "controls/select_dialog.h"
#include "platform/resources/png_writer.h"
#include "showcase_app.h"
#include "showcase_ids.h"
#include "showcase_view.h"

BEGIN_MESSAGE_MAP(CDialogsPage, CBasePage)
  ON_BN_CLICKED(IDC_CHOOSE_LANGUAGE, &CDialogsPage::OnChooseLanguage)
  ON_BN_CLICKED(IDC_CHOOSE_FOLDER, &CDialogsPage::OnChooseFolder)
  ON_BN_CLICKED(IDC_SAVE_SHOT, &CDialogsPage::OnSaveShot)
END_MESSAGE_MAP()

namespace {

// The folder screenshots go to at first: the tour's own folder, else the home folder.
std::string FirstFolder() {
  if (const char* pszData = theApp.DataFolder()) return pszData;
  // An empty HOME is treated like an unset one; both lead to /tmp.
  const char* pszHome = std::getenv("HOME");
  return pszHome && *pszHome ? pszHome : "/tmp";
}

}  // namespace

CDialogsPage::CDialogsPage(CShowcaseView* pView) : m_pView(pView), m_strFolder(FirstFolder()), m_strShotName(kShotName) {}

BOOL CDialogsPage::OnInitDialog() {
  CBasePage::OnInitDialog();
  ::SetDlgItemText(m_hWnd, IDC_SHOT_FOLDER, m_strFolder.c_str());
  return TRUE;
}

// The languages in the order of their string blocks.
void CDialogsPage::FillLanguages(CListBox* pListBox) {
  pListBox->AddString("English");
  pListBox->AddString("Deutsch");
}

void CDialogsPage::OnChooseLanguage() {
  CSelectDialog dialog(&FillLanguages, CShowcaseView::String(IDS_LANGUAGE_TITLE), 0, 1);
  const int nChosen = dialog.DoModal();
  // The row number selects the string block: row 0 gives 0 and row 1 gives IDS_LANGUAGE_OFFSET, so
  // FillLanguages must keep its order. A negative result means no choice was made.
  if (nChosen >= 0) m_pView->ChooseLanguage(static_cast<UINT>(nChosen) * IDS_LANGUAGE_OFFSET);
}

void CDialogsPage::OnChooseFolder() {
  // The dialog works on this copy, so m_strFolder keeps its value unless the choice is confirmed.
  CUString strPath = m_strFolder.c_str();
  CDirDialog dialog(strPath, OFN_HIDEREADONLY | OFN_NOCHANGEDIR, this);
  dialog.m_ofn.lpstrInitialDir = m_strFolder.c_str();
  if (dialog.DoModal() != IDOK) return;
  m_strFolder = static_cast<const char*>(strPath);
  ::SetDlgItemText(m_hWnd, IDC_SHOT_FOLDER, m_strFolder.c_str());
  CString strStatus;
  strStatus.Format(CShowcaseView::String(IDS_FOLDER_CHOSEN), m_strFolder.c_str());
  // The text goes through "%s" because a folder name may hold a percent sign, which must not be
  // read as a format.
  StatusMessage("%s", static_cast<const char*>(strStatus));
}

// The input dialog asks for the file's name (a name only: it stays in the chosen folder); the
// screen is saved once the windows under the dialog have painted again.
void CDialogsPage::OnSaveShot() {
  const CString strQuestion = CShowcaseView::String(IDS_SHOT_NAME_QUESTION);
  const CString strTitle = CShowcaseView::String(IDS_SHOT_TITLE);
  CUString strName = m_strShotName.c_str();
  CInputDialog dialog(strName, strQuestion, strTitle);
  if (dialog.DoModal() != IDOK) return;
  const std::string strTyped = static_cast<const char*>(strName);
  // A slash would lead out of the chosen folder or into one below it, and the two dot names are
  // folders themselves. So "a/b.png" is refused and "a.png" passes.
  if (strTyped.empty() || strTyped == "." || strTyped == ".." || strTyped.find('/') != std::string::npos) {
    Error("%s", CShowcaseView::String(IDS_BAD_SHOT_NAME));
    return;
  }
  m_strShotName = strTyped;
  MSG msg;
  while (::PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) ::DispatchMessage(&msg);
  // The root folder already is the separator: "/" and "a.png" give "/a.png", not "//a.png".
  const std::string strFile = (m_strFolder == "/" ? "" : m_strFolder) + "/" + m_strShotName;
  if (!PxSaveScreenPng(nullptr, strFile.c_str())) {
    Error("Cannot write %s.", strFile.c_str());
    return;
  }
  CString strStatus;
  strStatus.Format(CShowcaseView::String(IDS_SHOT_SAVED), m_strShotName.c_str());
  StatusMessage("%s", static_cast<const char*>(strStatus));
}
