// How a combo box and its drop-down list ("ComboLBox", a list box in a pop-up) work together.
// The list is made with the combo's handle as its creation parameter; its notifications and
// WM_CTLCOLORLISTBOX go to the combo.
#pragma once

#include "platform/base/wintypes.h"

namespace px::controls {

#define PX_WC_COMBOLBOX "ComboLBox"

// The combo drops the list down (bDropped) or closes it. While dropped the list holds the
// capture: the pointer over it marks the item under it, a release on it accepts that item, a
// press outside it cancels (the press is consumed).
void SetComboListDropped(HWND hwndList, bool bDropped);

// The list tells its combo that the drop-down ends: bAccept for a choice, else a cancel.
void ComboListFinished(HWND hwndCombo, bool bAccept);

}  // namespace px::controls
