// Scan conversion of polygons and ellipses into pixel rows, with the pixel-inclusion rule
// of region shapes: top and left edges in, bottom and right edges out.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/graphics/region/region_builder.h"

namespace px {

// A closed polygon filled with ALTERNATE (even-odd) or WINDING (non-zero) rule.
void ScanPolygon(const POINT* points, int nPoints, int fillMode, RegionBuilder* builder);

// The ellipse inscribed in the normalised rectangle (right and bottom edges out).
void ScanEllipse(int left, int top, int right, int bottom, RegionBuilder* builder);

}  // namespace px
