// Draws the classic 3-D frame of a window: outer frame, caption with title, system-menu box
// and close button, client edge and the size box. Scroll bars are drawn by the
// scroll-bar painter.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/windows/nonclient/internal/frame_layout.h"

namespace px {

struct FramePaintState {
  bool bActive = false;
  const char* pszTitle = "";
  bool bClosePressed = false;
  HICON hIcon = nullptr;  // the caption's icon; none: the system-menu box
};

// The whole frame except the scroll bars.
void PaintFrame(HDC hdc, const FrameLayout& layout, DWORD dwStyle, const FramePaintState& state);
// Just the caption bar (activation changes, the close button pressed or released).
void PaintCaption(HDC hdc, const FrameLayout& layout, DWORD dwStyle, const FramePaintState& state);

}  // namespace px
