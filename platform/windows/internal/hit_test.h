// Which window a screen point falls on, as mouse input sees it.
#pragma once

#include "platform/windows/internal/window_object.h"

namespace px {

struct HitResult {
  HWND hwnd = nullptr;  // null: no window (outside every top-level window)
  LRESULT nHitTest = HTNOWHERE;
  bool bDisabled = false;  // the window's top-level window is disabled
};

// Walks the shown windows from the top of the z-order, inside window shapes, into children
// (a disabled child leaves the point to its parent), asking each candidate WM_NCHITTEST;
// HTTRANSPARENT passes the point on to the windows below.
HitResult HitTestScreen(POINT ptScreen);

}  // namespace px
