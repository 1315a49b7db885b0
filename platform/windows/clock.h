// The one clock all waiting and timers go through: real (monotonic, real sleeping) or
// virtual (time moves only when advanced; Sleep advances it at once).
#pragma once

#include "platform/base/wintypes.h"

DWORD GetTickCount();
ULONGLONG GetTickCount64();
void Sleep(DWORD dwMilliseconds);

void PxUseVirtualClock(BOOL bVirtual);  // tests: TRUE; the virtual clock starts where the real one is
BOOL PxIsVirtualClock();
void PxAdvanceClock(DWORD dwMilliseconds);  // virtual only: due timers and caret blinks follow
