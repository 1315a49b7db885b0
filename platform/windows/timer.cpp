/*
 * Keeps a list of timers for each thread and builds WM_TIMER messages from it on demand, so an
 * expired timer waits in the list until somebody asks. Taking a due timer with removal moves its
 * due time on; looking without removal leaves it due. Timers with a window are identified by
 * window and id together, those without one by id alone.
 */
#include "platform/windows/timer.h"

#include <vector>

#include "platform/windows/clock.h"
#include "platform/windows/cursor.h"
#include "platform/windows/internal/caret_blink.h"
#include "platform/windows/internal/timer_list.h"
#include "platform/windows/internal/window_object.h"
#include "platform/windows/internal/window_system.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

namespace px {
namespace {

TimerTable& ThreadTimers() { return WindowSystem::Current().ThisThread().timers; }

std::vector<Timer>& Timers() { return ThreadTimers().timers; }

DWORD ClampElapse(UINT uElapse) {
  if (uElapse < USER_TIMER_MINIMUM) return USER_TIMER_MINIMUM;
  if (uElapse > USER_TIMER_MAXIMUM) return USER_TIMER_MAXIMUM;
  return uElapse;
}

bool Matches(const Timer& timer, HWND hwndFilter) {
  if (!hwndFilter) return true;
  return timer.hwnd == hwndFilter || IsChild(hwndFilter, timer.hwnd);
}

}  // namespace

// A timer due at 100 with a period of 50, taken at 230, gives one message and is next due at 280.
bool TakeDueTimer(HWND hwndFilter, MSG* pMsg, bool bRemove) {
  ULONGLONG now = GetTickCount64();
  // The most overdue timer first, so that a short timer cannot starve a long one.
  Timer* pDue = nullptr;
  for (Timer& timer : Timers()) {
    if (timer.due <= now && Matches(timer, hwndFilter) && (!pDue || timer.due < pDue->due)) pDue = &timer;
  }
  if (!pDue) return false;
  pMsg->hwnd = pDue->hwnd;
  pMsg->message = WM_TIMER;
  pMsg->wParam = pDue->id;
  pMsg->lParam = reinterpret_cast<LPARAM>(pDue->proc);
  pMsg->time = static_cast<DWORD>(now);
  GetCursorPos(&pMsg->pt);
  // Periods missed while nobody looked merge into this one message.
  if (bRemove) pDue->due = now + pDue->elapse;
  return true;
}

// *pDue is written only when something is pending, so callers must test the result first. The time
// can lie in the past.
bool NextTimerDue(ULONGLONG* pDue, bool bIncludeCaret) {
  bool bAny = false;
  for (const Timer& timer : Timers()) {
    if (!bAny || timer.due < *pDue) *pDue = timer.due;
    bAny = true;
  }
  ULONGLONG blink = 0;
  if (bIncludeCaret && NextCaretBlink(&blink) && (!bAny || blink < *pDue)) {
    *pDue = blink;
    bAny = true;
  }
  return bAny;
}

// lParam is only compared with the procedures recorded here. A message whose timer was killed or
// given another procedure in the meantime yields null, not a stale pointer.
TIMERPROC TimerProcFor(HWND hwnd, UINT_PTR id, LPARAM lParam) {
  for (const Timer& timer : Timers()) {
    if (timer.hwnd == hwnd && timer.id == id && reinterpret_cast<LPARAM>(timer.proc) == lParam) return timer.proc;
  }
  return nullptr;
}

void KillWindowTimers(HWND hwnd) {
  std::erase_if(Timers(), [hwnd](const Timer& timer) { return timer.hwnd == hwnd; });
}

}  // namespace px

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
  if (hWnd && !px::LookupWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  ULONGLONG due = GetTickCount64() + px::ClampElapse(uElapse);
  auto& timers = px::Timers();
  if (hWnd) {
    for (px::Timer& timer : timers) {
      if (timer.hwnd == hWnd && timer.id == nIDEvent) {
        timer.elapse = px::ClampElapse(uElapse);
        // Setting an existing timer again restarts its period from now instead of adding a second
        // entry.
        timer.due = due;
        timer.proc = lpTimerFunc;
        // The entry keeps id 0 although 1 is returned, so KillTimer finds it only under 0.
        return nIDEvent ? nIDEvent : 1;
      }
    }
    timers.push_back({hWnd, nIDEvent, px::ClampElapse(uElapse), due, lpTimerFunc});
    // A window timer with id 0 still succeeds; report a nonzero result as documented.
    return nIDEvent ? nIDEvent : 1;
  }
  if (nIDEvent) {
    for (px::Timer& timer : timers) {
      if (!timer.hwnd && timer.id == nIDEvent) {
        timer.elapse = px::ClampElapse(uElapse);
        timer.due = due;
        timer.proc = lpTimerFunc;
        return nIDEvent;
      }
    }
  }
  // A requested id that names no windowless timer is ignored: asking for 7 gives the next counter
  // value, and KillTimer needs that one.
  UINT_PTR id = px::ThreadTimers().nextThreadTimerId++;
  timers.push_back({nullptr, id, px::ClampElapse(uElapse), due, lpTimerFunc});
  return id;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
  auto& timers = px::Timers();
  for (auto it = timers.begin(); it != timers.end(); ++it) {
    if (it->hwnd == hWnd && it->id == uIDEvent) {
      // Erasing invalidates the iterator, so the loop must not go on after this.
      timers.erase(it);
      // A WM_TIMER already taken by PeekMessage(PM_NOREMOVE) is not queued: nothing else to drop.
      return TRUE;
    }
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}
