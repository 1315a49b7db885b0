/*
 * Fills one request for both dialogs and lets save choose the call and whether the file must
 * already exist.
 */
#include "app/file_dialog_helpers.h"

#include <cstring>

#include "platform/dialogs/file_dialog.h"

namespace {

constexpr DWORD kFileNameSize = 260;
// One entry "All Files" with pattern *.*; the literal's own zero ends the list.
constexpr char kAllFilesFilter[] = "All Files\0*.*\0";

}  // namespace

int GetOpenSavePath(CUString& path, int save, const char* pszFilter) {
  char szFile[kFileNameSize] = {};
  // Copies at most 259 characters, so the last byte of the zeroed buffer stays zero and ends the
  // name even when path is longer.
  std::strncpy(szFile, path, kFileNameSize - 1);
  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = nullptr;
  ofn.lpstrFilter = pszFilter ? pszFilter : kAllFilesFilter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = szFile;
  ofn.nMaxFile = kFileNameSize;
  ofn.lpstrDefExt = ".flm";
  ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER;
  if (!save) ofn.Flags |= OFN_FILEMUSTEXIST;
  const BOOL bOk = save ? ::GetSaveFileNameA(&ofn) : ::GetOpenFileNameA(&ofn);
  if (!bOk) return 0;
  path = szFile;
  return 1;
}
