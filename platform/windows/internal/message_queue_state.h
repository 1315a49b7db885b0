// The thread's queue inside the window system: posted messages, raw input waiting to be
// turned into messages, the quit flag, and what the last message taken said; and the idle
// script that waiting runs on the virtual clock.
#pragma once

#include <deque>

#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"

namespace px {

enum class InputKind { MouseMove, MouseButton, MouseWheel, Key, Char };

// One input event as the display (or the test API) gave it. It is routed to a window
// ("cooked") the first time the queue looks at it, so routing sees the windows as earlier
// messages left them.
struct InputEvent {
  InputKind kind = InputKind::MouseMove;
  POINT ptScreen = {};
  int nButton = 0;   // PX_BUTTON_*
  bool bDown = false;
  int nDelta = 0;    // wheel
  int nVirtKey = 0;
  unsigned ch = 0;   // WM_CHAR code point
  DWORD time = 0;
  WORD mouseKeys = 0;    // MK_* as the event arrived
  bool bAltDown = false;
  bool bKeyWasDown = false;  // the key was already down (auto-repeat)
  bool bCooked = false;
  MSG msg = {};      // valid once cooked
  LRESULT nHitTest = HTNOWHERE;  // of a routed mouse event
};

struct ThreadQueue {
  std::deque<MSG> posted;
  std::deque<InputEvent> input;
  bool bQuit = false;
  int nQuitCode = 0;
  DWORD lastTime = 0;
  POINT ptLastScreen = {};
};

struct IdleHook {
  PxIdleHook hook = nullptr;
  void* pContext = nullptr;
};

ThreadQueue& CurrentQueue();
// Adds an input event; consecutive mouse moves not looked at yet merge into one.
void QueueInputEvent(const InputEvent& event);
// Drops posted and not yet routed messages of a window that is going away.
void ForgetQueuedMessages(HWND hwnd);
// Runs the idle hook; true when it did something (the queue should be looked at again).
bool RunIdleHook();

}  // namespace px
