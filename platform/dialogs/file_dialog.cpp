// GetOpenFileNameA / GetSaveFileNameA: the old-style dialog on the caller's template or ours.
//
// The dialog keeps its own current folder (the process's changes only after OK, unless
// OFN_NOCHANGEDIR). The hook (OFN_ENABLEHOOK) sees every message first; it gets
// WM_INITDIALOG after the controls are filled, with the OPENFILENAMEA as lParam.
// OK (IDOK's WM_COMMAND, so that a subclass's default processing runs all of this before it
// returns): the file name typed in edt1 is
//   - a pattern (* or ?): the file list is refiltered;
//   - an existing folder (relative or absolute): it becomes the current folder;
//   - otherwise a name: folder + "/" + name (plus the default extension when it has none) is
//     checked against OFN_PATHMUSTEXIST, OFN_FILEMUSTEXIST, OFN_CREATEPROMPT and
//     OFN_OVERWRITEPROMPT, written to lpstrFile (a path that does not fit fails the call with
//     FNERR_BUFFERTOOSMALL, the size needed in lpstrFile's first two bytes), FILEOKSTRING
//     goes to the hook (nonzero keeps the dialog open) and the dialog ends with IDOK.
#include "platform/dialogs/file_dialog.h"

#include <strings.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/controls/controls.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/file_dialog_paths.h"
#include "platform/dialogs/file_dialog_template.h"
#include "platform/dialogs/message_box.h"
#include "platform/graphics/gdi.h"
#include "platform/resources/resources.h"
#include "platform/services/registered_messages.h"
#include "platform/windows/user.h"

namespace px::dialogs {
namespace {

// Reset at the start of each RunFileDialog, so an earlier failure does not show through a later
// success.
thread_local DWORD t_lastError = 0;

// State of one running dialog. It lives on RunFileDialog's stack for the whole modal call, and the
// window reaches it through DWLP_USER. folderPaths and folderLevels are parallel: FillFolder
// clears and grows them together.
struct FileDialog {
  OPENFILENAMEA* pofn = nullptr;
  bool bSave = false;
  std::string dir;
  std::string patterns = "*";
  std::vector<std::pair<std::string, std::string>> filters;  // description, patterns
  std::vector<std::string> folderPaths;  // lst2 item data indexes into these
  std::vector<int> folderLevels;
  // Set just before the dialog ends with IDCANCEL, which lets RunFileDialog tell a failure from a
  // plain cancel.
  DWORD error = 0;
  UINT msgFileOk = 0, msgSelChange = 0, msgHelp = 0;
};

// Null until WM_INITDIALOG has stored the pointer.
FileDialog* DialogOf(HWND hDlg) { return reinterpret_cast<FileDialog*>(GetWindowLongPtr(hDlg, DWLP_USER)); }

// getcwd fails, for instance, when the current folder has been deleted; the root stands in for it
// then.
std::string CurrentDirectory() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) ? buffer : "/";
}

// Resolves links, "." and ".." so that the folder list shows the real path. A path that cannot be
// resolved comes back unchanged.
std::string Normalized(const std::string& path) {
  char buffer[PATH_MAX];
  return realpath(path.c_str(), buffer) ? buffer : path;
}

// An unset or empty HOME gives "/", which the drive list treats as having no separate home entry.
std::string HomeDirectory() {
  const char* pszHome = getenv("HOME");
  return pszHome && *pszHome ? Normalized(pszHome) : "/";
}

// "Text\0*.txt\0All\0*\0\0" gives two pairs. Each + 1 steps over a terminator, so the caller's
// list must end with an empty string. A null filter gives no pairs.
std::vector<std::pair<std::string, std::string>> ParseFilters(const char* pszFilter) {
  std::vector<std::pair<std::string, std::string>> filters;
  // Pairs of strings up to an empty one; a description without a pattern ends the list.
  while (pszFilter && *pszFilter) {
    std::string description = pszFilter;
    pszFilter += description.size() + 1;
    if (!*pszFilter) break;
    std::string patterns = pszFilter;
    pszFilter += patterns.size() + 1;
    filters.emplace_back(description, patterns);
  }
  return filters;
}

// Rebuilds the path label and the lists from dir and patterns, so callers change those two first
// and then call this.
void FillFolder(HWND hDlg, FileDialog* pDlg) {
  SetDlgItemTextA(hDlg, stc1, pDlg->dir.c_str());
  HWND hwndFolders = GetDlgItem(hDlg, lst2);
  SendMessage(hwndFolders, LB_RESETCONTENT, 0, 0);
  pDlg->folderPaths.clear();
  pDlg->folderLevels.clear();
  auto add = [&](const std::string& label, const std::string& path, int level) {
    // Inserted, not added: a sorted list keeps the path's order.
    LRESULT index = SendMessage(hwndFolders, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(label.c_str()));
    // A row that could not be inserted gets no vector entry either, which keeps the item data of
    // later rows in step.
    if (index < 0) return;
    // The current size is the index the entry gets from the push_back below, so this has to come
    // first.
    SendMessage(hwndFolders, LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(pDlg->folderPaths.size()));
    pDlg->folderPaths.push_back(path);
    pDlg->folderLevels.push_back(level);
  };
  // The folders along the path come first, each one level deeper. With three of them the levels
  // are 0, 1 and 2, row 2 is selected, and the subfolders follow at level 3.
  auto components = PathComponents(pDlg->dir);
  int level = 0;
  for (const auto& [label, path] : components) add(label, path, level++);
  SendMessage(hwndFolders, LB_SETCURSEL, components.size() - 1, 0);
  for (const std::string& name : SubFolders(pDlg->dir)) add(name, JoinPath(pDlg->dir, name), level);
  HWND hwndFiles = GetDlgItem(hDlg, lst1);
  SendMessage(hwndFiles, LB_RESETCONTENT, 0, 0);
  for (const std::string& name : MatchingFiles(pDlg->dir, pDlg->patterns))
    SendMessage(hwndFiles, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  HWND hwndDrives = GetDlgItem(hDlg, cmb2);
  // Row 1 exists only if Initialize added a home folder other than "/", hence the second test.
  LRESULT drive = pDlg->dir.rfind(HomeDirectory(), 0) == 0 && HomeDirectory() != "/" ? 1 : 0;
  SendMessage(hwndDrives, CB_SETCURSEL, static_cast<WPARAM>(drive), 0);
}

// A path that is no longer a folder leaves the dialog as it was. The path may refer to an element
// of folderPaths, which FillFolder clears, so it must not be used after that call.
void ChangeFolder(HWND hDlg, FileDialog* pDlg, const std::string& path) {
  if (!IsDirectory(path)) return;
  pDlg->dir = Normalized(path);
  FillFolder(hDlg, pDlg);
}

// Fills the controls from the caller's structure. FillFolder runs last because it needs the final
// dir and patterns.
void Initialize(HWND hDlg, FileDialog* pDlg) {
  OPENFILENAMEA& ofn = *pDlg->pofn;
  if (ofn.lpstrTitle) SetWindowTextA(hDlg, ofn.lpstrTitle);
  // The initial name may carry a folder; the initial folder otherwise, or the current one.
  std::string name = ofn.lpstrFile ? std::string(ofn.lpstrFile, strnlen(ofn.lpstrFile, ofn.nMaxFile)) : "";
  std::string start = ofn.lpstrInitialDir && *ofn.lpstrInitialDir ? ofn.lpstrInitialDir : CurrentDirectory();
  if (name.find('/') != std::string::npos && IsDirectory(ParentOf(name))) {
    start = name[0] == '/' ? ParentOf(name) : JoinPath(start, ParentOf(name));
    name = name.substr(NameOffset(name));
  }
  // An initial folder that does not exist is not an error; the dialog starts in the process's
  // folder instead.
  pDlg->dir = IsDirectory(start) ? Normalized(start) : CurrentDirectory();
  pDlg->filters = ParseFilters(ofn.lpstrFilter);
  HWND hwndTypes = GetDlgItem(hDlg, cmb1);
  for (const auto& filter : pDlg->filters)
    SendMessage(hwndTypes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(filter.first.c_str()));
  if (!pDlg->filters.empty()) {
    // nFilterIndex counts from 1: a value of 2 picks filters[1]. Zero or a value past the end
    // picks the first filter.
    size_t index = ofn.nFilterIndex >= 1 && ofn.nFilterIndex <= pDlg->filters.size() ? ofn.nFilterIndex - 1 : 0;
    SendMessage(hwndTypes, CB_SETCURSEL, index, 0);
    pDlg->patterns = pDlg->filters[index].second;
  }
  HWND hwndDrives = GetDlgItem(hDlg, cmb2);
  SendMessage(hwndDrives, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("/"));
  if (HomeDirectory() != "/")
    SendMessage(hwndDrives, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(HomeDirectory().c_str()));
  // With no initial name the box shows the pattern. Pressing OK on an untouched "*.txt" then only
  // refilters the list.
  SetDlgItemTextA(hDlg, edt1, name.empty() ? pDlg->patterns.c_str() : name.c_str());
  // A caller's template may leave this control out. A hidden box still carries the OFN_READONLY
  // state, which OnOk reads back.
  if (HWND hwndReadOnly = GetDlgItem(hDlg, chx1)) {
    if (ofn.Flags & OFN_HIDEREADONLY) ShowWindow(hwndReadOnly, SW_HIDE);
    CheckDlgButton(hDlg, chx1, (ofn.Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED);
  }
  // There is no network to connect to; help only when asked for.
  if (HWND hwndNetwork = GetDlgItem(hDlg, psh14)) ShowWindow(hwndNetwork, SW_HIDE);
  if (HWND hwndHelp = GetDlgItem(hDlg, psh15)) ShowWindow(hwndHelp, (ofn.Flags & OFN_SHOWHELP) ? SW_SHOW : SW_HIDE);
  FillFolder(hDlg, pDlg);
}

// Also used for plain MB_OK notices, whose result the callers ignore. Any answer other than Yes or
// OK counts as a refusal. The caption is taken from the dialog, so a caller's own title appears
// here too.
bool Confirm(HWND hDlg, const std::string& text, UINT type) {
  char caption[128] = {};
  GetWindowTextA(hDlg, caption, sizeof caption);
  int answer = MessageBoxA(hDlg, text.c_str(), caption, type);
  return answer == IDYES || answer == IDOK;
}

// Strips spaces and tabs at both ends only: "  a b " gives "a b". Text that is all blanks becomes
// empty, which OnOk ignores.
std::string Trimmed(std::string text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Apart from the buffer failure, each early return leaves the dialog open. The caller's structure
// is written only after the checks and prompts have passed, so a refused prompt leaves it
// untouched.
void OnOk(HWND hDlg, FileDialog* pDlg) {
  OPENFILENAMEA& ofn = *pDlg->pofn;
  char typed[PATH_MAX] = {};
  GetDlgItemTextA(hDlg, edt1, typed, sizeof typed);
  std::string text = Trimmed(typed);
  if (text.empty()) return;
  if (HasWildcard(text)) {
    // The typed pattern replaces the one from cmb1 until another type is chosen there; the combo's
    // selection does not move.
    pDlg->patterns = text;
    FillFolder(hDlg, pDlg);
    return;
  }
  std::string candidate = text[0] == '/' ? text : JoinPath(pDlg->dir, text);
  // Tested before the default extension is added, otherwise an existing folder "docs" could be
  // taken for a file "docs.txt".
  if (IsDirectory(candidate)) {
    ChangeFolder(hDlg, pDlg, candidate);
    // The typed folder name must not stay in the box: after entering "src", a second OK would look
    // for "src" inside "src".
    SetDlgItemTextA(hDlg, edt1, pDlg->patterns.c_str());
    return;
  }
  std::string full = WithDefaultExtension(candidate, ofn.lpstrDefExt);
  std::string shown = full.substr(NameOffset(full));
  bool bExists = PathExists(full);
  // A file cannot exist without its folder, so OFN_FILEMUSTEXIST brings this check with it.
  if ((ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsDirectory(ParentOf(full))) {
    Confirm(hDlg, shown + "\nPath does not exist.\nCheck the path and try again.", MB_OK | MB_ICONWARNING);
    return;
  }
  // A save dialog may name a new file, so there the flag has no effect beyond the folder check
  // above.
  if (!pDlg->bSave && (ofn.Flags & OFN_FILEMUSTEXIST) && !bExists) {
    Confirm(hDlg, shown + "\nFile not found.\nPlease verify the correct file name was given.", MB_OK | MB_ICONWARNING);
    return;
  }
  if (!bExists && (ofn.Flags & OFN_CREATEPROMPT) &&
      !Confirm(hDlg, shown + "\nThis file does not exist.\nCreate the file?", MB_YESNO | MB_ICONQUESTION))
    return;
  if (pDlg->bSave && bExists && (ofn.Flags & OFN_OVERWRITEPROMPT) &&
      !Confirm(hDlg, shown + " already exists.\nDo you want to replace it?", MB_YESNO | MB_ICONWARNING))
    return;
  // The + 1 is for the terminator: a 20-character path needs nMaxFile of at least 21. The 0xFFFF
  // limit is there because the reported size and the offsets are WORDs.
  if (full.size() + 1 > ofn.nMaxFile || full.size() + 1 > 0xFFFF) {
    // The size needed in the first two bytes, kept a terminated string where there is room.
    WORD needed = static_cast<WORD>(std::min<size_t>(full.size() + 1, 0xFFFF));
    // A buffer of one byte cannot hold the size, so nothing is written to it.
    if (ofn.nMaxFile >= 2) std::memcpy(ofn.lpstrFile, &needed, sizeof needed);
    if (ofn.nMaxFile >= 3) ofn.lpstrFile[2] = '\0';
    pDlg->error = FNERR_BUFFERTOOSMALL;
    EndDialog(hDlg, IDCANCEL);
    return;
  }
  std::memcpy(ofn.lpstrFile, full.c_str(), full.size() + 1);
  // The length limit above keeps both offsets within a WORD. They index into lpstrFile: for
  // "/tmp/a.txt" the name starts at 5.
  ofn.nFileOffset = static_cast<WORD>(NameOffset(full));
  ofn.nFileExtension = static_cast<WORD>(ExtensionOffset(full));
  if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
    // One byte is kept for the terminator. With nMaxFileTitle of 8, "report.txt" is cut to
    // "report.".
    size_t n = std::min<size_t>(shown.size(), ofn.nMaxFileTitle - 1);
    std::memcpy(ofn.lpstrFileTitle, shown.data(), n);
    ofn.lpstrFileTitle[n] = '\0';
  }
  // Both bits are results here. They are cleared first because the caller may have passed them in,
  // or an earlier OK that the hook refused may have set them.
  ofn.Flags &= ~(OFN_READONLY | OFN_EXTENSIONDIFFERENT);
  if (IsDlgButtonChecked(hDlg, chx1) == BST_CHECKED) ofn.Flags |= OFN_READONLY;
  if (ofn.lpstrDefExt && *ofn.lpstrDefExt) {
    std::string ext = ofn.lpstrDefExt;
    // Leading dots are dropped, so ".txt" and "txt" are the same default extension; the comparison
    // below also ignores case.
    ext.erase(0, ext.find_first_not_of('.'));
    if (strcasecmp(full.c_str() + ofn.nFileExtension, ext.c_str()) != 0) ofn.Flags |= OFN_EXTENSIONDIFFERENT;
  }
  LRESULT type = SendDlgItemMessageA(hDlg, cmb1, CB_GETCURSEL, 0, 0);
  // Back to counting from 1: row 0 is stored as 1. Without a selection the caller's value stays.
  if (type >= 0) ofn.nFilterIndex = static_cast<DWORD>(type + 1);
  // The hook is asked once the structure is complete, so it can inspect the path and flags. If it
  // refuses, the values stay written and the next OK overwrites them.
  if ((ofn.Flags & OFN_ENABLEHOOK) && ofn.lpfnHook &&
      ofn.lpfnHook(hDlg, pDlg->msgFileOk, 0, reinterpret_cast<LPARAM>(&ofn)))
    return;  // the hook keeps the dialog open
  // Done only after the hook has agreed, so that a refused OK does not move the process to another
  // folder.
  if (!(ofn.Flags & OFN_NOCHANGEDIR) && chdir(pDlg->dir.c_str()) != 0) {
    // The folder went away meanwhile: the name stays valid, the process stays where it was.
  }
  EndDialog(hDlg, IDOK);
}

// Paints one row for both list boxes and combo boxes, which need different messages to fetch their
// text.
void DrawListItem(HWND hDlg, FileDialog* pDlg, const DRAWITEMSTRUCT& dis) {
  // An item id of -1 means that there is no row, as in an empty list that has the focus.
  if (dis.itemID == static_cast<UINT>(-1)) return;
  char text[PATH_MAX] = {};
  UINT getText = dis.CtlType == ODT_COMBOBOX ? CB_GETLBTEXT : LB_GETTEXT;
  LRESULT cch = SendMessage(dis.hwndItem, dis.CtlType == ODT_COMBOBOX ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, dis.itemID, 0);
  // The fetch below takes no buffer size, so the length is checked first. A length equal to the
  // buffer size is refused too, since the terminator needs a byte.
  if (cch < 0 || cch >= static_cast<LRESULT>(sizeof text)) return;
  SendMessage(dis.hwndItem, getText, dis.itemID, reinterpret_cast<LPARAM>(text));
  bool bSelected = (dis.itemState & ODS_SELECTED) != 0;
  RECT rc = dis.rcItem;
  FillRect(dis.hDC, &rc, GetSysColorBrush(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  int x = rc.left + 2;
  bool bFolder = dis.CtlID == lst2 || dis.CtlID == cmb2;
  // For lst2 the item data is an index into folderLevels. Each level indents by 8 pixels, so level
  // 3 starts 24 pixels further right.
  if (dis.CtlID == lst2 && dis.itemData < pDlg->folderLevels.size()) x += 8 * pDlg->folderLevels[dis.itemData];
  if (bFolder) {
    // A small folder: tab and body.
    int yMid = (rc.top + rc.bottom) / 2;
    HBRUSH hbr = CreateSolidBrush(RGB(230, 190, 60));
    RECT rcTab = {x, yMid - 5, x + 6, yMid - 3}, rcBody = {x, yMid - 3, x + 14, yMid + 5};
    FillRect(dis.hDC, &rcTab, hbr);
    FillRect(dis.hDC, &rcBody, hbr);
    FrameRect(dis.hDC, &rcBody, GetSysColorBrush(COLOR_3DSHADOW));
    // This brush was created for the one row and has to be deleted; the brushes from
    // GetSysColorBrush belong to the system and must not be.
    DeleteObject(hbr);
    // The folder body is 14 pixels wide, which leaves a gap of 4 before the text.
    x += 18;
  }
  SetBkMode(dis.hDC, TRANSPARENT);
  SetTextColor(dis.hDC, GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  RECT rcText = {x, rc.top, rc.right, rc.bottom};
  // DT_NOPREFIX keeps an ampersand in a file name visible instead of turning it into an underline.
  DrawText(dis.hDC, text, -1, &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
  // Drawn last, so that the row's fill does not cover it.
  if (dis.itemState & ODS_FOCUS) DrawFocusRect(dis.hDC, &rc);
  (void)hDlg;
}

// True means the control id is one of the dialog's own, even if the notification code is ignored.
// Other ids return false and get default processing.
bool OnCommand(HWND hDlg, FileDialog* pDlg, int id, int code) {
  switch (id) {
    case IDOK:
      OnOk(hDlg, pDlg);
      return true;
    case IDCANCEL:
      EndDialog(hDlg, IDCANCEL);
      return true;
    case psh15:
      // Help is the owner's business: it gets the registered message with the dialog and the
      // structure. Without an owner the button does nothing.
      if (pDlg->pofn->hwndOwner)
        SendMessage(pDlg->pofn->hwndOwner, pDlg->msgHelp, reinterpret_cast<WPARAM>(hDlg), reinterpret_cast<LPARAM>(pDlg->pofn));
      return true;
    case lst2:
      if (code == LBN_DBLCLK) {
        // The path is found through the row's item data, not its row number. No selection, or data
        // outside folderPaths, does nothing.
        LRESULT sel = SendDlgItemMessageA(hDlg, lst2, LB_GETCURSEL, 0, 0);
        LRESULT data = sel >= 0 ? SendDlgItemMessageA(hDlg, lst2, LB_GETITEMDATA, static_cast<WPARAM>(sel), 0) : -1;
        if (data >= 0 && static_cast<size_t>(data) < pDlg->folderPaths.size())
          ChangeFolder(hDlg, pDlg, pDlg->folderPaths[static_cast<size_t>(data)]);
      }
      return true;
    case lst1:
      if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
        LRESULT sel = SendDlgItemMessageA(hDlg, lst1, LB_GETCURSEL, 0, 0);
        char name[PATH_MAX] = {};
        LRESULT cch = sel >= 0 ? SendDlgItemMessageA(hDlg, lst1, LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0) : -1;
        // LB_GETTEXT has no size argument, so a name that would not fit with its terminator is
        // skipped.
        if (cch < 0 || cch >= static_cast<LRESULT>(sizeof name)) return true;
        SendDlgItemMessageA(hDlg, lst1, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(name));
        SetDlgItemTextA(hDlg, edt1, name);
        OPENFILENAMEA& ofn = *pDlg->pofn;
        if ((ofn.Flags & OFN_ENABLEHOOK) && ofn.lpfnHook)
          ofn.lpfnHook(hDlg, pDlg->msgSelChange, lst1, MAKELPARAM(sel, 1));  // CD_LBSELCHANGE
        // The hook may have closed the dialog during the call above, so the window is tested again
        // before the double-click acts as OK.
        if (code == LBN_DBLCLK && IsWindow(hDlg)) OnOk(hDlg, pDlg);
      }
      return true;
    case cmb1:
      if (code == CBN_SELCHANGE) {
        LRESULT sel = SendDlgItemMessageA(hDlg, cmb1, CB_GETCURSEL, 0, 0);
        // The row number is used directly as an index into filters, so cmb1 has to keep the order
        // in which Initialize added them.
        if (sel >= 0 && static_cast<size_t>(sel) < pDlg->filters.size()) {
          pDlg->patterns = pDlg->filters[static_cast<size_t>(sel)].second;
          FillFolder(hDlg, pDlg);
        }
      }
      return true;
    case cmb2:
      if (code == CBN_SELCHANGE) {
        LRESULT sel = SendDlgItemMessageA(hDlg, cmb2, CB_GETCURSEL, 0, 0);
        // Row 1 is the home folder; any other result, including no selection, leads to the root.
        ChangeFolder(hDlg, pDlg, sel == 1 ? HomeDirectory() : "/");
      }
      return true;
    default:
      return false;
  }
}

INT_PTR CALLBACK FileDialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    FileDialog* pDlg = reinterpret_cast<FileDialog*>(lParam);
    // Stored before anything else, because messages sent while the controls are being filled come
    // back through this procedure and need it.
    SetWindowLongPtr(hDlg, DWLP_USER, lParam);
    Initialize(hDlg, pDlg);
    OPENFILENAMEA& ofn = *pDlg->pofn;
    if ((ofn.Flags & OFN_ENABLEHOOK) && ofn.lpfnHook)
      return static_cast<INT_PTR>(ofn.lpfnHook(hDlg, WM_INITDIALOG, wParam, reinterpret_cast<LPARAM>(&ofn)));
    return TRUE;
  }
  FileDialog* pDlg = DialogOf(hDlg);
  // Messages that arrive before WM_INITDIALOG find no state yet and get default handling; the hook
  // does not see them.
  if (!pDlg) return FALSE;
  OPENFILENAMEA& ofn = *pDlg->pofn;
  // A nonzero result from the hook ends the handling here. Only TRUE is passed on, not the hook's
  // own value.
  if ((ofn.Flags & OFN_ENABLEHOOK) && ofn.lpfnHook && ofn.lpfnHook(hDlg, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_COMMAND:
      return OnCommand(hDlg, pDlg, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_MEASUREITEM: {
      MEASUREITEMSTRUCT* pmis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      // Leaves room for the folder symbol, which spans 10 pixels around the middle of the row.
      pmis->itemHeight = 16;
      return TRUE;
    }
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* pdis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // Other owner-drawn controls on a caller's template are not painted here.
      if (pdis->CtlID != lst1 && pdis->CtlID != lst2 && pdis->CtlID != cmb2 && pdis->CtlID != cmb1) return FALSE;
      DrawListItem(hDlg, pDlg, *pdis);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// Checks the caller's structure, picks a template and runs the dialog modally. Failures found
// before the dialog opens go straight to t_lastError; later ones arrive through dlg.error or the
// result.
BOOL RunFileDialog(LPOPENFILENAMEA pofn, bool bSave) {
  t_lastError = 0;
  // A different size means a different layout, so no other field is read before this test.
  if (!pofn || pofn->lStructSize != sizeof(OPENFILENAMEA)) {
    t_lastError = CDERR_STRUCTSIZE;
    return FALSE;
  }
  if (!pofn->lpstrFile || pofn->nMaxFile == 0) {
    t_lastError = CDERR_INITIALIZATION;
    return FALSE;
  }
  // Asking for a hook without giving one is an error; the dialog is not run without it.
  if ((pofn->Flags & OFN_ENABLEHOOK) && !pofn->lpfnHook) {
    t_lastError = CDERR_NOHOOK;
    return FALSE;
  }
  PxRegisterStandardControls();
  FileDialog dlg;
  dlg.pofn = pofn;
  dlg.bSave = bSave;
  // The numbers of registered messages are known only at run time. A hook that registers the same
  // strings gets the same numbers.
  dlg.msgFileOk = RegisterWindowMessageA(FILEOKSTRING);
  dlg.msgSelChange = RegisterWindowMessageA(LBSELCHSTRING);
  dlg.msgHelp = RegisterWindowMessageA(HELPMSGSTRING);
  INT_PTR result;
  // With this flag hInstance holds the template itself, not a module. It is tested first, so it
  // wins over OFN_ENABLETEMPLATE.
  if (pofn->Flags & OFN_ENABLETEMPLATEHANDLE) {
    if (!pofn->hInstance) {
      t_lastError = CDERR_NOHINSTANCE;
      return FALSE;
    }
    result = DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATE>(pofn->hInstance), pofn->hwndOwner,
                                     FileDialogProc, reinterpret_cast<LPARAM>(&dlg));
  } else if ((pofn->Flags & OFN_ENABLETEMPLATE) && !(pofn->Flags & OFN_EXPLORER)) {
    // Looking the resource up first lets a missing template be reported apart from a dialog that
    // could not be created.
    if (!pofn->lpTemplateName || !FindResourceA(pofn->hInstance, pofn->lpTemplateName, RT_DIALOG)) {
      t_lastError = CDERR_FINDRESFAILURE;
      return FALSE;
    }
    result = DialogBoxParamA(pofn->hInstance, pofn->lpTemplateName, pofn->hwndOwner, FileDialogProc,
                             reinterpret_cast<LPARAM>(&dlg));
  } else {
    // The vector has to live until the modal call returns. Its DWORD elements give the template
    // the alignment it needs.
    std::vector<DWORD> layout = DefaultFileDialogTemplate(bSave ? "Save As" : "Open");
    result = DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATE>(layout.data()), pofn->hwndOwner,
                                     FileDialogProc, reinterpret_cast<LPARAM>(&dlg));
  }
  // -1 means that the dialog could not be run, unlike IDCANCEL, which is an ordinary end.
  if (result == -1) {
    t_lastError = CDERR_DIALOGFAILURE;
    return FALSE;
  }
  // Zero after both OK and a plain cancel, so the caller tells those apart by the return value.
  t_lastError = dlg.error;
  return result == IDOK && !dlg.error;
}

}  // namespace
}  // namespace px::dialogs

BOOL GetOpenFileNameA(LPOPENFILENAMEA pofn) { return px::dialogs::RunFileDialog(pofn, false); }
BOOL GetSaveFileNameA(LPOPENFILENAMEA pofn) { return px::dialogs::RunFileDialog(pofn, true); }
// Reads the calling thread's own value, so it must be called on the thread that ran the dialog.
DWORD CommDlgExtendedError() { return px::dialogs::t_lastError; }
