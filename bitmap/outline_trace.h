// Traces the outline of a bitmap's opaque pixels (inside and not the transparent index)
// into a closed polygon: an 8-neighbour boundary walk, clockwise on screen, whose vertices
// are the boundary pixels where the walk changes direction.
#pragma once

#include <vector>

#include "bitmap/pixel_buffer.h"
#include "platform/base/wintypes.h"

namespace dib {

// Fills vertices with the closed outline (the first vertex repeated at the end) and returns
// true; returns false, vertices untouched, when the walk finds no start or does not close
// within its step bound.
bool TraceOutline(const PixelBuffer& px, int transIndex, std::vector<POINT>& vertices);

}  // namespace dib
