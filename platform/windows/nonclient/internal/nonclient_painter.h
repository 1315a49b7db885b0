// Paints a window's non-client area onto its window DC: the frame and caption through the
// frame painter, the scroll bars through the scroll-bar painter, showing the part a tracking
// loop holds pressed.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/windows/internal/window_object.h"
#include "platform/windows/nonclient/internal/frame_layout.h"
#include "platform/windows/nonclient/internal/nc_press_state.h"
#include "platform/windows/nonclient/internal/scroll_bar_geometry.h"

namespace px {

void SetNcPressState(const NcPressState& state);
const NcPressState& GetNcPressState();

// The window's layout in window coordinates (0, 0 at its top-left corner).
FrameLayout WindowFrameLayout(const WindowObject& wnd);
// The geometry of one standard scroll bar in window coordinates, thumb where it is shown.
ScrollBarGeometry WindowScrollBarGeometry(const WindowObject& wnd, const FrameLayout& layout, int nBar);

// Whether the caption shows active: what the last WM_NCACTIVATE said, else whether the window
// is the active one.
bool IsNcActive(HWND hwnd);
void SetNcActive(HWND hwnd, bool bActive);

// Paints the frame (hrgnUpdate in screen coordinates; NULL or 1 for all of it).
void PaintNonClient(HWND hwnd, HRGN hrgnUpdate);
void PaintNcCaption(HWND hwnd);
void PaintNcScrollBar(HWND hwnd, int nBar);

}  // namespace px
