// Which part of a laid-out window a point is over (the WM_NCHITTEST answer).
#pragma once

#include "platform/base/wintypes.h"
#include "platform/windows/nonclient/internal/frame_layout.h"

namespace px {

// ptLayout is in the layout's coordinate space. Thick frames answer the side and corner codes
// (corners reach along the edges as far as a caption button is wide); other frames and client
// edges answer HTBORDER.
LRESULT HitTestFrame(const FrameLayout& layout, POINT ptLayout);

}  // namespace px
