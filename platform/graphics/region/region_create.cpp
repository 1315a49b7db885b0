// Region constructors: rectangles, polygons, ellipses, rectangle data; SetRectRgn.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/graphics/gdi.h"
#include "platform/graphics/region/region_handle.h"
#include "platform/graphics/region/region_builder.h"
#include "platform/graphics/region/shape_scan.h"

namespace {

// The rectangle with its corners in either order.
RECT NormalizedRect(int x1, int y1, int x2, int y2) {
  return RECT{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

HRGN FromBuilder(px::RegionBuilder* builder) {
  px::Region region;
  builder->Finish(&region);
  return px::MakeHrgn(region);
}

}  // namespace

// Equal edges make an empty region, not a failure.
HRGN CreateRectRgn(int x1, int y1, int x2, int y2) { return px::MakeHrgn(px::Region(NormalizedRect(x1, y1, x2, y2))); }

HRGN CreateRectRgnIndirect(const RECT* lprect) {
  if (lprect == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateRectRgn(lprect->left, lprect->top, lprect->right, lprect->bottom);
}

HRGN CreatePolygonRgn(const POINT* pptl, int cPoint, int iMode) {
  // Two points pass the test: they give the same edge once down and once up, whose spans have no
  // width, so the region comes out empty.
  if (pptl == nullptr || cPoint < 2 || (iMode != ALTERNATE && iMode != WINDING)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  px::RegionBuilder builder;
  px::ScanPolygon(pptl, cPoint, iMode, &builder);
  return FromBuilder(&builder);
}

// The corners may come in either order because ScanEllipse sorts them itself; a zero width or
// height adds no rows and gives an empty region.
HRGN CreateEllipticRgn(int x1, int y1, int x2, int y2) {
  px::RegionBuilder builder;
  px::ScanEllipse(x1, y1, x2, y2, &builder);
  return FromBuilder(&builder);
}

HRGN ExtCreateRegion(const XFORM* lpx, DWORD nCount, const RGNDATA* lpData) {
  // Rotations and shears would turn rectangles into other shapes: those are refused.
  const bool shapeKept = !lpx || (lpx->eM12 == 0 && lpx->eM21 == 0 && std::isfinite(lpx->eM11) &&
                                  std::isfinite(lpx->eM22) && std::isfinite(lpx->eDx) && std::isfinite(lpx->eDy));
  // The size test must come before the header fields are read and before the subtraction, which
  // would wrap below zero. Dividing the remaining bytes avoids an overflowing product: nCount = 70
  // leaves 38 bytes after the 32-byte header, room for two 16-byte rectangles, so a count of 3 is
  // refused.
  if (!lpData || !shapeKept || nCount < sizeof(RGNDATAHEADER) || lpData->rdh.dwSize != sizeof(RGNDATAHEADER) ||
      lpData->rdh.iType != RDH_RECTANGLES || lpData->rdh.nCount > (nCount - sizeof(RGNDATAHEADER)) / sizeof(RECT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Clamped before rounding so that the result fits into int32_t whatever the scale and shift.
  auto at = [](double v) { return int32_t(std::lround(std::clamp(v, -1e9, 1e9))); };
  std::vector<RECT> rects;
  rects.reserve(lpData->rdh.nCount);
  for (DWORD i = 0; i < lpData->rdh.nCount; ++i) {
    RECT r;
    std::memcpy(&r, lpData->Buffer + i * sizeof(RECT), sizeof r);  // the buffer need not be aligned
    if (lpx)
      r = RECT{at(double(r.left) * lpx->eM11 + lpx->eDx), at(double(r.top) * lpx->eM22 + lpx->eDy),
               at(double(r.right) * lpx->eM11 + lpx->eDx), at(double(r.bottom) * lpx->eM22 + lpx->eDy)};
    // A negative scale swaps the edges: with eM11 = -1 and eDx = 0, 10..20 becomes -10..-20, and
    // sorting makes it -20..-10. Unsorted, FromRects would drop it as empty.
    rects.push_back(NormalizedRect(r.left, r.top, r.right, r.bottom));
  }
  return px::MakeHrgn(px::Region::FromRects(rects));
}

BOOL SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom) {
  // An empty rectangle still succeeds, since SetHrgn then reports NULLREGION; only ERROR stands
  // for a bad handle.
  if (px::SetHrgn(hrgn, px::Region(NormalizedRect(left, top, right, bottom))) == ERROR) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
