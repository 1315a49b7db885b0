// Focus, activation and capture as other parts of the window system change them.
#pragma once

#include "platform/windows/internal/window_object.h"

namespace px {

struct FocusState {
  HWND hwndFocus = nullptr;
  HWND hwndActive = nullptr;
  HWND hwndCapture = nullptr;
};

// A window (and its descendants) is being hidden or destroyed: capture, focus and activation
// leave it; activation passes to the next shown top-level window.
void WindowLeavingScreen(HWND hwnd, bool bDestroying);
// Activates a top-level window (WM_NCACTIVATE, WM_ACTIVATE, WM_QUERYNEWPALETTE); nState is
// WA_ACTIVE or WA_CLICKACTIVE. Returns the previously active window.
HWND ActivateTopLevel(HWND hwnd, int nState);

}  // namespace px
