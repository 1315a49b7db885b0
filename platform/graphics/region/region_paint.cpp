// Painting regions through the DC's rectangle calls: FillRgn, FrameRgn, PaintRgn, InvertRgn.
// Regions are in logical coordinates, as the rectangles FillRect and InvertRect take.
#include "platform/graphics/gdi.h"
#include "platform/graphics/internal/region_object.h"

namespace {

template <typename PaintRect>
BOOL ForEachRect(const pixman_region32_t* region, PaintRect paint) {
  int nRects = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(region), &nRects);
  BOOL ok = TRUE;
  for (int i = 0; i < nRects; ++i) {
    RECT rc{boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2};
    if (!paint(rc)) ok = FALSE;
  }
  return ok;
}

px::RegionObject* Lookup(HRGN hrgn) {
  px::RegionObject* region = px::LookupRegion(hrgn);
  if (region == nullptr) SetLastError(ERROR_INVALID_HANDLE);
  return region;
}

}  // namespace

BOOL FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr) {
  px::RegionObject* region = Lookup(hrgn);
  if (region == nullptr || hbr == nullptr) return FALSE;
  return ForEachRect(&region->m_region, [&](const RECT& rc) { return FillRect(hdc, &rc, hbr) != 0; });
}

BOOL PaintRgn(HDC hdc, HRGN hrgn) {
  auto hbr = static_cast<HBRUSH>(GetCurrentObject(hdc, OBJ_BRUSH));
  if (hbr == nullptr) return FALSE;
  return FillRgn(hdc, hrgn, hbr);
}

BOOL InvertRgn(HDC hdc, HRGN hrgn) {
  px::RegionObject* region = Lookup(hrgn);
  if (region == nullptr) return FALSE;
  return ForEachRect(&region->m_region, [&](const RECT& rc) { return InvertRect(hdc, &rc); });
}

BOOL FrameRgn(HDC hdc, HRGN hrgn, HBRUSH hbr, int w, int h) {
  px::RegionObject* region = Lookup(hrgn);
  if (region == nullptr || hbr == nullptr) return FALSE;
  if (w <= 0 || h <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The frame is the region minus the region shrunk by w horizontally and h vertically; the
  // shrunk region is the intersection of the region shifted by +-w and +-h.
  pixman_region32_t inner, shifted, frame;
  pixman_region32_init(&inner);
  pixman_region32_init(&shifted);
  pixman_region32_init(&frame);
  pixman_region32_copy(&inner, &region->m_region);
  const int offsets[4][2] = {{w, 0}, {-w, 0}, {0, h}, {0, -h}};
  for (const auto& offset : offsets) {
    pixman_region32_copy(&shifted, &region->m_region);
    pixman_region32_translate(&shifted, offset[0], offset[1]);
    pixman_region32_intersect(&inner, &inner, &shifted);
  }
  pixman_region32_subtract(&frame, &region->m_region, &inner);
  BOOL ok = ForEachRect(&frame, [&](const RECT& rc) { return FillRect(hdc, &rc, hbr) != 0; });
  pixman_region32_fini(&inner);
  pixman_region32_fini(&shifted);
  pixman_region32_fini(&frame);
  return ok;
}
