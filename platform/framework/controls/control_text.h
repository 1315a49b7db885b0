// Reading an item's text into a CString through a control's length and text messages
// (LB_GETTEXTLEN / LB_GETTEXT, CB_GETLBTEXTLEN / CB_GETLBTEXT).
#pragma once

#include "platform/framework/afx_string.h"
#include "platform/windows/user.h"

namespace px {

// The item's text, or an empty string (and the control's error) for an item that is not there.
int GetControlItemText(HWND hWnd, UINT nLenMessage, UINT nTextMessage, int nIndex, CString& rString);

}  // namespace px
