// The in-place edit of a list or tree label: an "Edit" child of the control over the label,
// its text selected and the focus in it; Enter ends it, Escape cancels it (through the
// control's end function), and so does the control when the edit loses the focus.
#pragma once

#include <string>

#include "platform/base/wintypes.h"

namespace px::controls {

using LabelEditEnd = void (*)(HWND hwndOwner, bool bCancel);

// The edit, or null when it could not be made. rcEdit in the owner's client coordinates.
HWND OpenLabelEdit(HWND hwndOwner, const RECT& rcEdit, const std::string& text, HFONT hFont, LabelEditEnd pfnEnd);
std::string LabelEditText(HWND hwndEdit);
// Destroys the edit; the focus goes back to the owner if the edit had it.
void CloseLabelEdit(HWND hwndOwner, HWND hwndEdit);

}  // namespace px::controls
