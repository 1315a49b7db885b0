// Region constructors: rectangles, polygons, ellipses; SetRectRgn.
#include <algorithm>
#include <memory>

#include "platform/graphics/gdi.h"
#include "platform/graphics/internal/region_object.h"
#include "platform/graphics/region/region_builder.h"
#include "platform/graphics/region/shape_scan.h"

namespace {

void SetRegionToRect(pixman_region32_t* region, int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  pixman_region32_fini(region);
  if (left == right || top == bottom) {
    pixman_region32_init(region);
  } else {
    pixman_region32_init_rect(region, left, top, static_cast<unsigned>(right - left),
                              static_cast<unsigned>(bottom - top));
  }
}

HRGN Register(std::unique_ptr<px::RegionObject> region) {
  uintptr_t handle = px::RegisterGdiObject(px::HandleType::Region, region.get());
  if (handle == 0) return nullptr;
  region.release();
  return px::ToHandle<HRGN>(handle);
}

}  // namespace

HRGN CreateRectRgn(int x1, int y1, int x2, int y2) {
  auto region = std::make_unique<px::RegionObject>();
  SetRegionToRect(&region->m_region, x1, y1, x2, y2);
  return Register(std::move(region));
}

HRGN CreateRectRgnIndirect(const RECT* lprect) {
  if (lprect == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateRectRgn(lprect->left, lprect->top, lprect->right, lprect->bottom);
}

HRGN CreatePolygonRgn(const POINT* pptl, int cPoint, int iMode) {
  if (pptl == nullptr || cPoint < 2 || (iMode != ALTERNATE && iMode != WINDING)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto region = std::make_unique<px::RegionObject>();
  px::RegionBuilder builder;
  px::ScanPolygon(pptl, cPoint, iMode, &builder);
  builder.Finish(&region->m_region);
  return Register(std::move(region));
}

HRGN CreateEllipticRgn(int x1, int y1, int x2, int y2) {
  auto region = std::make_unique<px::RegionObject>();
  px::RegionBuilder builder;
  px::ScanEllipse(x1, y1, x2, y2, &builder);
  builder.Finish(&region->m_region);
  return Register(std::move(region));
}

BOOL SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom) {
  px::RegionObject* region = px::LookupRegion(hrgn);
  if (region == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  SetRegionToRect(&region->m_region, left, top, right, bottom);
  return TRUE;
}
