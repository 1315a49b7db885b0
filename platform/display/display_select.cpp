#include "platform/display/display_select.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/display/headless_display.h"
#include "platform/display/sdl_display.h"
#include "platform/graphics/screen.h"

namespace {

const PxDisplay* g_started = nullptr;

bool HasGraphicalSession() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

const char* PxChooseDisplayName(const char* pszName) {
  if (!pszName || !*pszName) pszName = std::getenv("PELLIX_DISPLAY");
  if (!pszName || !*pszName) return HasGraphicalSession() ? "sdl" : "headless";
  if (std::strcmp(pszName, "sdl") == 0) return "sdl";
  if (std::strcmp(pszName, "headless") == 0) return "headless";
  return nullptr;
}

BOOL PxStartDisplay(const char* pszName, int cx, int cy, int bpp) {
  const char* name = PxChooseDisplayName(pszName);
  if (!name) {
    std::fprintf(stderr, "pellix: unknown display \"%s\" (use \"sdl\" or \"headless\")\n",
                 pszName && *pszName ? pszName : std::getenv("PELLIX_DISPLAY"));
    return FALSE;
  }
  if (cx <= 0 || cy <= 0 || (bpp != 32 && bpp != 8)) return FALSE;
  PxStopDisplay();
  if (!PxInitScreen(cx, cy, bpp)) return FALSE;
  const PxDisplay* display = std::strcmp(name, "sdl") == 0 ? PxSdlDisplay() : PxHeadlessDisplay();
  if (!display->Open(cx, cy, bpp)) {
    if (display == PxHeadlessDisplay()) return FALSE;
    std::fprintf(stderr, "pellix: using the headless display instead\n");
    display = PxHeadlessDisplay();
    if (!display->Open(cx, cy, bpp)) return FALSE;
  }
  g_started = display;
  PxSetDisplay(display);
  return TRUE;
}

void PxStopDisplay() {
  if (!g_started) return;
  if (PxGetDisplay() == g_started) PxSetDisplay(nullptr);
  g_started->Close();
  g_started = nullptr;
}
