// The one desktop surface and its system palette, as the rest of the graphics code sees them.
#pragma once

#include <memory>

#include "platform/graphics/internal/surface.h"

namespace px {

class PaletteObject;

// The screen surface, created on first use (1024 x 768, 32-bit) unless PxInitScreen ran.
std::shared_ptr<Surface> ScreenSurface();
// Adds a drawn rectangle (screen coordinates) to the dirty area.
void AddScreenDirty(const RECT& rcScreen);

// Maps a logical palette into the 8-bit screen's system palette: foreground realization claims
// free (non-static) entries, reusing exact matches; background realization only maps to
// existing entries. Returns the number of system entries whose color changed (0 on a 32-bit
// screen).
UINT RealizeOnScreen(PaletteObject& palette, bool background);
// Calls the palette-changed hook, if any.
void NotifyPaletteChanged(HDC hdcRealizing);

}  // namespace px
