#include "platform/windows/display.h"

#include "platform/graphics/screen.h"
#include "platform/windows/clock.h"
#include "platform/windows/internal/paint_scheduler.h"

namespace {

// Until a display is chosen the screen is shown nowhere: waiting is plain waiting.
BOOL DefaultOpen(int, int, int) { return TRUE; }
void DefaultClose() {}
void DefaultPresent(const RECT*) {}
BOOL DefaultPumpEvents(DWORD dwTimeoutMs) {
  if (dwTimeoutMs && !PxIsVirtualClock()) Sleep(dwTimeoutMs);
  return TRUE;
}

const PxDisplay kDefaultDisplay = {"headless", DefaultOpen, DefaultClose, DefaultPresent, DefaultPumpEvents};
const PxDisplay* g_pDisplay = nullptr;

}  // namespace

void PxSetDisplay(const PxDisplay* pDisplay) { g_pDisplay = pDisplay; }

const PxDisplay* PxGetDisplay() { return g_pDisplay ? g_pDisplay : &kDefaultDisplay; }

namespace px {

void PresentScreenChanges() {
  RECT rcDirty;
  if (!PxTakeScreenDirtyRect(&rcDirty)) return;
  const PxDisplay* pDisplay = PxGetDisplay();
  if (pDisplay->Present) pDisplay->Present(&rcDirty);
}

}  // namespace px
