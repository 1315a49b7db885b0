// What the framework keeps per thread: the message being handled (GetCurrentMessage), the
// object being attached to the window under creation, and the thread's CWinThread.
#pragma once

#include "platform/windows/user.h"

class CWnd;
class CWinThread;

namespace px {

struct FrameworkThreadState {
  MSG lastSentMsg{};             // the innermost message a window procedure is handling
  CWnd* pWndInit = nullptr;      // attached by the creation hook to the next new window
  CWinThread* pThread = nullptr;
};

FrameworkThreadState& ThreadState();

}  // namespace px
