// The four message-box icons (stop, question, exclamation, information): the stock icons.
#pragma once

#include "platform/base/wintypes.h"

namespace px {

// uIcon: MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION or MB_ICONASTERISK.
void DrawMessageBoxIcon(HDC hdc, const RECT& rc, UINT uIcon);

}  // namespace px
