#include "platform/windows/internal/palette_broadcast.h"

#include "platform/graphics/screen.h"
#include "platform/windows/internal/window_object.h"
#include "platform/windows/internal/window_system.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/paint.h"

namespace px {
namespace {

// wParam names the window whose DC realized (null for a DC on no window). A window that
// realizes its own palette in answer changes the system palette again: that realization is
// not broadcast once more, so the exchange cannot go on forever.
void OnPaletteChanged(HDC hdcRealizing) {
  bool& bBroadcasting = WindowSystem::Current().bBroadcastingPalette;
  if (bBroadcasting) return;
  bBroadcasting = true;
  HWND hwndRealizing = WindowFromDC(hdcRealizing);
  for (HWND hwndTop : std::vector<HWND>(DesktopObject()->children)) {
    if (LookupWindow(hwndTop)) SendMessage(hwndTop, WM_PALETTECHANGED, reinterpret_cast<WPARAM>(hwndRealizing), 0);
  }
  WindowSystem::Current().bBroadcastingPalette = false;
}

}  // namespace

void InstallPaletteBroadcast() { PxSetPaletteChangedHook(OnPaletteChanged); }

}  // namespace px
