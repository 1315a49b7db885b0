/*
 * Does rectangle arithmetic on pixman regions and converts between them and HRGN handles. The
 * regions passed in must already be initialised, because they are changed in place or freed and
 * rebuilt. A rectangle without width or height counts as empty throughout. Crossing to or from a
 * handle copies the contents, so neither side shares storage with the other.
 */
#include "platform/windows/internal/region_util.h"

#include "platform/graphics/gdi.h"
#include "platform/graphics/internal/region_object.h"

namespace px {

ScopedRegion::ScopedRegion(const RECT& rc) {
  // RegionSetRect frees the old contents first, so the member has to be a valid region before that
  // call.
  pixman_region32_init(&m_region);
  RegionSetRect(&m_region, rc);
}

void RegionSetRect(pixman_region32_t* region, const RECT& rc) {
  pixman_region32_fini(region);
  // The test also guards the casts below: left 10 and right 5 would become an unsigned width of
  // 4294967291.
  if (rc.right > rc.left && rc.bottom > rc.top) {
    pixman_region32_init_rect(region, rc.left, rc.top, static_cast<unsigned>(rc.right - rc.left),
                              static_cast<unsigned>(rc.bottom - rc.top));
  } else {
    pixman_region32_init(region);
  }
}

void RegionIntersectRect(pixman_region32_t* region, const RECT& rc) {
  if (rc.right <= rc.left || rc.bottom <= rc.top) {
    pixman_region32_clear(region);
    return;
  }
  pixman_region32_intersect_rect(region, region, rc.left, rc.top, static_cast<unsigned>(rc.right - rc.left),
                                 static_cast<unsigned>(rc.bottom - rc.top));
}

void RegionSubtractRect(pixman_region32_t* region, const RECT& rc) {
  if (rc.right <= rc.left || rc.bottom <= rc.top) return;
  ScopedRegion cut(rc);
  pixman_region32_subtract(region, region, cut.get());
}

void RegionBounds(const pixman_region32_t* region, RECT* prc) {
  pixman_region32_t* r = const_cast<pixman_region32_t*>(region);
  if (!pixman_region32_not_empty(r)) {
    SetRectEmpty(prc);
    return;
  }
  // The extents span gaps: boxes covering 0 to 10 and 20 to 30 give 0 to 30.
  const pixman_box32_t* box = pixman_region32_extents(r);
  SetRect(prc, box->x1, box->y1, box->x2, box->y2);
}

bool RegionContains(const pixman_region32_t* region, int x, int y) {
  return pixman_region32_contains_point(const_cast<pixman_region32_t*>(region), x, y, nullptr) != 0;
}

HRGN MakeHrgn(const pixman_region32_t* region) {
  HRGN hrgn = CreateRectRgn(0, 0, 0, 0);
  RegionObject* pRgn = LookupRegion(hrgn);
  if (!pRgn) return nullptr;
  pixman_region32_copy(&pRgn->m_region, const_cast<pixman_region32_t*>(region));
  return hrgn;
}

bool CopyFromHrgn(pixman_region32_t* region, HRGN hrgn) {
  RegionObject* pRgn = LookupRegion(hrgn);
  if (!pRgn) return false;
  pixman_region32_copy(region, &pRgn->m_region);
  return true;
}

}  // namespace px
