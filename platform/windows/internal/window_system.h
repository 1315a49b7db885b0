// The one owner of the window system's state for a session: focus, capture, the cursor, the
// caret, key state, press tracking, the menu loop under way, a lone Alt press, the default
// window position, handed-out DCs, the locked window, the idle hook, and one queue (with its
// timers and hooks) per thread. A session starts with the first call that needs the state and
// ends with EndSession, which destroys the session's windows and then all of this at once:
// nothing can carry over into the next one.
//
// Threads: windows belong to the thread that made them, and only that thread gets their
// messages. Each thread that uses the queue gets its own ThreadState (queue, timers, hooks),
// made on its first use; everything else here is the GUI thread's and is touched only from it.
//
// Process-wide, outside any session: the handle table, window classes, the desktop window,
// system cursors, the clock, the display, the screen, modules and resources.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "platform/windows/internal/caret_blink.h"
#include "platform/windows/internal/cursor_state.h"
#include "platform/windows/internal/focus_state.h"
#include "platform/windows/internal/hook_chain.h"
#include "platform/windows/internal/input_router.h"
#include "platform/windows/internal/key_state_table.h"
#include "platform/windows/internal/message_queue_state.h"
#include "platform/windows/internal/timer_list.h"
#include "platform/windows/internal/window_dc.h"
#include "platform/windows/nonclient/internal/nc_press_state.h"

namespace px {

class MenuLoop;  // menu_tracker.cpp

struct ThreadState {
  ThreadQueue queue;
  TimerTable timers;
  HookChain hooks;
};

class WindowSystem {
 public:
  WindowSystem();
  ~WindowSystem();
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;

  // The session's state, made when the session starts (first use).
  static WindowSystem& Current();
  // Destroys every window of the session, then the state. The next call of Current starts a
  // new session.
  static void EndSession();

  // The calling thread's queue, timers and hooks.
  ThreadState& ThisThread();

  FocusState focus;
  CursorState cursor;
  CaretState caret;
  KeyStateTables keys;
  LastPress lastPress;           // double-click detection
  NcPressState ncPress;          // what a non-client tracking loop holds down
  HandedOutDCs handedOutDCs;
  IdleHook idleHook;
  HWND hwndLocked = nullptr;     // LockWindowUpdate
  int nCascade = 0;              // next CW_USEDEFAULT position of overlapped windows
  bool bBroadcastingPalette = false;  // WM_PALETTECHANGED under way: no second round
  int nNestedFrameChanges = 0;   // scroll bars shown or hidden from inside a frame change
  MenuLoop* pMenuLoop = nullptr; // the menu loop under way (pop-up or menu bar), owned by its caller
  bool bAltAlone = false;        // the last system key pressed was Alt, nothing else since

 private:
  uint64_t m_nSession;
  std::mutex m_threadsLock;  // the map only; each ThreadState is used by its own thread
  std::map<DWORD, std::unique_ptr<ThreadState>> m_threads;
};

}  // namespace px
