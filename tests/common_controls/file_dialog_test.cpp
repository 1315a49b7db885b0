// The file dialogs over a scratch folder tree: the directory chooser's template driven through
// the folder list to OK, buffers too small, default extensions, prompts and bad calls.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <string>

#include "../dialogs/dialog_fixture.h"
#include "file_dialog_resources.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/services/registered_messages.h"

namespace {

// Gives each test a fresh tree: the folder alpha with beta inside it, and three files beside
// alpha. The dialogs are modal, so a test first queues its steps in an IdleScript and then makes
// the call; the steps reach the dialog through s_hDialog, which a hook sets on WM_INITDIALOG. That
// handle and the counter are static because a hook is a plain function pointer without a context
// argument.
class FileDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    char pattern[] = "/tmp/pxfiledlgXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    char real[PATH_MAX];
    // Resolves symbolic links, since the tests compare m_root with what getcwd reports, and getcwd
    // gives the resolved path.
    ASSERT_NE(realpath(pattern, real), nullptr);
    m_root = real;
    mkdir((m_root + "/alpha").c_str(), 0755);
    mkdir((m_root + "/alpha/beta").c_str(), 0755);
    std::ofstream(m_root + "/notes.txt") << "x";
    std::ofstream(m_root + "/movie.flm") << "x";
    std::ofstream(m_root + "/image.bmp") << "x";
    // Statics outlive a test, so the handle of the previous test's dialog is dropped here.
    s_hDialog = nullptr;
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    m_cwd = cwd;
  }
  void TearDown() override {
    // OK without OFN_NOCHANGEDIR moves the process into the chosen folder.
    EXPECT_EQ(chdir(m_cwd.c_str()), 0);
    // Comes after the chdir, so the process is no longer inside the tree it removes.
    std::string command = "rm -rf '" + m_root + "'";
    EXPECT_EQ(system(command.c_str()), 0);
    DialogTest::TearDown();
  }
  // The result points into m_root and at the caller's buffer, so both must stay in place until the
  // dialog call returns. nMaxFile counts the terminator too.
  OPENFILENAMEA Ofn(char* pszFile, DWORD nMaxFile, DWORD flags) {
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = m_hwndOwner;
    ofn.lpstrFile = pszFile;
    ofn.nMaxFile = nMaxFile;
    ofn.lpstrInitialDir = m_root.c_str();
    ofn.Flags = flags;
    return ofn;
  }
  // The directory chooser's use: its template, and a hook that hides the file parts and
  // writes "DIR" as the file name.
  OPENFILENAMEA Chooser(char* pszFile, DWORD nMaxFile) {
    OPENFILENAMEA ofn = Ofn(pszFile, nMaxFile, OFN_ENABLETEMPLATE | OFN_ENABLEHOOK | OFN_LONGNAMES | OFN_HIDEREADONLY);
    ofn.lpTemplateName = MAKEINTRESOURCEA(IDD_DIRECTORY_CHOOSER);
    ofn.lpfnHook = ChooserHook;
    return ofn;
  }
  static UINT_PTR CALLBACK ChooserHook(HWND hDlg, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) {
      s_hDialog = hDlg;
      ShowWindow(GetDlgItem(hDlg, lst1), SW_HIDE);
      ShowWindow(GetDlgItem(hDlg, edt1), SW_HIDE);
      // The user picks only a folder, but OK needs a file name; this one ends up as the last
      // component of the returned path.
      SetDlgItemTextA(hDlg, edt1, "DIR");
      return TRUE;
    }
    // The message number is assigned at run time, so it cannot be a constant to switch on. The
    // FALSE below accepts the choice; a nonzero result would keep the dialog open. SetUp does not
    // reset the counter, so a test that checks it sets it to 0 first.
    if (message == RegisterWindowMessageA(FILEOKSTRING)) ++s_fileOkCount;
    return FALSE;
  }
  // Queues a double click on a folder of the folder list, by its label.
  static void QueueFolderDoubleClick(const char* pszLabel) {
    HWND hwndFolders = GetDlgItem(s_hDialog, lst2);
    // Starting at -1 searches from the first entry, and the exact match keeps "/" from finding a
    // longer label that begins with it.
    LRESULT index = SendMessage(hwndFolders, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(pszLabel));
    // A missing label gives LB_ERR (-1). The assertion then leaves only this helper, not the test,
    // and no click is queued.
    ASSERT_GE(index, 0) << pszLabel;
    // Scrolls the entry into view; the rectangle of an entry further down would lie outside the
    // list, and the clicks would miss it.
    SendMessage(hwndFolders, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    RECT rc;
    SendMessage(hwndFolders, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rc));
    POINT pt = {rc.left + 30, (rc.top + rc.bottom) / 2};
    // Item rectangles are in client coordinates, while QueueClick takes screen ones.
    ClientToScreen(hwndFolders, &pt);
    // Two clicks at the same point, which the dialog's own loop sees as a double click.
    QueueClick(pt.x, pt.y);
    QueueClick(pt.x, pt.y);
  }
  static void QueueButtonClick(int id) {
    RECT rc;
    // Already in screen coordinates, so unlike the list entry it needs no conversion.
    GetWindowRect(GetDlgItem(s_hDialog, id), &rc);
    QueueClick((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  }
  static std::string DialogText(int id) {
    char text[PATH_MAX] = {};
    GetDlgItemTextA(s_hDialog, id, text, sizeof text);
    return text;
  }

  std::string m_root;
  std::string m_cwd;
  static inline HWND s_hDialog = nullptr;
  static inline int s_fileOkCount = 0;
};

TEST_F(FileDialogTest, DirectoryChooserWalksTheFolderListToOk) {
  char file[PATH_MAX] = {};
  OPENFILENAMEA ofn = Chooser(file, sizeof file);
  std::string folderShown, folderAfterFirst;
  s_fileOkCount = 0;
  IdleScript script;
  // A step only queues input and returns; the dialog handles that input before it is idle again.
  // So each step reads the folder that the step before it opened.
  script.Then([&] {
          folderShown = DialogText(stc1);
          QueueFolderDoubleClick("alpha");
        })
      .Then([&] {
        folderAfterFirst = DialogText(stc1);
        QueueFolderDoubleClick("beta");
      })
      .Then([] { QueueButtonClick(IDOK); });
  ASSERT_TRUE(GetOpenFileNameA(&ofn)) << CommDlgExtendedError();
  EXPECT_EQ(folderShown, m_root);
  EXPECT_EQ(folderAfterFirst, m_root + "/alpha");
  EXPECT_STREQ(file, (m_root + "/alpha/beta/DIR").c_str());
  // "/alpha/beta/" has 12 characters, so the file name starts that far behind the root.
  EXPECT_EQ(ofn.nFileOffset, m_root.size() + 12);
  EXPECT_EQ(s_fileOkCount, 1);
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(std::string(cwd), m_root + "/alpha/beta");
}

TEST_F(FileDialogTest, ChooserInTheRootAndUpThroughThePathComponents) {
  char file[PATH_MAX] = {};
  OPENFILENAMEA ofn = Chooser(file, sizeof file);
  // A named string, because the structure keeps only the pointer and the dialog reads it during
  // the call.
  std::string initial = m_root + "/alpha";
  ofn.lpstrInitialDir = initial.c_str();
  IdleScript script;
  script.Then([] { QueueFolderDoubleClick("/"); }).Then([] { QueueButtonClick(IDOK); });
  ASSERT_TRUE(GetOpenFileNameA(&ofn));
  // The root already ends in a slash, so joining the name must not add a second one.
  EXPECT_STREQ(file, "/DIR");
}

TEST_F(FileDialogTest, PathThatDoesNotFitFailsWithoutWritingPastTheBuffer) {
  char file[16];
  // The dialog is told of 10 bytes out of 16; the filler shows whether it wrote beyond them.
  std::memset(file, 'x', sizeof file);
  file[0] = '\0';
  OPENFILENAMEA ofn = Chooser(file, 10);
  IdleScript script;
  script.Then([] { QueueButtonClick(IDOK); });
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
  // When the path does not fit, the first two bytes of the buffer hold the size needed. They are
  // copied out because a char array need not be aligned for a WORD.
  WORD needed;
  std::memcpy(&needed, file, sizeof needed);
  // A root of 20 characters, for example, needs 20 + 4 + 1 = 25 bytes, far more than the 10
  // offered.
  EXPECT_EQ(needed, m_root.size() + 5);  // "/DIR" and the terminator
  EXPECT_EQ(file[2], '\0');
  for (size_t i = 10; i < sizeof file; ++i) EXPECT_EQ(file[i], 'x') << i;
}

TEST_F(FileDialogTest, SaveAddsTheDefaultExtensionOnceAndAsksBeforeReplacing) {
  char file[PATH_MAX] = "movie";
  OPENFILENAMEA ofn = Ofn(file, sizeof file, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR);
  // Given with its dot, so the result also shows that the dot is not doubled.
  ofn.lpstrDefExt = ".flm";
  // Pairs of label and pattern; the literal's own terminator supplies the second zero that ends
  // the list.
  ofn.lpstrFilter = "Films\0*.flm\0All files\0*.*\0";
  char title[32] = {};
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = sizeof title;
  PxTestClearMessageBoxes();
  // The answers are used in this order: the first OK meets "No", the second "Yes". The prompt
  // appears because SetUp has already made movie.flm.
  PxTestAnswerNextMessageBox(IDNO);
  PxTestAnswerNextMessageBox(IDYES);
  IdleScript script;
  // This call has no hook to set s_hDialog, so the active window stands for the dialog. The
  // command is posted because sending it would run the whole OK handling, prompt included, inside
  // the step.
  script.Then([] { PostMessage(GetActiveWindow(), WM_COMMAND, IDOK, 0); })   // "No": stays open
      .Then([] { PostMessage(GetActiveWindow(), WM_COMMAND, IDOK, 0); });  // "Yes"
  ASSERT_TRUE(GetSaveFileNameA(&ofn));
  EXPECT_STREQ(file, (m_root + "/movie.flm").c_str());
  EXPECT_STREQ(title, "movie.flm");
  // "/movie." has 7 characters, so the extension starts right after them.
  EXPECT_EQ(ofn.nFileExtension, m_root.size() + 7);
  EXPECT_EQ(ofn.nFilterIndex, 1u);
  EXPECT_EQ(ofn.Flags & OFN_EXTENSIONDIFFERENT, 0u);
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(std::string(cwd), m_cwd);  // OFN_NOCHANGEDIR
  ASSERT_EQ(PxTestMessageBoxCount(), 2);
  PxMessageBoxRecord record;
  PxTestGetMessageBox(0, &record);
  EXPECT_NE(std::strstr(record.pszText, "movie.flm already exists."), nullptr);
}

TEST_F(FileDialogTest, OpenRefiltersOnPatternsAndRefusesMissingFiles) {
  char file[PATH_MAX] = {};
  OPENFILENAMEA ofn = Ofn(file, sizeof file, OFN_FILEMUSTEXIST | OFN_ENABLEHOOK);
  // Captures nothing, so that it converts to a hook pointer; s_hDialog is static and needs no
  // capture.
  ofn.lpfnHook = [](HWND hDlg, UINT message, WPARAM, LPARAM) -> UINT_PTR {
    if (message == WM_INITDIALOG) s_hDialog = hDlg;
    return FALSE;
  };
  LRESULT filesAll = -1, filesText = -1;
  PxTestClearMessageBoxes();
  PxTestAnswerNextMessageBox(IDOK);
  IdleScript script;
  script.Then([&] {
          filesAll = SendDlgItemMessageA(s_hDialog, lst1, LB_GETCOUNT, 0, 0);
          // A name with wildcards does not close the dialog but becomes the new filter, which only
          // notes.txt passes.
          SetDlgItemTextA(s_hDialog, edt1, "*.txt");
          PostMessage(s_hDialog, WM_COMMAND, IDOK, 0);
        })
      .Then([&] {
        filesText = SendDlgItemMessageA(s_hDialog, lst1, LB_GETCOUNT, 0, 0);
        SetDlgItemTextA(s_hDialog, edt1, "missing.txt");
        PostMessage(s_hDialog, WM_COMMAND, IDOK, 0);
      })
      .Then([] {
        SetDlgItemTextA(s_hDialog, edt1, "alpha");  // a folder: entered, not returned
        PostMessage(s_hDialog, WM_COMMAND, IDOK, 0);
      })
      .Then([] {
        EXPECT_EQ(DialogText(stc1).substr(DialogText(stc1).size() - 6), "/alpha");
        SetDlgItemTextA(s_hDialog, edt1, "../notes.txt");
        PostMessage(s_hDialog, WM_COMMAND, IDOK, 0);
      });
  ASSERT_TRUE(GetOpenFileNameA(&ofn));
  // The list holds only the three files; alpha belongs to the folder list.
  EXPECT_EQ(filesAll, 3);
  EXPECT_EQ(filesText, 1);
  EXPECT_EQ(PxTestMessageBoxCount(), 1);  // "File not found", and the dialog stayed
  // The typed name is joined to the open folder as it stands, so the ".." remains in the result.
  EXPECT_STREQ(file, (m_root + "/alpha/../notes.txt").c_str());
}

TEST_F(FileDialogTest, BadCallsFailWithTheirReason) {
  char file[64] = {};
  OPENFILENAMEA ofn = Ofn(file, sizeof file, 0);
  // One way to break a valid call, and the error it must leave behind.
  struct Case {
    const char* what;
    std::function<void(OPENFILENAMEA&)> spoil;
    DWORD error;
  };
  const Case cases[] = {
      {"size", [](OPENFILENAMEA& o) { o.lStructSize = 12; }, CDERR_STRUCTSIZE},
      {"no buffer", [](OPENFILENAMEA& o) { o.lpstrFile = nullptr; }, CDERR_INITIALIZATION},
      {"hook without procedure", [](OPENFILENAMEA& o) { o.Flags |= OFN_ENABLEHOOK; }, CDERR_NOHOOK},
      {"missing template",
       [](OPENFILENAMEA& o) {
         o.Flags |= OFN_ENABLETEMPLATE;
         o.lpTemplateName = MAKEINTRESOURCEA(4242);
       },
       CDERR_FINDRESFAILURE},
  };
  for (const Case& c : cases) {
    // Each case spoils its own copy, so the damage does not carry over to the next one or to the
    // Cancel call below.
    OPENFILENAMEA spoiled = ofn;
    c.spoil(spoiled);
    EXPECT_FALSE(GetOpenFileNameA(&spoiled)) << c.what;
    EXPECT_EQ(CommDlgExtendedError(), c.error) << c.what;
  }
  EXPECT_FALSE(GetOpenFileNameA(nullptr));
  // Cancel is a failure without a reason.
  IdleScript script;
  script.Then([] { PostMessage(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  // Zero also shows that the reason of an earlier failure does not linger after a cancelled call.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(FileDialogTest, DefaultLookScreenshot) {
  char file[PATH_MAX] = {};
  OPENFILENAMEA ofn = Ofn(file, sizeof file, OFN_ENABLEHOOK);
  ofn.lpstrFilter = "Bitmaps (*.bmp)\0*.bmp\0All files\0*.*\0";
  // Filter numbers start at 1, so 2 is "All files" and the picture shows all three files, not just
  // image.bmp.
  ofn.nFilterIndex = 2;
  ofn.lpfnHook = [](HWND hDlg, UINT message, WPARAM, LPARAM) -> UINT_PTR {
    if (message == WM_INITDIALOG) s_hDialog = hDlg;
    return FALSE;
  };
  IdleScript script;
  // Finishes any pending painting in a step of its own, before the next one saves the picture.
  script.Then([] { UpdateWindow(s_hDialog); }).Then([] {
    EXPECT_TRUE(IsWindowVisible(s_hDialog));
    EXPECT_TRUE(PxTestSaveWindowPng(s_hDialog, "file_dialog.png"));
    // Ends the modal loop once the picture is taken; the call therefore returns FALSE.
    PostMessage(s_hDialog, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
}

}  // namespace
