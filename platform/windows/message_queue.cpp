// The message path: the display or the test API queues raw input (input.h), the queue routes
// it and hands out messages in this order: posted messages, input, WM_QUIT, WM_PAINT, WM_TIMER.
// DispatchMessage calls the window procedure; SendMessage calls it directly.
#include "platform/windows/message_queue.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <vector>

#include "platform/windows/caret.h"
#include "platform/windows/clock.h"
#include "platform/windows/cursor.h"
#include "platform/windows/display.h"
#include "platform/windows/internal/caret_blink.h"
#include "platform/windows/internal/hook_chain.h"
#include "platform/windows/internal/input_router.h"
#include "platform/windows/internal/message_queue_state.h"
#include "platform/windows/internal/paint_scheduler.h"
#include "platform/windows/internal/timer_list.h"
#include "platform/windows/internal/window_object.h"
#include "platform/windows/internal/window_system.h"
#include "platform/windows/window.h"

namespace px {

ThreadQueue& CurrentQueue() { return WindowSystem::Current().ThisThread().queue; }

bool RunIdleHook() {
  const IdleHook& idle = WindowSystem::Current().idleHook;
  return idle.hook && idle.hook(idle.pContext);
}

void QueueInputEvent(const InputEvent& event) {
  ThreadQueue& queue = CurrentQueue();
  if (event.kind == InputKind::MouseMove && !queue.input.empty()) {
    InputEvent& last = queue.input.back();
    if (last.kind == InputKind::MouseMove && !last.bCooked) {
      last = event;
      return;
    }
  }
  queue.input.push_back(event);
}

void ForgetQueuedMessages(HWND hwnd) {
  ThreadQueue& queue = CurrentQueue();
  std::erase_if(queue.posted, [hwnd](const MSG& msg) { return msg.hwnd == hwnd; });
  std::erase_if(queue.input, [hwnd](const InputEvent& event) { return event.bCooked && event.msg.hwnd == hwnd; });
}

namespace {

// hwnd filter: null takes everything, (HWND)-1 only thread messages, else the window and
// its descendants.
bool MatchesWindow(HWND hwndMsg, HWND hwndFilter) {
  if (!hwndFilter) return true;
  if (hwndFilter == reinterpret_cast<HWND>(-1)) return hwndMsg == nullptr;
  return hwndMsg == hwndFilter || IsChild(hwndFilter, hwndMsg);
}

bool MatchesRange(UINT message, UINT min, UINT max) {
  if (min == 0 && max == 0) return true;
  return message >= min && message <= max;
}

MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg = {};
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = GetTickCount();
  GetCursorPos(&msg.pt);
  return msg;
}

bool TakePosted(ThreadQueue& queue, LPMSG lpMsg, HWND hwnd, UINT min, UINT max, bool bRemove) {
  for (auto it = queue.posted.begin(); it != queue.posted.end(); ++it) {
    if (MatchesWindow(it->hwnd, hwnd) && MatchesRange(it->message, min, max)) {
      *lpMsg = *it;
      if (bRemove) queue.posted.erase(it);
      return true;
    }
  }
  return false;
}

bool TakeInput(ThreadQueue& queue, LPMSG lpMsg, HWND hwnd, UINT min, UINT max, bool bRemove) {
  // Routing sends messages (WM_NCHITTEST) that may change the queue: walk by index.
  for (size_t i = 0; i < queue.input.size();) {
    if (!queue.input[i].bCooked) {
      InputEvent event = queue.input[i];
      bool bRouted = CookInputEvent(event);
      if (i >= queue.input.size()) return false;
      if (!bRouted) {
        queue.input.erase(queue.input.begin() + static_cast<ptrdiff_t>(i));
        continue;
      }
      event.bCooked = true;
      queue.input[i] = event;
    }
    const MSG& msg = queue.input[i].msg;
    if (!MatchesWindow(msg.hwnd, hwnd) || !MatchesRange(msg.message, min, max)) {
      ++i;
      continue;
    }
    if (!bRemove) {
      *lpMsg = msg;
      return true;
    }
    InputEvent event = queue.input[i];
    queue.input.erase(queue.input.begin() + static_cast<ptrdiff_t>(i));
    if (TakeInputMessage(event)) {
      *lpMsg = event.msg;
      return true;
    }
    // Swallowed (keyboard hook, activation click that eats): look at the next one.
  }
  return false;
}

bool PeekOnce(LPMSG lpMsg, HWND hwnd, UINT min, UINT max, UINT flags) {
  ThreadQueue& queue = CurrentQueue();
  bool bRemove = (flags & PM_REMOVE) != 0;
  if (TakePosted(queue, lpMsg, hwnd, min, max, bRemove)) return true;
  if (TakeInput(queue, lpMsg, hwnd, min, max, bRemove)) return true;
  if (queue.bQuit && MatchesRange(WM_QUIT, min, max) && (!hwnd || hwnd == reinterpret_cast<HWND>(-1))) {
    *lpMsg = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(queue.nQuitCode), 0);
    if (bRemove) queue.bQuit = false;
    return true;
  }
  BlinkCaretIfDue();
  if (MatchesRange(WM_PAINT, min, max) && hwnd != reinterpret_cast<HWND>(-1)) {
    if (HWND hwndPaint = NextWindowToPaint(hwnd)) {
      *lpMsg = MakeMessage(hwndPaint, WM_PAINT, 0, 0);
      return true;
    }
  }
  if (MatchesRange(WM_TIMER, min, max)) {
    MSG msg;
    if (TakeDueTimer(hwnd == reinterpret_cast<HWND>(-1) ? nullptr : hwnd, &msg, bRemove) &&
        (hwnd != reinterpret_cast<HWND>(-1) || !msg.hwnd)) {
      *lpMsg = msg;
      return true;
    }
  }
  return false;
}

}  // namespace
}  // namespace px

using px::CurrentQueue;
using px::LookupWindow;
using px::LookupWindowOrSetError;

DWORD GetCurrentThreadId() {
  thread_local DWORD id = static_cast<DWORD>(syscall(SYS_gettid));
  return id;
}

LRESULT CallWindowProc(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (!lpPrevWndFunc) return 0;
  return lpPrevWndFunc(hWnd, Msg, wParam, lParam);
}

LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (hWnd == HWND_BROADCAST) {
    // A window may go away while it answers: walk a copy of the list.
    for (HWND hwndTop : std::vector<HWND>(px::DesktopObject()->children)) SendMessage(hwndTop, Msg, wParam, lParam);
    return 0;
  }
  px::WindowObject* pWnd = LookupWindowOrSetError(hWnd);
  if (!pWnd) return 0;
  return CallWindowProc(pWnd->wndProc, hWnd, Msg, wParam, lParam);
}

BOOL SendNotifyMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (hWnd != HWND_BROADCAST && !LookupWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  SendMessage(hWnd, Msg, wParam, lParam);
  return TRUE;
}

BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (hWnd == HWND_BROADCAST) {
    for (HWND hwndTop : px::DesktopObject()->children) PostMessage(hwndTop, Msg, wParam, lParam);
    return TRUE;
  }
  px::WindowObject* pWnd = hWnd ? LookupWindow(hWnd) : nullptr;
  if (hWnd && !pWnd) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Queues live in their threads: a message for another thread's window would land in the
  // wrong queue and never arrive, so it is refused rather than lost.
  if (pWnd && pWnd->threadId != GetCurrentThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  CurrentQueue().posted.push_back(px::MakeMessage(hWnd, Msg, wParam, lParam));
  return TRUE;
}

BOOL PostThreadMessage(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam) {
  // Queues live in their threads; only the calling thread's queue is reachable.
  if (idThread != GetCurrentThreadId()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  CurrentQueue().posted.push_back(px::MakeMessage(nullptr, Msg, wParam, lParam));
  return TRUE;
}

void PostQuitMessage(int nExitCode) {
  CurrentQueue().bQuit = true;
  CurrentQueue().nQuitCode = nExitCode;
}

BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  if (!lpMsg) return FALSE;
  if (hWnd && hWnd != reinterpret_cast<HWND>(-1) && !LookupWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  MSG msg;
  if (!px::PeekOnce(&msg, hWnd, wMsgFilterMin, wMsgFilterMax, wRemoveMsg)) {
    // The queue ran dry: what was painted goes to the display now.
    px::PresentScreenChanges();
    return FALSE;
  }
  px::CallGetMessageHooks(&msg, (wRemoveMsg & PM_REMOVE) != 0);
  *lpMsg = msg;
  CurrentQueue().lastTime = msg.time;
  CurrentQueue().ptLastScreen = msg.pt;
  return TRUE;
}

BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  if (!lpMsg) return -1;
  if (hWnd && hWnd != reinterpret_cast<HWND>(-1) && !LookupWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return -1;
  }
  for (;;) {
    if (PeekMessage(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, PM_REMOVE)) return lpMsg->message != WM_QUIT;
    WaitMessage();
    if (PeekMessage(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, PM_REMOVE)) return lpMsg->message != WM_QUIT;
    if (PxIsVirtualClock()) {
      // Nothing came and nothing can come by itself: the caller's loop goes round once.
      *lpMsg = px::MakeMessage(nullptr, WM_NULL, 0, 0);
      return TRUE;
    }
  }
}

BOOL WaitMessage() {
  px::PresentScreenChanges();
  if (GetQueueStatus(QS_ALLINPUT) != 0) return TRUE;
  ULONGLONG due = 0;
  const PxDisplay* pDisplay = PxGetDisplay();
  if (PxIsVirtualClock()) {
    // Waiting lets virtual time pass: the display first, then the test's idle script, then
    // the clock jumps to the next timer that posts a message.
    if (pDisplay && pDisplay->PumpEvents) pDisplay->PumpEvents(0);
    if (GetQueueStatus(QS_ALLINPUT) != 0 || px::RunIdleHook()) return TRUE;
    if (px::NextTimerDue(&due, false)) {
      ULONGLONG now = GetTickCount64();
      if (due > now) PxAdvanceClock(static_cast<DWORD>(due - now));
      return TRUE;
    }
    return TRUE;
  }
  DWORD timeout = 100;  // short waits keep the caret blinking
  if (px::NextTimerDue(&due, true)) {
    ULONGLONG now = GetTickCount64();
    DWORD untilDue = due > now ? static_cast<DWORD>(due - now) : 0;
    if (untilDue < timeout) timeout = untilDue;
  }
  if (pDisplay && pDisplay->PumpEvents) {
    if (!pDisplay->PumpEvents(timeout)) PostQuitMessage(0);
  } else {
    Sleep(timeout);
  }
  return TRUE;
}

void PxSetIdleHook(PxIdleHook hook, void* pContext) { px::WindowSystem::Current().idleHook = {hook, pContext}; }

LRESULT DispatchMessage(const MSG* lpMsg) {
  if (!lpMsg) return 0;
  if (lpMsg->message == WM_TIMER && lpMsg->lParam) {
    // Only a live timer's own procedure is called: a posted WM_TIMER cannot name any address.
    TIMERPROC proc = px::TimerProcFor(lpMsg->hwnd, lpMsg->wParam, lpMsg->lParam);
    if (!proc) return 0;
    proc(lpMsg->hwnd, WM_TIMER, lpMsg->wParam, GetTickCount());
    return 0;
  }
  if (!lpMsg->hwnd) return 0;
  return SendMessage(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

DWORD GetMessagePos() {
  POINT ptScreen = CurrentQueue().ptLastScreen;
  return static_cast<DWORD>(MAKELONG(static_cast<SHORT>(ptScreen.x), static_cast<SHORT>(ptScreen.y)));
}

LONG GetMessageTime() { return static_cast<LONG>(CurrentQueue().lastTime); }

BOOL InSendMessage() {
  // Every send is a direct call on the caller's own thread.
  return FALSE;
}

DWORD GetQueueStatus(UINT flags) {
  px::ThreadQueue& queue = CurrentQueue();
  DWORD status = 0;
  if (!queue.posted.empty() || queue.bQuit) status |= QS_POSTMESSAGE;
  for (const px::InputEvent& event : queue.input) {
    if (event.kind == px::InputKind::MouseMove) status |= QS_MOUSEMOVE;
    else if (event.kind == px::InputKind::Key || event.kind == px::InputKind::Char) status |= QS_KEY;
    else status |= QS_MOUSEBUTTON;
  }
  if ((flags & QS_PAINT) && px::NextWindowToPaint(nullptr, true)) status |= QS_PAINT;
  MSG msg;
  if ((flags & QS_TIMER) && px::TakeDueTimer(nullptr, &msg, false)) status |= QS_TIMER;
  return status & flags;
}
