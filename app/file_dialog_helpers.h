// Asking the user for a file to open or a file to save.
#pragma once

#include "support/u_string.h"

// Runs the open (save 0) or save dialog, starting from the name in path (cut to the dialog's
// 260-character buffer), with default extension ".flm", read-only box hidden and a prompt
// before replacing; the open form accepts only existing files. pszFilter is the platform's
// list of "description\0pattern\0" pairs ending in an extra zero; null: "All Files" (*.*).
// 1 with the chosen full path in path on OK; 0, path unchanged, on cancel or failure.
int GetOpenSavePath(CUString& path, int save, const char* pszFilter);
