// The modal loop of the caption's close button: pushed in while the pointer is on it; a
// release on it sends WM_SYSCOMMAND SC_CLOSE.
#pragma once

#include "platform/base/wintypes.h"

namespace px {

void RunCloseButtonLoop(HWND hwnd, POINT ptStart);

}  // namespace px
