// Scan conversion of polygons and ellipses into pixel rows, with the pixel-inclusion rule
// of region shapes: top and left edges in, bottom and right edges out.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/graphics/region/region_builder.h"

namespace px {

// Rows that must be walked one by one (those crossed by sloped edges or by an ellipse) are
// scanned only within -kShapeScanLimit..kShapeScanLimit, far beyond any screen or bitmap:
// the work for a huge shape stays bounded. Bands between vertical edges are kept whole.
// Polygon points are clamped into the coordinate range first.
inline constexpr int kShapeScanLimit = 1 << 16;

// A closed polygon filled with ALTERNATE (even-odd) or WINDING (non-zero) rule.
void ScanPolygon(const POINT* points, int nPoints, int fillMode, RegionBuilder* builder);

// The ellipse inscribed in the normalised rectangle (right and bottom edges out).
void ScanEllipse(int left, int top, int right, int bottom, RegionBuilder* builder);

}  // namespace px
