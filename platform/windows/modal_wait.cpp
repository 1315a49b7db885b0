/*
 * Blocks in WaitMessage on a real clock; on the virtual clock it pumps the display first, so that
 * input found there spares running the idle hook.
 */
#include "platform/windows/clock.h"
#include "platform/windows/display.h"
#include "platform/windows/internal/message_queue_state.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/modal_loop.h"

BOOL PxWaitForModalInput() {
  if (!PxIsVirtualClock()) {
    WaitMessage();
    return TRUE;
  }
  const PxDisplay* display = PxGetDisplay();
  if (display && display->PumpEvents) display->PumpEvents(0);
  if (GetQueueStatus(QS_ALLINPUT) != 0) return TRUE;
  return px::RunIdleHook() ? TRUE : FALSE;
}
