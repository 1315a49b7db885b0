// Filling with a system color, as the frame and scroll-bar painters do.
#pragma once

#include "platform/graphics/gdi.h"
#include "platform/graphics/system_metrics.h"

namespace px {

inline void FillSysColor(HDC hdc, const RECT& rcFill, int nColor) {
  if (!IsRectEmpty(&rcFill)) FillRect(hdc, &rcFill, GetSysColorBrush(nColor));
}

}  // namespace px
