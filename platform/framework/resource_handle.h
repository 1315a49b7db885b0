// The module whose resources the framework loads (strings, bitmaps, image lists): the
// executable unless the program sets another.
#pragma once

#include "platform/base/wintypes.h"

HINSTANCE AfxGetResourceHandle();
// NULL gives back the executable. Never returns NULL.
void AfxSetResourceHandle(HINSTANCE hInstResource);
