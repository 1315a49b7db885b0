// Invalidation inside the window system: what geometry changes and exposures use.
#pragma once

#include "platform/windows/internal/window_object.h"

namespace px {

// Every shown window that can be seen somewhere in the area (screen coordinates) gets that
// part invalidated, with erasing; parts over a frame mark the frame for WM_NCPAINT.
void InvalidateScreenArea(const Region& screenArea);
// Invalidates the whole window: client area (erased), frame, and all its descendants.
void InvalidateWholeWindow(WindowObject* pWnd);
// Adds a client-coordinates region to the update region (null: the whole client area).
void AddToUpdateRegion(WindowObject* pWnd, const Region* pClientRgn, bool bErase);
// Forgets what the window still had to paint (hidden or destroyed windows paint nothing).
void ClearUpdateState(WindowObject* pWnd);

}  // namespace px
