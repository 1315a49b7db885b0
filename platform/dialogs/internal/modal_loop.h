// The modal loop shared by dialog boxes and message boxes.
#pragma once

#include "platform/base/wintypes.h"

namespace px {

// The top-level window a modal dialog made for hWndParent disables (null for none).
HWND ModalOwnerOf(HWND hWndParent);
// Disables the owner, shows the dialog, runs its loop until EndDialog, then enables the owner,
// destroys the dialog and gives the focus back to hwndFocusBefore. -1 when hDlg is null.
INT_PTR RunModal(HWND hDlg, HWND hwndOwner, HWND hwndFocusBefore, UINT msgfIdle);

}  // namespace px
