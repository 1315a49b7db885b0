// Region constructors: rectangles, polygons, ellipses, rectangle data; SetRectRgn.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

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

HRGN ExtCreateRegion(const XFORM* lpx, DWORD nCount, const RGNDATA* lpData) {
  // Rotations and shears would turn rectangles into other shapes: those are refused.
  const bool shapeKept = !lpx || (lpx->eM12 == 0 && lpx->eM21 == 0 && std::isfinite(lpx->eM11) &&
                                  std::isfinite(lpx->eM22) && std::isfinite(lpx->eDx) && std::isfinite(lpx->eDy));
  if (!lpData || !shapeKept || nCount < sizeof(RGNDATAHEADER) || lpData->rdh.dwSize != sizeof(RGNDATAHEADER) ||
      lpData->rdh.iType != RDH_RECTANGLES || lpData->rdh.nCount > (nCount - sizeof(RGNDATAHEADER)) / sizeof(RECT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto at = [](double v) { return int32_t(std::lround(std::clamp(v, -1e9, 1e9))); };
  std::vector<pixman_box32_t> boxes;
  boxes.reserve(lpData->rdh.nCount);
  for (DWORD i = 0; i < lpData->rdh.nCount; ++i) {
    RECT r;
    std::memcpy(&r, lpData->Buffer + i * sizeof(RECT), sizeof r);  // the buffer need not be aligned
    pixman_box32_t box{r.left, r.top, r.right, r.bottom};
    if (lpx)
      box = {at(double(r.left) * lpx->eM11 + lpx->eDx), at(double(r.top) * lpx->eM22 + lpx->eDy),
             at(double(r.right) * lpx->eM11 + lpx->eDx), at(double(r.bottom) * lpx->eM22 + lpx->eDy)};
    if (box.x1 > box.x2) std::swap(box.x1, box.x2);
    if (box.y1 > box.y2) std::swap(box.y1, box.y2);
    if (box.x1 < box.x2 && box.y1 < box.y2) boxes.push_back(box);
  }
  auto region = std::make_unique<px::RegionObject>();  // empty
  if (boxes.empty()) return Register(std::move(region));
  pixman_region32_fini(&region->m_region);
  if (!pixman_region32_init_rects(&region->m_region, boxes.data(), int(boxes.size()))) {
    pixman_region32_fini(&region->m_region);  // out of memory: leave a valid region to delete
    pixman_region32_init(&region->m_region);
    return nullptr;
  }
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
