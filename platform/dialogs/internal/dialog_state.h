// What the dialog manager keeps for each dialog window, beside its window extra bytes.
#pragma once

#include <vector>

#include "platform/base/wintypes.h"

namespace px {

struct DialogState {
  HFONT hFont = nullptr;
  bool bOwnFont = false;   // made from the template: deleted with the dialog
  std::vector<HGDIOBJ> images;  // pictures of static controls loaded from the template
  int baseX = 0;           // dialog base units of the font
  int baseY = 0;
  UINT defId = 1;          // IDOK until DM_SETDEFID
  HWND hwndSavedFocus = nullptr;
  bool bEnded = false;     // EndDialog was called
  INT_PTR result = 0;
};

// The state of a dialog made by the dialog manager, or null.
DialogState* DialogStateOf(HWND hDlg);
DialogState* AttachDialogState(HWND hDlg);
void DetachDialogState(HWND hDlg);

// Gives a control the focus the way the dialog manager does: an edit gets all its text
// selected, a push button becomes the default one while it has the focus.
void SetDialogFocus(HWND hDlg, HWND hwndControl);
// The dialog's base units for its font.
void ComputeBaseUnits(HFONT hFont, int* pBaseX, int* pBaseY);
// Registers "#32770" (DefDlgProc) when it is not registered yet.
bool RegisterDialogClass();
// The dialog procedure CreateDialog* hands to the window it is making (taken once).
typedef INT_PTR(CALLBACK* DialogProc)(HWND, UINT, WPARAM, LPARAM);
DialogProc TakePendingDialogProc();

}  // namespace px
