// The width and height that creating a window from a rectangle asks for: a rectangle whose left
// edge is CW_USEDEFAULT asks for the default size; other sizes are the edges' differences,
// computed without overflow and kept in the coordinate range.
#pragma once

#include "platform/base/coord_limits.h"
#include "platform/base/wintypes.h"
#include "platform/windows/styles.h"

namespace px {

inline SIZE CreateSizeOf(const RECT& rect) {
  if (rect.left == CW_USEDEFAULT) return {CW_USEDEFAULT, CW_USEDEFAULT};
  return {PxClampCoord(static_cast<long long>(rect.right) - rect.left),
          PxClampCoord(static_cast<long long>(rect.bottom) - rect.top)};
}

}  // namespace px
