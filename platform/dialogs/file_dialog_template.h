// The in-memory template of the file dialogs' own look: the standard control ids of the
// old-style dialog, laid out plainly.
#pragma once

#include <vector>

#include "platform/base/wintypes.h"

namespace px::dialogs {

// A DIALOG template (DWORD-aligned storage) for GetOpenFileName / GetSaveFileName.
std::vector<DWORD> DefaultFileDialogTemplate(const char* pszCaption);

}  // namespace px::dialogs
