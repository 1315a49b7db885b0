// The pixels of a width-1 line, as LineTo draws it.
#pragma once

#include <vector>

#include "platform/base/wintypes.h"

namespace px {

// The pixels from a to b, b itself excluded: one per step along the longer axis, the other
// coordinate rounded to nearest with halves rounded toward a. Only steps whose longer-axis
// coordinate lies inside bounds are produced.
void LinePoints(POINT a, POINT b, const RECT& bounds, std::vector<POINT>* points);

}  // namespace px
