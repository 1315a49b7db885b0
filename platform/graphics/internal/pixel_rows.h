// Runs of pixel values read from and written to a surface row (callers pass coordinates
// inside the surface). Written values are cut to the surface's depth.
#pragma once

#include "platform/graphics/internal/surface.h"

namespace px {

void ReadRow(const Surface& s, int x, int y, int n, uint32_t* values);
void WriteRow(Surface& s, int x, int y, int n, const uint32_t* values);
void FillRow(Surface& s, int x, int y, int n, uint32_t value);

}  // namespace px
