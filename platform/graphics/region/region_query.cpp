// Region operations and queries: CombineRgn, OffsetRgn, PtInRegion, RectInRegion,
// GetRgnBox, EqualRgn.
#include <algorithm>
#include <utility>

#include "platform/graphics/gdi.h"
#include "platform/graphics/internal/region_object.h"
#include "platform/graphics/region/region_handle.h"

namespace {

// Sets the last error itself, so callers need only return their own failure value.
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
  // RGN_COPY uses one source, so hrgnSrc2 is not looked up and may be null in that mode.
  px::RegionObject* src2 = iMode == RGN_COPY ? src1 : Lookup(hrgnSrc2);
  if (src2 == nullptr) return ERROR;
  // Worked out in a copy because the destination may also be a source: for a = b - a the old a
  // must survive until the end. A failure also leaves the destination unchanged.
  px::Region result = src1->m_region;
  if (!px::CombineRegion(&result, src2->m_region, iMode)) {
    // CombineRegion returns false both for an unknown mode and when memory ran out; the mode's
    // range tells the two apart.
    if (iMode < RGN_AND || iMode > RGN_COPY) SetLastError(ERROR_INVALID_PARAMETER);
    return ERROR;
  }
  dst->m_region = std::move(result);
  return px::RegionKind(dst->m_region);
}

int OffsetRgn(HRGN hrgn, int x, int y) {
  px::RegionObject* region = Lookup(hrgn);
  if (region == nullptr) return ERROR;
  region->m_region.Offset(x, y);
  // Taken after the move, since Offset drops what leaves the coordinate range and can change the
  // kind.
  return px::RegionKind(region->m_region);
}

BOOL PtInRegion(HRGN hrgn, int x, int y) {
  px::RegionObject* region = Lookup(hrgn);
  if (region == nullptr) return FALSE;
  return region->m_region.Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN hrgn, const RECT* lprect) {
  px::RegionObject* region = Lookup(hrgn);
  if (region == nullptr || lprect == nullptr) return FALSE;
  // Overlaps treats reversed edges as empty, so they are sorted first: (20, 5, 10, 15) is tested
  // as (10, 5, 20, 15).
  RECT rc{std::min(lprect->left, lprect->right), std::min(lprect->top, lprect->bottom),
          std::max(lprect->left, lprect->right), std::max(lprect->top, lprect->bottom)};
  return region->m_region.Overlaps(rc) ? TRUE : FALSE;
}

int GetRgnBox(HRGN hrgn, LPRECT lprc) {
  px::RegionObject* region = Lookup(hrgn);
  if (region == nullptr || lprc == nullptr) return ERROR;
  *lprc = region->m_region.Bounds();
  // An empty region gives a box of zeros and NULLREGION, which differs from ERROR.
  return px::RegionKind(region->m_region);
}

BOOL EqualRgn(HRGN hrgn1, HRGN hrgn2) {
  px::RegionObject* a = Lookup(hrgn1);
  px::RegionObject* b = Lookup(hrgn2);
  // ERROR is zero and so reads as FALSE; the last error set by Lookup tells a bad handle from
  // unequal regions.
  if (a == nullptr || b == nullptr) return ERROR;
  return a->m_region == b->m_region ? TRUE : FALSE;
}
