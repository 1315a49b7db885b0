// Turns raw input events into window messages: the mouse by capture, z-order, window regions
// and WM_NCHITTEST; the keyboard to the focus window. Called by the queue.
#pragma once

#include "platform/windows/internal/message_queue_state.h"

namespace px {

// The last button press, for telling double clicks.
struct LastPress {
  int nButton = -1;
  HWND hwnd = nullptr;
  bool bClient = false;
  DWORD time = 0;
  POINT ptScreen = {};
};

// Routes an event into event.msg. Returns false when the event goes to no window (it is
// dropped): outside every window, or on a disabled top-level window.
bool CookInputEvent(InputEvent& event);
// What happens when a routed input message is taken off the queue: key state, keyboard hook,
// mouse activation and WM_SETCURSOR. Returns false when the message is swallowed.
bool TakeInputMessage(InputEvent& event);

}  // namespace px
