// The input dialog and the directory chooser driven by injected input, on the library's own
// templates found through its module.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "controls/dir_dialog.h"
#include "controls/input_dialog.h"
#include "controls/resources/controls_resources.h"
#include "platform/resources/module.h"
#include "tests/common/temp_folder.h"
#include "tests/controls_lib/controls_lib_fixture.h"

namespace {

using StockDialogsTest = ControlsLibTest;

// Caption, question and pre-filled text are copied out while the dialog is up, as its window is
// gone once DoModal returns. The click on OK is a step of its own, so that the typed text is
// handled before it.
TEST_F(StockDialogsTest, InputDialogShowsTheQuestionAndTheCallersTextAndReturnsTheTypedAnswer) {
  CUString answer = "old name";
  std::string title = "Rename";
  std::string caption, question, prefilled;
  IdleScript script;
  script.Then([&] {
          HWND hDlg = ::GetActiveWindow();
          caption = WindowText(hDlg);
          question = ItemText(hDlg, IDC_INPUT_QUESTION);
          prefilled = ItemText(hDlg, IDC_INPUT_ANSWER);
          EXPECT_TRUE(PxTestSaveWindowPng(hDlg, ScreenshotPath("input_dialog.png").c_str()));
          // The pre-filled answer is selected: typing replaces it.
          PxTestType("new name");
        })
      .Then([] { QueueItemClick(::GetActiveWindow(), IDOK); });
  CInputDialog dialog(answer, "Name of the new film:", title.c_str());
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(caption, "Rename");
  EXPECT_EQ(question, "Name of the new film:");
  EXPECT_EQ(prefilled, "old name");
  EXPECT_STREQ(answer, "new name");
}

TEST_F(StockDialogsTest, InputDialogCancelLeavesTheCallersTextAlone) {
  for (bool bByKey : {false, true}) {
    CUString answer = "kept";
    IdleScript script;
    // Typing first makes the edit box differ from the caller's string, so a dialog that wrote back
    // on cancel would be noticed.
    script.Then([] { PxTestType("typed"); }).Then([bByKey] {
      if (bByKey)
        QueueKey(VK_ESCAPE);
      else
        QueueItemClick(::GetActiveWindow(), IDCANCEL);
    });
    CInputDialog dialog(answer, "Question?", "Title");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << bByKey;
    EXPECT_STREQ(answer, "kept") << bByKey;
  }
}

// Gives each test a temporary folder holding one folder, photos, to choose, and remembers the
// current directory, which the chooser changes.
class DirDialogTest : public ControlsLibTest {
 protected:
  void SetUp() override {
    ControlsLibTest::SetUp();
    char real[PATH_MAX];
    // Links in the temporary path are resolved, because the chosen path is compared as text with
    // one built from this root.
    ASSERT_NE(realpath(m_folder.Path().c_str(), real), nullptr);
    m_root = real;
    ASSERT_EQ(mkdir((m_root + "/photos").c_str(), 0755), 0);
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    m_cwd = cwd;
  }
  void TearDown() override {
    // OK moves the process into the chosen folder.
    EXPECT_EQ(chdir(m_cwd.c_str()), 0);
    ControlsLibTest::TearDown();
  }
  static void QueueFolderDoubleClick(const char* pszLabel) {
    HWND hwndFolders = ::GetDlgItem(::GetActiveWindow(), lst2);
    // Searches from the top, by -1, for the whole label. A label that is not there gives a
    // negative index and no click is queued.
    LRESULT index = ::SendMessage(hwndFolders, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(pszLabel));
    ASSERT_GE(index, 0) << pszLabel;
    ::SendMessage(hwndFolders, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    // The row was scrolled to the top so that its rectangle lies within the visible list and the
    // clicks hit it.
    RECT rc;
    ::SendMessage(hwndFolders, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rc));
    POINT pt = {rc.left + 30, (rc.top + rc.bottom) / 2};
    ::ClientToScreen(hwndFolders, &pt);
    QueueClick(pt.x, pt.y);
    QueueClick(pt.x, pt.y);
  }

  test_support::TempFolder m_folder{"dirdlg"};
  std::string m_root;
  std::string m_cwd;
};

TEST_F(DirDialogTest, ChoosingAFolderGivesItsPathWithoutFileName) {
  CUString path = "unchanged";
  std::string caption;
  // Started as true, so that the false expected below must come from the script.
  bool bFileListVisible = true, bNameVisible = true;
  std::string name;
  IdleScript script;
  script.Then([&] {
          HWND hDlg = ::GetActiveWindow();
          caption = WindowText(hDlg);
          bFileListVisible = ::IsWindowVisible(::GetDlgItem(hDlg, lst1));
          bNameVisible = ::IsWindowVisible(::GetDlgItem(hDlg, edt1));
          // The hidden name box holds "DIR"; the path that comes back ends at the folder, without
          // that name.
          name = ItemText(hDlg, edt1);
          QueueFolderDoubleClick("photos");
        })
      .Then([] {
        EXPECT_TRUE(PxTestSaveWindowPng(::GetActiveWindow(), ScreenshotPath("dir_dialog.png").c_str()));
        QueueItemClick(::GetActiveWindow(), IDOK);
      });
  CDirDialog dialog(path, OFN_HIDEREADONLY);
  // The pointer has to stay valid until DoModal returns; m_root belongs to the fixture and
  // outlives the dialog.
  dialog.m_ofn.lpstrInitialDir = m_root.c_str();
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(caption, "Choose a Path...");
  EXPECT_FALSE(bFileListVisible);
  EXPECT_FALSE(bNameVisible);
  EXPECT_EQ(name, "DIR");
  EXPECT_STREQ(path, (m_root + "/photos").c_str());
}

TEST_F(DirDialogTest, TheRootFolderGivesTheRootAndCancelKeepsThePath) {
  CUString path;
  {
    IdleScript script;
    // A double click on "/" climbs from the test's folder to the top; the result is a single
    // slash.
    script.Then([] { QueueFolderDoubleClick("/"); }).Then([] { QueueItemClick(::GetActiveWindow(), IDOK); });
    CDirDialog dialog(path, OFN_HIDEREADONLY);
    dialog.m_ofn.lpstrInitialDir = m_root.c_str();
    EXPECT_EQ(dialog.DoModal(), IDOK);
  }
  EXPECT_STREQ(path, "/");
  path = "kept";
  IdleScript script;
  script.Then([] { QueueItemClick(::GetActiveWindow(), IDCANCEL); });
  CDirDialog dialog(path, OFN_HIDEREADONLY);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_STREQ(path, "kept");
}

// A host that loaded the library under a name of its own: the template is looked up by the
// library's file name, so the chooser cannot open and reports cancel.
TEST_F(DirDialogTest, LibraryUnderAnotherNameReportsCancel) {
  HMODULE hLibrary = GetModuleHandleA("Pellix.dll");
  ASSERT_NE(hLibrary, nullptr);
  ASSERT_TRUE(PxRenameModule(hLibrary, "Renamed.so"));
  EXPECT_EQ(GetModuleHandleA("Pellix.DLL"), nullptr);
  // Names are matched without regard to case, so the null above means that the old name is gone
  // and not merely spelled differently.
  EXPECT_EQ(GetModuleHandleA("renamed.so"), hLibrary);
  CUString path = "kept";
  bool bOpened = false;
  IdleScript script;
  script.Then([&] {
    bOpened = true;
    // If the dialog did open, this would close it, and the test would fail instead of waiting for
    // input.
    QueueItemClick(::GetActiveWindow(), IDCANCEL);
  });
  CDirDialog dialog(path, OFN_HIDEREADONLY);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_FINDRESFAILURE));
  EXPECT_FALSE(bOpened);
  EXPECT_STREQ(path, "kept");
  // The name belongs to the whole process and the library is looked up by it, so it has to be put
  // back before other tests run.
  ASSERT_TRUE(PxRenameModule(hLibrary, "Pellix.dll"));
  EXPECT_EQ(GetModuleHandleA("Pellix.DLL"), hLibrary);
}

}  // namespace
