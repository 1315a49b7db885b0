// Region operations and queries: CombineRgn, OffsetRgn, PtInRegion, RectInRegion,
// GetRgnBox, EqualRgn.
#include <algorithm>

#include "platform/graphics/gdi.h"
#include "platform/graphics/internal/region_object.h"

namespace {

px::RegionObject* Lookup(HRGN hrgn) {
  px::RegionObject* region = px::LookupRegion(hrgn);
  if (region == nullptr) SetLastError(ERROR_INVALID_HANDLE);
  return region;
}

}  // namespace

int CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode) {
  px::RegionObject* dst = Lookup(hrgnDst);
  px::RegionObject* src1 = Lookup(hrgnSrc1);
  if (dst == nullptr || src1 == nullptr) return ERROR;
  if (iMode == RGN_COPY) {
    if (!pixman_region32_copy(&dst->m_region, &src1->m_region)) return ERROR;
    return px::RegionKind(&dst->m_region);
  }
  px::RegionObject* src2 = Lookup(hrgnSrc2);
  if (src2 == nullptr) return ERROR;
  pixman_bool_t ok = FALSE;
  switch (iMode) {
    case RGN_AND:
      ok = pixman_region32_intersect(&dst->m_region, &src1->m_region, &src2->m_region);
      break;
    case RGN_OR:
      ok = pixman_region32_union(&dst->m_region, &src1->m_region, &src2->m_region);
      break;
    case RGN_DIFF:
      ok = pixman_region32_subtract(&dst->m_region, &src1->m_region, &src2->m_region);
      break;
    case RGN_XOR: {
      // (a - b) | (b - a); temporaries because dst may be either source.
      pixman_region32_t aOnly, bOnly;
      pixman_region32_init(&aOnly);
      pixman_region32_init(&bOnly);
      ok = pixman_region32_subtract(&aOnly, &src1->m_region, &src2->m_region) &&
           pixman_region32_subtract(&bOnly, &src2->m_region, &src1->m_region) &&
           pixman_region32_union(&dst->m_region, &aOnly, &bOnly);
      pixman_region32_fini(&aOnly);
      pixman_region32_fini(&bOnly);
      break;
    }
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return ERROR;
  }
  return ok ? px::RegionKind(&dst->m_region) : ERROR;
}

int OffsetRgn(HRGN hrgn, int x, int y) {
  px::RegionObject* region = Lookup(hrgn);
  if (region == nullptr) return ERROR;
  pixman_region32_translate(&region->m_region, x, y);
  return px::RegionKind(&region->m_region);
}

BOOL PtInRegion(HRGN hrgn, int x, int y) {
  px::RegionObject* region = Lookup(hrgn);
  if (region == nullptr) return FALSE;
  return pixman_region32_contains_point(&region->m_region, x, y, nullptr) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN hrgn, const RECT* lprect) {
  px::RegionObject* region = Lookup(hrgn);
  if (region == nullptr || lprect == nullptr) return FALSE;
  pixman_box32_t box{std::min(lprect->left, lprect->right), std::min(lprect->top, lprect->bottom),
                     std::max(lprect->left, lprect->right), std::max(lprect->top, lprect->bottom)};
  if (box.x1 == box.x2 || box.y1 == box.y2) return FALSE;
  return pixman_region32_contains_rectangle(&region->m_region, &box) != PIXMAN_REGION_OUT ? TRUE : FALSE;
}

int GetRgnBox(HRGN hrgn, LPRECT lprc) {
  px::RegionObject* region = Lookup(hrgn);
  if (region == nullptr || lprc == nullptr) return ERROR;
  int kind = px::RegionKind(&region->m_region);
  if (kind == NULLREGION) {
    SetRectEmpty(lprc);
  } else {
    const pixman_box32_t* box = pixman_region32_extents(&region->m_region);
    SetRect(lprc, box->x1, box->y1, box->x2, box->y2);
  }
  return kind;
}

BOOL EqualRgn(HRGN hrgn1, HRGN hrgn2) {
  px::RegionObject* a = Lookup(hrgn1);
  px::RegionObject* b = Lookup(hrgn2);
  if (a == nullptr || b == nullptr) return ERROR;
  bool emptyA = !pixman_region32_not_empty(&a->m_region);
  bool emptyB = !pixman_region32_not_empty(&b->m_region);
  if (emptyA || emptyB) return emptyA == emptyB ? TRUE : FALSE;  // empty regions may keep different extents
  return pixman_region32_equal(&a->m_region, &b->m_region) ? TRUE : FALSE;
}
