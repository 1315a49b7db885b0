// The IMAGE_ICON half of LoadImage.
#pragma once

#include "platform/base/wintypes.h"

namespace px {

HICON LoadIconImage(HINSTANCE hInst, LPCSTR lpName, int cx, int cy, UINT fuLoad);

}  // namespace px
