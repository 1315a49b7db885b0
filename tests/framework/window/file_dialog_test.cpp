// CFileDialog: an old-style dialog on the program's own template with a derived class's map
// seeing OK first and the dialog's processing run inside its handler, the OK check's veto, a
// template that is missing, and the parts of the chosen name.
#include <stdlib.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bar_dialog_ids.h"
#include "idle_script.h"
#include "platform/controls/controls.h"
#include "platform/framework/afxwin.h"
#include "tests/common/session_fixture.h"

namespace {

using fwtest::ClickWindow;
using fwtest::IdleScript;

// Checks CFileDialog through a derived chooser that writes each stage it passes into one shared
// log, so a test can compare the whole order of events at once. The chooser prepares m_ofn in its
// constructor, adjusts the controls when the dialog starts, and on OK calls the base processing,
// which composes the name and asks OnFileNameOK before control returns to the handler. An
// IdleScript presses the buttons while DoModal blocks. The log outlives a single test, so the
// fixture empties it in SetUp.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

std::string TextOf(HWND hWnd) {
  char text[PATH_MAX] = {};
  ::GetWindowTextA(hWnd, text, sizeof text);
  return text;
}

// Chooses a folder: the file name is fixed to "DIR", and OK reads the composed name right
// after the dialog's own OK processing.
class CFolderChooser : public CFileDialog {
 public:
  explicit CFolderChooser(const std::string& folder, UINT nIDTemplate = IDD_FOLDER_CHOOSER)
      : CFileDialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY) {
    // Kept in a member because lpstrInitialDir stores just a pointer: the string must stay alive
    // and unchanged until DoModal has returned.
    m_strFolder = folder.c_str();
    m_ofn.lpstrInitialDir = m_strFolder;
    m_ofn.Flags |= OFN_ENABLETEMPLATE;
    // The base constructor sets OFN_EXPLORER. Without it the template replaces the whole dialog,
    // so edt1, lst1, stc1 and IDOK belong to m_hWnd itself and OK reaches this class's map.
    m_ofn.Flags &= ~static_cast<DWORD>(OFN_EXPLORER);
    m_ofn.lpTemplateName = MAKEINTRESOURCE(nIDTemplate);
  }

  // TRUE makes OnFileNameOK refuse the name, which leaves the dialog open.
  BOOL m_bRejectName = FALSE;

 protected:
  BOOL OnInitDialog() override {
    CFileDialog::OnInitDialog();
    // The dialog filled its controls before it asked the hook.
    Log().push_back("init:" + TextOf(::GetDlgItem(m_hWnd, edt1)) + ":" + TextOf(::GetDlgItem(m_hWnd, stc1)));
    // Dialog() finds the window by this exact title, so the two strings must change together.
    SetWindowText("Choose a Path...");
    ::ShowWindow(::GetDlgItem(m_hWnd, lst1), SW_HIDE);
    ::ShowWindow(::GetDlgItem(m_hWnd, edt1), SW_HIDE);
    ::SetDlgItemTextA(m_hWnd, edt1, "DIR");
    // TRUE leaves the initial focus to the dialog. The edit control hidden above still holds
    // "DIR", and OK reads its text from there.
    return TRUE;
  }
  // By now lpstrFile holds the full composed path, not the bare "DIR".
  BOOL OnFileNameOK() override {
    Log().push_back(std::string("check:") + m_ofn.lpstrFile);
    return m_bRejectName;
  }
  afx_msg void OnOk() {
    Log().push_back("ok");
    // Runs the check before it returns, so "check:" is logged between "ok" and "after:". It also
    // returns here when the name was refused, with the dialog still open.
    CCommonDialog::OnOK();
    Log().push_back(std::string("after:") + m_ofn.lpstrFile);
  }

 private:
  CString m_strFolder;

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFolderChooser, CFileDialog)
  ON_COMMAND(IDOK, &CFolderChooser::OnOk)
END_MESSAGE_MAP()

class FileDialogTest : public test_support::SessionTest {
 protected:
  FileDialogTest() : SessionTest(640, 480) {}
  void SetUp() override {
    SessionTest::SetUp();
    // A failed ASSERT in the base SetUp leaves that function alone, so this one has to stop by
    // itself.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PxRegisterStandardControls());
    Log().clear();
    // A writable array, since mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/pellix-cfiledialog-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    char real[PATH_MAX];
    // Resolves symbolic links, so that m_root can match the path the dialog reports letter for
    // letter.
    ASSERT_NE(realpath(pattern, real), nullptr);
    m_root = real;
    std::filesystem::create_directory(m_root + "/films");
  }
  void TearDown() override {
    std::filesystem::remove_all(m_root);
    AfxDeleteTempObjects();
    SessionTest::TearDown();
  }
  static HWND Dialog() { return ::FindWindowA("#32770", "Choose a Path..."); }
  // The ASSERT returns from Click, not from the step that called it.
  static void Click(int nID) {
    ASSERT_NE(Dialog(), nullptr);
    ClickWindow(::GetDlgItem(Dialog(), nID));
  }

  std::string m_root;
};

TEST_F(FileDialogTest, DerivedMapSeesOkAndTheNameIsComposedInsideItsHandler) {
  CFolderChooser dlg(m_root);
  bool bFileListHidden = false;
  {
    IdleScript script({[&] {
                         ASSERT_NE(Dialog(), nullptr);
                         bFileListHidden = !::IsWindowVisible(::GetDlgItem(Dialog(), lst1));
                         // Optional picture, taken before the click because OK closes the window.
                         if (const char* pszShots = std::getenv("PELLIX_SCREENSHOT_DIR"))
                           PxTestSaveWindowPng(Dialog(), (std::string(pszShots) + "/folder_chooser.png").c_str());
                         Click(IDOK);
                       },
                       [] {}});
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  const std::string composed = m_root + "/DIR";
  // The name field starts as "*" and the folder label as m_root; both are logged before
  // OnInitDialog writes "DIR". The composed name need not exist on disk.
  std::vector<std::string> expected = {"init:*:" + m_root, "ok", "check:" + composed, "after:" + composed};
  EXPECT_EQ(Log(), expected);
  EXPECT_TRUE(bFileListHidden);
  EXPECT_EQ(std::string(dlg.GetPathName()), composed);
  EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(FileDialogTest, OkCheckKeepsTheDialogOpenUntilCancel) {
  CFolderChooser dlg(m_root);
  dlg.m_bRejectName = TRUE;
  // Kept outside the steps, because the handle is needed again after the window is gone.
  HWND hWndDialog = nullptr;
  bool bOpenAfterOk = false;
  {
    IdleScript script({[&] {
                         hWndDialog = Dialog();
                         Click(IDOK);
                       },
                       [&] {
                         bOpenAfterOk = ::IsWindow(hWndDialog) && ::IsWindowVisible(hWndDialog);
                         Click(IDCANCEL);
                       },
                       [] {}});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  EXPECT_TRUE(bOpenAfterOk);
  // Cancel does not pass through OnOk, so it adds no entry.
  EXPECT_EQ(Log().size(), 4u);  // init, ok, check, after: once
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(hWndDialog), nullptr);
}

TEST_F(FileDialogTest, MissingTemplateReportsCancelWithoutAWindow) {
  // The next ID has no template. DoModal returns the same IDCANCEL as for a user's cancel, so
  // CommDlgExtendedError is what tells them apart, and the empty log shows that OnInitDialog did
  // not run.
  CFolderChooser dlg(m_root, IDD_FOLDER_CHOOSER + 1);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_FINDRESFAILURE));
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(FileDialogTest, ConstructorFillsTheRecord) {
  const std::string longName(400, 'n');
  CFileDialog dlg(FALSE, "flm", longName.c_str(), OFN_OVERWRITEPROMPT, "Films|*.flm|All|*.*||");
  EXPECT_EQ(dlg.m_ofn.Flags, static_cast<DWORD>(OFN_OVERWRITEPROMPT | OFN_ENABLEHOOK | OFN_EXPLORER));
  EXPECT_EQ(dlg.m_ofn.nMaxFile, static_cast<DWORD>(MAX_PATH));
  // The 400 characters are cut to MAX_PATH - 1, leaving room for the terminator.
  EXPECT_EQ(std::string(dlg.m_ofn.lpstrFile), std::string(MAX_PATH - 1, 'n'));
  EXPECT_STREQ(dlg.m_ofn.lpstrDefExt, "flm");
  // Each bar becomes a NUL. The literal's own terminator follows the written one, so sizeof also
  // covers the double NUL that ends the list.
  const char kPairs[] = "Films\0*.flm\0All\0*.*\0";
  EXPECT_EQ(std::memcmp(dlg.m_ofn.lpstrFilter, kPairs, sizeof kPairs), 0);
  CFileDialog plain(TRUE);
  EXPECT_EQ(plain.m_ofn.lpstrFilter, nullptr);
  EXPECT_EQ(plain.m_ofn.lpstrDefExt, nullptr);
  EXPECT_STREQ(plain.m_ofn.lpstrFile, "");
}

TEST_F(FileDialogTest, PartsOfTheChosenName) {
  struct Case {
    const char* pszPath;
    const char* pszName;
    const char* pszExt;
    const char* pszTitle;
  };
  // The extension starts after the last dot of the last path component: "archive.tar.gz" gives
  // "gz" and "archive.tar", while the dot in the folder "v1.2" does not count for "notes".
  const Case cases[] = {
      {"/data/films/movie.flm", "movie.flm", "flm", "movie"},
      {"/data/films/noext", "noext", "", "noext"},
      {"/data/v1.2/notes", "notes", "", "notes"},
      {"/data/archive.tar.gz", "archive.tar.gz", "gz", "archive.tar"},
      {"plain.txt", "plain.txt", "txt", "plain"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    // DoModal is not needed: the constructor copies the path into lpstrFile, and the parts are
    // taken from there.
    CFileDialog dlg(TRUE, nullptr, c.pszPath);
    SCOPED_TRACE(c.pszPath);
    EXPECT_STREQ(dlg.GetPathName(), c.pszPath);
    EXPECT_STREQ(dlg.GetFileName(), c.pszName);
    EXPECT_STREQ(dlg.GetFileExt(), c.pszExt);
    EXPECT_STREQ(dlg.GetFileTitle(), c.pszTitle);
  }
  // A caller's buffer filled to its end without a terminator is read up to its end only.
  CFileDialog dlg(TRUE);
  char full[4] = {'a', '.', 'b', 'c'};
  dlg.m_ofn.lpstrFile = full;
  // All 4 bytes are text, so this size is what stops the read.
  dlg.m_ofn.nMaxFile = sizeof full;
  EXPECT_STREQ(dlg.GetPathName(), "a.bc");
  EXPECT_STREQ(dlg.GetFileExt(), "bc");
}

}  // namespace
