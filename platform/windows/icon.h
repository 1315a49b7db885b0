// Icons of windows: LoadIcon, the icons a window shows (WM_SETICON / WM_GETICON, the class's
// hIcon and hIconSm) and the stock IDI_ icons.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/graphics/image_list.h"
#include "platform/graphics/stock_icons.h"

#define ICON_SMALL2 2

// hInstance NULL: a stock icon by IDI_ id. Otherwise the module's RT_GROUP_ICON resource at
// the system's icon size (SM_CXICON). The icon is shared: every call gives the same handle,
// and it is not destroyed.
HICON LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName);
inline HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpIconName) { return LoadIconA(hInstance, lpIconName); }
