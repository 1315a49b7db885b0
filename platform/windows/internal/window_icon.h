// The icons a window shows: WM_SETICON / WM_GETICON for DefWindowProc, and the one its
// caption draws.
#pragma once

#include "platform/base/wintypes.h"

namespace px {

struct WindowObject;

// ICON_BIG or ICON_SMALL; the previous icon (0 for another type). The window does not own it.
LRESULT SetWindowIcon(WindowObject* pWnd, WPARAM nType, HICON hIcon);
// ICON_BIG, ICON_SMALL, or ICON_SMALL2 (the icon the caption shows).
LRESULT GetWindowIcon(const WindowObject* pWnd, WPARAM nType);
// The window's small icon, else its class's, else the big ones; null when none is live.
HICON CaptionIcon(const WindowObject* pWnd);

}  // namespace px
