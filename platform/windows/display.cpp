/*
 * Holds the one display table of the process and hands it the changed parts of the screen.
 */
#include "platform/windows/display.h"

#include "platform/graphics/screen.h"
#include "platform/windows/internal/paint_scheduler.h"

namespace {

const PxDisplay* g_pDisplay = nullptr;  // for the whole process: chosen at start-up

}  // namespace

void PxSetDisplay(const PxDisplay* pDisplay) { g_pDisplay = pDisplay; }

const PxDisplay* PxGetDisplay() { return g_pDisplay; }

namespace px {

void PresentScreenChanges() {
  RECT rcDirtyScreen;
  if (!PxTakeScreenDirtyRect(&rcDirtyScreen)) return;
  const PxDisplay* pDisplay = PxGetDisplay();
  // With no display set, or one without Present, the change is shown nowhere.
  if (pDisplay && pDisplay->Present) pDisplay->Present(&rcDirtyScreen);
}

}  // namespace px
