// Timers inside the window system: the queue takes due WM_TIMER messages from here.
#pragma once

#include <vector>

#include "platform/windows/messages.h"
#include "platform/windows/timer.h"

namespace px {

struct Timer {
  HWND hwnd;
  UINT_PTR id;
  DWORD elapse;
  ULONGLONG due;
  TIMERPROC proc;
};

// One thread's timers.
struct TimerTable {
  std::vector<Timer> timers;
  UINT_PTR nextThreadTimerId = 1;  // ids of timers without a window
};

// A due timer's WM_TIMER for hwndFilter (null: any); when bRemove the timer starts its next
// period. False when none is due.
bool TakeDueTimer(HWND hwndFilter, MSG* pMsg, bool bRemove);
// Clock time of the earliest timer that can still fire (including the caret blink when
// bIncludeCaret), or false when there is none.
bool NextTimerDue(ULONGLONG* pDue, bool bIncludeCaret);
// The timer procedure behind a WM_TIMER message, or null when lParam is not a live timer's.
TIMERPROC TimerProcFor(HWND hwnd, UINT_PTR id, LPARAM lParam);
void KillWindowTimers(HWND hwnd);

}  // namespace px
