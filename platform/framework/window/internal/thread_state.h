// What the framework keeps per thread: the message being handled (GetCurrentMessage), the
// object being attached to the window under creation, and the thread's CWinThread.
#pragma once

#include <cstdint>

#include "platform/windows/user.h"

class CWnd;
class CWinThread;
struct AFX_MSGMAP_ENTRY;

namespace px {

struct MessageMapSlot;

// Read on every message: kept small and free of constructors so that reaching it is one load.
struct FrameworkThreadState {
  MSG lastSentMsg{};             // the innermost message a window procedure is handling
  CWnd* pWndInit = nullptr;      // attached by the creation hook to the next new window
  CWinThread* pThread = nullptr;
  // The last permanent-object lookup, valid while the handle map's generation is unchanged.
  HWND hWndLastLookup = nullptr;
  CWnd* pWndLastLookup = nullptr;
  uint64_t nLastLookupGeneration = ~uint64_t{0};
  MessageMapSlot* pMapSlots = nullptr;  // recent message map lookups, made on first use
  HWND hWndLockoutNotify = nullptr;     // its controls' notifications are dropped (UpdateData)
  HMENU hTrackingMenu = nullptr;        // the pop-up CMenu::TrackPopupMenu tracks
};

// Initial-exec: the framework is loaded with the program, and every message reads this; hidden
// and inline so that reaching it is one load inside the library.
inline __attribute__((visibility("hidden"), tls_model("initial-exec"))) thread_local FrameworkThreadState
    t_frameworkThreadState;

inline FrameworkThreadState& ThreadState() { return t_frameworkThreadState; }

}  // namespace px
