// The window procedure shape every common control shares: the state object made at
// WM_NCCREATE, each message handed to the control's handler with it, and the state deleted
// at WM_NCDESTROY after the control's last look.
#pragma once

#include "platform/controls/internal/control_support.h"

namespace px::controls {

template <class State>
LRESULT DispatchWithState(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                          LRESULT (*onMessage)(HWND, State*, UINT, WPARAM, LPARAM),
                          void (*onNcDestroy)(HWND, State*) = nullptr) {
  State* pState = StateForMessage<State>(hwnd, message);
  if (!pState) return DefWindowProc(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    if (onNcDestroy) onNcDestroy(hwnd, pState);
    DeleteState<State>(hwnd);
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
  return onMessage(hwnd, pState, message, wParam, lParam);
}

}  // namespace px::controls
