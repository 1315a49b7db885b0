// A dialog holding every control kind, and the directory lists of list and combo boxes.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "dialog_fixture.h"
#include "tests/common/temp_folder.h"

namespace {

using GalleryTest = DialogTest;

TEST_F(GalleryTest, EveryControlKindFromOneTemplate) {
  HWND hDlg = MakeForm(MAKEINTRESOURCEA(IDD_GALLERY));
  ASSERT_NE(hDlg, nullptr);
  // Added out of order, so that finding "Apple" at index 0 below proves the list box sorted them.
  for (const char* item : {"Cherry", "Apple", "Banana"}) {
    SendDlgItemMessageA(hDlg, IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendDlgItemMessageA(hDlg, IDC_DROPLIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendDlgItemMessageA(hDlg, IDC_DROPDOWN, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  }
  SendDlgItemMessageA(hDlg, IDC_LIST, LB_SETCURSEL, 1, 0);
  SendDlgItemMessageA(hDlg, IDC_DROPLIST, CB_SETCURSEL, 0, 0);
  SetDlgItemTextA(hDlg, IDC_DROPDOWN, "Typed");
  SetDlgItemTextA(hDlg, 2010, "Single line");
  SetDlgItemTextA(hDlg, 2011, "Read-only");
  SetDlgItemTextA(hDlg, 2012, "Several\r\nlines of\r\ntext");
  CheckDlgButton(hDlg, 2003, BST_CHECKED);
  CheckDlgButton(hDlg, 2004, BST_INDETERMINATE);
  CheckRadioButton(hDlg, 2005, 2006, 2005);
  SetDlgItemTextA(hDlg, IDC_PATH, "/home/user/documents & pictures");
  PxRunUntilIdle();

  // Centered on its owner; the combo box kinds as the template asks for them.
  RECT rcDlg, rcOwner;
  GetWindowRect(hDlg, &rcDlg);
  GetWindowRect(m_hwndOwner, &rcOwner);
  // One pixel of slack, because halving an odd sum of edges drops the half.
  EXPECT_NEAR((rcDlg.left + rcDlg.right) / 2, (rcOwner.left + rcOwner.right) / 2, 1);
  // The low two bits of a combo box style hold its kind: 1 is simple, 2 drop-down, 3 drop-down
  // list.
  EXPECT_EQ(GetWindowLong(GetDlgItem(hDlg, IDC_DROPLIST), GWL_STYLE) & 3, CBS_DROPDOWNLIST);
  EXPECT_EQ(GetWindowLong(GetDlgItem(hDlg, IDC_DROPDOWN), GWL_STYLE) & 3, CBS_DROPDOWN);
  char text[16];
  SendDlgItemMessageA(hDlg, IDC_LIST, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "Apple");  // LBS_SORT
  HWND hwndBitmap = nullptr;
  // The bitmap control has no id of its own, so it is found by its type and the id -1 that such
  // statics share. The id test matters because other control classes use the same low style bits
  // for their own purposes.
  for (HWND h = GetWindow(hDlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
    if ((GetWindowLong(h, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP && GetDlgCtrlID(h) == -1) hwndBitmap = h;
  ASSERT_NE(hwndBitmap, nullptr);
  EXPECT_NE(SendMessage(hwndBitmap, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
  EXPECT_TRUE(PxTestSaveWindowPng(hDlg, (::testing::TempDir() + "dialog_gallery.png").c_str()));
}

class DirListTest : public DialogTest {
 protected:
  // The base fixture comes first, since MakeForm needs the owner window it creates. The current
  // directory is saved because DlgDirListA changes it for the whole process.
  void SetUp() override {
    DialogTest::SetUp();
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    m_oldCwd = cwd;
    mkdir((m_dir + "/sub").c_str(), 0700);
    for (const char* name : {"b.txt", "a.txt", "c.log"}) std::ofstream(m_dir + "/" + name) << "x";
    m_hDlg = MakeForm(MAKEINTRESOURCEA(IDD_GALLERY));
  }
  void TearDown() override {
    // Leaves the temporary folder before m_folder is destroyed, so that later tests in this
    // process do not run in a directory that is gone.
    ASSERT_EQ(chdir(m_oldCwd.c_str()), 0);
    DialogTest::TearDown();
  }
  // The count and text messages are parameters, so one loop reads both list boxes and combo boxes.
  // Neither text message carries a buffer size, so entries must stay under 64 characters.
  std::vector<std::string> Entries(UINT getCount, UINT getText, int id) {
    std::vector<std::string> out;
    LRESULT n = SendDlgItemMessageA(m_hDlg, id, getCount, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      char text[64];
      SendDlgItemMessageA(m_hDlg, id, getText, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      out.push_back(text);
    }
    return out;
  }
  test_support::TempFolder m_folder{"pellix-dirlist"};
  // Refers into m_folder and so has to be declared after it: members are initialized in the order
  // of declaration.
  const std::string& m_dir = m_folder.Path();
  std::string m_oldCwd;
  HWND m_hDlg = nullptr;
};

TEST_F(DirListTest, ListsFilesAndFoldersAndTheSelectionComesBack) {
  std::string wildcard = m_dir + "/*.txt";
  // DlgDirListA writes to the path it is given, so it gets a writable, terminated copy. Afterwards
  // the folder part is gone and only the pattern is left.
  std::vector<char> buffer(wildcard.begin(), wildcard.end());
  buffer.push_back('\0');
  ASSERT_TRUE(DlgDirListA(m_hDlg, buffer.data(), IDC_LIST, IDC_PATH, DDL_DIRECTORY));
  EXPECT_STREQ(buffer.data(), "*.txt");
  // The pattern filters files only: c.log is dropped, while "[..]" and "[sub]" are there because
  // of DDL_DIRECTORY.
  EXPECT_EQ(Entries(LB_GETCOUNT, LB_GETTEXT, IDC_LIST), (std::vector<std::string>{"[..]", "[sub]", "a.txt", "b.txt"}));
  char path[4096];
  GetDlgItemTextA(m_hDlg, IDC_PATH, path, sizeof path);
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_STREQ(path, cwd);  // the current directory became the listed one

  char selected[8];
  SendDlgItemMessageA(m_hDlg, IDC_LIST, LB_SETCURSEL, 1, 0);
  // TRUE means that a folder is selected. "[sub]" loses its brackets and gains a slash, ready to
  // have a pattern appended.
  EXPECT_TRUE(DlgDirSelectExA(m_hDlg, selected, sizeof selected, IDC_LIST));
  EXPECT_STREQ(selected, "sub/");
  SendDlgItemMessageA(m_hDlg, IDC_LIST, LB_SETCURSEL, 2, 0);
  // FALSE here means a file, not a failure. A size of 3 leaves room for two characters and the
  // terminator, so "a.txt" becomes "a.".
  EXPECT_FALSE(DlgDirSelectExA(m_hDlg, selected, 3, IDC_LIST));
  EXPECT_STREQ(selected, "a.");  // cut to the buffer

  char logs[] = "*.log";
  // This pattern names no folder, so it relies on the first listing having made m_dir current.
  // With no DDL_DIRECTORY the folders stay out.
  ASSERT_TRUE(DlgDirListComboBoxA(m_hDlg, logs, IDC_DROPLIST, 0, 0));
  EXPECT_EQ(Entries(CB_GETCOUNT, CB_GETLBTEXT, IDC_DROPLIST), (std::vector<std::string>{"c.log"}));
  SendDlgItemMessageA(m_hDlg, IDC_DROPLIST, CB_SETCURSEL, 0, 0);
  EXPECT_FALSE(DlgDirSelectComboBoxExA(m_hDlg, selected, sizeof selected, IDC_DROPLIST));
  EXPECT_STREQ(selected, "c.log");

  char missing[] = "/no/such/folder/*.txt";
  // Real failures return FALSE as well: a folder that does not exist, a null path, a buffer of
  // size zero and an unknown control id.
  EXPECT_FALSE(DlgDirListA(m_hDlg, missing, IDC_LIST, 0, 0));
  EXPECT_FALSE(DlgDirListA(m_hDlg, nullptr, IDC_LIST, 0, 0));
  EXPECT_FALSE(DlgDirSelectExA(m_hDlg, selected, 0, IDC_LIST));
  EXPECT_FALSE(DlgDirSelectExA(m_hDlg, selected, sizeof selected, 4242));
}

}  // namespace
