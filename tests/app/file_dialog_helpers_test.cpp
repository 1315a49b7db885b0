// GetOpenSavePath driven through the platform's file dialog: OK, cancel, the open form's
// refusal of missing files, the default extension, filters and an initial name too long.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/file_dialog_helpers.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/dialogs/message_box.h"
#include "platform/windows/user.h"
#include "tests/common/idle_script.h"

namespace {

// Gives each test its own directory holding two files and makes it the working directory, so
// relative names typed into the dialog resolve there.
class FileDialogHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(PxTestBeginSession(640, 480, 32));
    PxTestClearMessageBoxes();
    // mkdtemp replaces the X characters in place, so this must be a writable array. The dot in the
    // directory name matters when saving "new": the full path contains a dot although the file
    // name has no extension.
    char pattern[] = "/tmp/pellix-open.save-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    char real[PATH_MAX];
    // Resolves symbolic links, so that m_root compares equal to the paths the dialog returns.
    ASSERT_NE(realpath(pattern, real), nullptr);
    m_root = real;
    std::ofstream(m_root + "/movie.flm") << "x";
    std::ofstream(m_root + "/notes.txt") << "x";
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    m_cwd = cwd;
    ASSERT_EQ(chdir(m_root.c_str()), 0);
  }
  void TearDown() override {
    // Leaves the directory before it is removed.
    EXPECT_EQ(chdir(m_cwd.c_str()), 0);
    std::filesystem::remove_all(m_root);
    PxTestClearMessageBoxes();
    PxTestEndSession();
  }
  static HWND Dialog() { return ::FindWindowA("#32770", nullptr); }
  // A script step: types the name into the dialog and presses the button.
  static std::function<void()> Answer(std::string name, int nButton) {
    // Captures by value, because the step runs after Answer has returned. The button message is
    // posted, not sent, so the step finishes before the dialog handles it. An empty name keeps the
    // text already in the edit field.
    return [name, nButton] {
      ASSERT_NE(Dialog(), nullptr);
      if (!name.empty()) ::SetDlgItemTextA(Dialog(), edt1, name.c_str());
      ::PostMessage(Dialog(), WM_COMMAND, static_cast<WPARAM>(nButton), 0);
    };
  }
  static LRESULT FileCount() { return ::SendDlgItemMessageA(Dialog(), lst1, LB_GETCOUNT, 0, 0); }

  std::string m_root, m_cwd;
};

TEST_F(FileDialogHelpersTest, OkGivesTheFullPathAndCancelLeavesThePath) {
  CUString path("movie.flm");
  LRESULT nFilesAll = -1;
  {
    // The script must be set up first: GetOpenSavePath blocks until the dialog closes, and the
    // steps run while it waits.
    IdleScript script;
    script.Then([&] {
      nFilesAll = FileCount();
      if (const char* pszShots = std::getenv("PELLIX_SCREENSHOT_DIR")) {
        PxTestSaveWindowPng(Dialog(), (std::string(pszShots) + "/open_save_path.png").c_str());
      }
      // Answer only builds a step; the trailing parentheses run it at once.
      Answer("notes.txt", IDOK)();
    });
    EXPECT_EQ(GetOpenSavePath(path, 0, nullptr), 1);
  }
  EXPECT_EQ(nFilesAll, 2);  // "All Files": every file
  EXPECT_STREQ(path, (m_root + "/notes.txt").c_str());
  {
    IdleScript script;
    script.Then(Answer("movie.flm", IDCANCEL));
    EXPECT_EQ(GetOpenSavePath(path, 0, nullptr), 0);
  }
  EXPECT_STREQ(path, (m_root + "/notes.txt").c_str());
}

TEST_F(FileDialogHelpersTest, OpenWantsAnExistingFileAndSaveAddsTheExtension) {
  CUString path("");
  // Queued in advance, since the refusal box is modal and would otherwise wait for an answer.
  PxTestAnswerNextMessageBox(IDOK);
  {
    IdleScript script;
    // The first step is refused and leaves the dialog open, so a second one has to cancel it.
    script.Then(Answer("missing.flm", IDOK)).Then(Answer("", IDCANCEL));
    EXPECT_EQ(GetOpenSavePath(path, 0, nullptr), 0);
  }
  EXPECT_EQ(PxTestMessageBoxCount(), 1);  // the file was refused and the dialog stayed
  EXPECT_STREQ(path, "");
  {
    IdleScript script;
    script.Then(Answer("new", IDOK));
    EXPECT_EQ(GetOpenSavePath(path, 1, nullptr), 1);
  }
  EXPECT_STREQ(path, (m_root + "/new.flm").c_str());
}

TEST_F(FileDialogHelpersTest, CallersFilterAndALongInitialName) {
  // The NUL that ends the literal follows the written one, giving the double NUL that closes a
  // filter list.
  static const char kFilms[] = "Films\0*.flm\0";
  CUString path("movie.flm");
  LRESULT nFiles = -1;
  {
    IdleScript script;
    script.Then([&] {
      nFiles = FileCount();
      // No name is typed, so OK accepts the initial movie.flm.
      Answer("", IDOK)();
    });
    EXPECT_EQ(GetOpenSavePath(path, 0, kFilms), 1);
  }
  EXPECT_EQ(nFiles, 1);
  EXPECT_STREQ(path, (m_root + "/movie.flm").c_str());

  const std::string longName(400, 'n');
  path = longName.c_str();
  std::string shown;
  {
    IdleScript script;
    script.Then([&] {
      char text[512] = {};
      ::GetDlgItemTextA(Dialog(), edt1, text, sizeof text);
      shown = text;
      Answer("", IDCANCEL)();
    });
    EXPECT_EQ(GetOpenSavePath(path, 1, nullptr), 0);
  }
  // 259 is MAX_PATH, 260, less the terminating NUL. Only the dialog's text is cut; after Cancel
  // the caller's string still has all 400 characters.
  EXPECT_EQ(shown, std::string(259, 'n'));
  EXPECT_EQ(std::string(path), longName);
}

}  // namespace
