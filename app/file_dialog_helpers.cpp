#include "app/file_dialog_helpers.h"

#include "platform/framework/dialogs/file_dialog.h"

namespace {

// One entry "All Files" with pattern *.*; the literal's own zero ends the list.
constexpr char kAllFilesFilter[] = "All Files\0*.*\0";

}  // namespace

int GetOpenSavePath(CUString& path, int save, const char* pszFilter) {
  // The dialog copies the initial name into its own 260-character buffer, cut to fit.
  CFileDialog dlg(!save, ".flm", path, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, nullptr);
  // The filter is already the platform's zero-separated list: it goes straight into m_ofn.
  dlg.m_ofn.lpstrFilter = pszFilter ? pszFilter : kAllFilesFilter;
  dlg.m_ofn.nFilterIndex = 1;
  if (!save) dlg.m_ofn.Flags |= OFN_FILEMUSTEXIST;
  if (dlg.DoModal() != IDOK) return 0;
  path = dlg.GetPathName();
  return 1;
}
