// Directory lists in list and combo boxes of dialogs.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/controls/controls.h"
#include "platform/dialogs/dialog.h"
#include "platform/windows/user.h"

namespace {

// The messages a list box and a combo box answer for the same thing.
struct ListMessages {
  // The two tables below fill these by position, so the order here must match theirs.
  UINT reset, dir, getCurSel, getTextLen, getText;
};
constexpr ListMessages kListBox = {LB_RESETCONTENT, LB_DIR, LB_GETCURSEL, LB_GETTEXTLEN, LB_GETTEXT};
constexpr ListMessages kComboBox = {CB_RESETCONTENT, CB_DIR, CB_GETCURSEL, CB_GETLBTEXTLEN, CB_GETLBTEXT};

// stat follows symbolic links, so a link to a folder counts as one; a path that cannot be read
// does not.
bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int FillDirectoryList(HWND hDlg, LPSTR lpPathSpec, int nIDList, int nIDStaticPath, UINT uFileType, const ListMessages& m) {
  if (!lpPathSpec) return FALSE;
  std::string wildcardPath = lpPathSpec;
  std::string dir, pattern;
  if (wildcardPath.empty()) {
    pattern = "*";
  } else if (IsDirectory(wildcardPath)) {
    dir = wildcardPath;
    pattern = "*";
  } else {
    size_t slash = wildcardPath.rfind('/');
    if (slash != std::string::npos) {
      dir = slash == 0 ? "/" : wildcardPath.substr(0, slash);
      pattern = wildcardPath.substr(slash + 1);
    } else {
      pattern = wildcardPath;
    }
  }
  if (!dir.empty() && chdir(dir.c_str()) != 0) return FALSE;
  if (nIDList) {
    HWND hwndList = GetDlgItem(hDlg, nIDList);
    if (!hwndList) return FALSE;
    SendMessage(hwndList, m.reset, 0, 0);
    // The pattern is a local string, so the control must finish with it inside this call.
    SendMessage(hwndList, m.dir, uFileType & ~(DDL_DRIVES | DDL_POSTMSGS), reinterpret_cast<LPARAM>(pattern.c_str()));
  }
  if (nIDStaticPath) {
    std::vector<char> cwd(4096);
    if (getcwd(cwd.data(), cwd.size())) SetDlgItemTextA(hDlg, nIDStaticPath, cwd.data());
  }
  // Only the pattern stays; it is never longer than what the caller's buffer held.
  if (pattern.size() <= wildcardPath.size()) std::memcpy(lpPathSpec, pattern.c_str(), pattern.size() + 1);
  return TRUE;
}

BOOL SelectedEntry(HWND hDlg, LPSTR lpString, int chCount, int idList, const ListMessages& m) {
  if (!lpString || chCount <= 0) return FALSE;
  // Cleared first, so FALSE for no selection leaves an empty string, while FALSE for a file leaves
  // its name.
  lpString[0] = '\0';
  HWND hwndList = GetDlgItem(hDlg, idList);
  if (!hwndList) return FALSE;
  LRESULT sel = SendMessage(hwndList, m.getCurSel, 0, 0);
  // A negative index means nothing is selected and must not be passed on as an entry.
  LRESULT len = sel < 0 ? -1 : SendMessage(hwndList, m.getTextLen, static_cast<WPARAM>(sel), 0);
  if (len < 0) return FALSE;
  std::vector<char> text(static_cast<size_t>(len) + 1);
  SendMessage(hwndList, m.getText, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text.data()));
  std::string entry = text.data();
  bool bDirectory = entry.size() >= 2 && entry.front() == '[' && entry.back() == ']';
  // "[src]" becomes "src/".
  if (bDirectory) entry = entry.substr(1, entry.size() - 2) + "/";
  // One byte is kept for the terminator: "src/" with chCount 4 is cut to "src", and the result is
  // still TRUE.
  size_t n = std::min(entry.size(), static_cast<size_t>(chCount) - 1);
  std::memcpy(lpString, entry.data(), n);
  lpString[n] = '\0';
  return bDirectory ? TRUE : FALSE;
}

}  // namespace

int DlgDirListA(HWND hDlg, LPSTR lpPathSpec, int nIDListBox, int nIDStaticPath, UINT uFileType) {
  return FillDirectoryList(hDlg, lpPathSpec, nIDListBox, nIDStaticPath, uFileType, kListBox);
}

int DlgDirListComboBoxA(HWND hDlg, LPSTR lpPathSpec, int nIDComboBox, int nIDStaticPath, UINT uFiletype) {
  return FillDirectoryList(hDlg, lpPathSpec, nIDComboBox, nIDStaticPath, uFiletype, kComboBox);
}

BOOL DlgDirSelectExA(HWND hwndDlg, LPSTR lpString, int chCount, int idListBox) {
  return SelectedEntry(hwndDlg, lpString, chCount, idListBox, kListBox);
}

BOOL DlgDirSelectComboBoxExA(HWND hwndDlg, LPSTR lpString, int cchOut, int idComboBox) {
  return SelectedEntry(hwndDlg, lpString, cchOut, idComboBox, kComboBox);
}
