/*
 * Picks a display by name or environment, makes the screen, opens the display on it and hands it
 * to the window system. A start checks the request first, closes the display that ran before,
 * makes the new screen and only then opens the new display, since opening can already draw from
 * the screen. g_started links start and stop: it holds the display opened here until PxStopDisplay
 * closes it.
 */
#include "platform/display/display_select.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/last_error.h"
#include "platform/display/headless_display.h"
#include "platform/display/sdl_display.h"
#include "platform/graphics/screen.h"

namespace {

// The display PxStartDisplay opened and PxStopDisplay has to close; null while none runs.
const PxDisplay* g_started = nullptr;

bool IsSet(const char* pszVariable) {
  const char* value = std::getenv(pszVariable);
  return value && *value;
}

bool HasGraphicalSession() { return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"); }

}  // namespace

const char* PxChooseDisplayName(const char* pszName) {
  if (!pszName || !*pszName) pszName = std::getenv("PELLIX_DISPLAY");
  if (!pszName || !*pszName) return HasGraphicalSession() ? "sdl" : "headless";
  if (std::strcmp(pszName, "sdl") == 0) return "sdl";
  if (std::strcmp(pszName, "headless") == 0) return "headless";
  return nullptr;
}

BOOL PxStartDisplay(const char* pszName, int cx, int cy, int bpp) {
  // An explicit request, by argument or variable, must not turn silently into the headless
  // display; only an automatic choice may.
  bool bAsked = (pszName && *pszName) || IsSet("PELLIX_DISPLAY");
  const char* name = PxChooseDisplayName(pszName);
  if (!name) {
    PxSetLastErrorText(ERROR_INVALID_PARAMETER, "unknown display \"%s\" (use \"sdl\" or \"headless\")",
                       pszName && *pszName ? pszName : std::getenv("PELLIX_DISPLAY"));
    return FALSE;
  }
  if (cx <= 0 || cy <= 0 || (bpp != 32 && bpp != 8)) {
    PxSetLastErrorText(ERROR_INVALID_PARAMETER, "no screen of %d x %d pixels at %d bits per pixel (32 or 8)", cx, cy, bpp);
    return FALSE;
  }
  bool bSdl = std::strcmp(name, "sdl") == 0;
  // SDL would pick an invisible driver rather than fail: an explicit request for a window
  // nobody can see is an error, unless a video driver is named on purpose.
  if (bSdl && bAsked && !HasGraphicalSession() && !IsSet("SDL_VIDEODRIVER")) {
    PxSetLastErrorText(ERROR_NOT_SUPPORTED,
                       "the sdl display needs a graphical session (DISPLAY or WAYLAND_DISPLAY is not set); "
                       "use the headless display instead");
    return FALSE;
  }
  // Comes after the checks, so a refused request leaves the running display open, and before the
  // screen it shows is replaced.
  PxStopDisplay();
  if (!PxInitScreen(cx, cy, bpp)) {
    PxSetLastErrorText(ERROR_NOT_ENOUGH_MEMORY, "cannot make a screen of %d x %d pixels", cx, cy);
    return FALSE;
  }
  const PxDisplay* display = bSdl ? PxSdlDisplay() : PxHeadlessDisplay();
  if (!display->Open(cx, cy, bpp)) {
    if (!bSdl || bAsked) return FALSE;  // the display said why
    // Chosen automatically: a session that cannot show SDL windows still runs, unseen.
    std::fprintf(stderr, "pellix: %s; using the headless display instead\n", PxGetErrorText());
    display = PxHeadlessDisplay();
    if (!display->Open(cx, cy, bpp)) return FALSE;
  }
  g_started = display;
  PxSetDisplay(display);
  return TRUE;
}

void PxStopDisplay() {
  if (!g_started) return;
  // Detaches only our own display, so one that other code has set since stays in place.
  if (PxGetDisplay() == g_started) PxSetDisplay(nullptr);
  g_started->Close();
  g_started = nullptr;
}
