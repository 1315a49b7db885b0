// Reading an item's text into a CString: through a control's length and text messages
// (LB_GETTEXTLEN / LB_GETTEXT, CB_GETLBTEXTLEN / CB_GETLBTEXT), or with a growing buffer.
#pragma once

#include "platform/framework/afx_string.h"
#include "platform/windows/user.h"

namespace px {

// The item's text, or an empty string (and the control's error) for an item that is not there.
int GetControlItemText(HWND hWnd, UINT nLenMessage, UINT nTextMessage, int nIndex, CString& rString);

// Text a control copies into a buffer of a given room without telling its length first:
// read(buffer, room) returns the bytes copied (terminator not counted); the room doubles
// until the text fits with a byte to spare.
template <class TRead>
CString ReadTextGrowing(TRead read) {
  CString str;
  for (int nRoom = 256;; nRoom *= 2) {
    int nCopied = read(str.GetBuffer(nRoom), nRoom + 1);
    str.ReleaseBuffer(nCopied < 0 ? 0 : (nCopied > nRoom ? nRoom : nCopied));
    if (nCopied < nRoom) return str;
  }
}

}  // namespace px
