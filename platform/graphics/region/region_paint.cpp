// Painting regions through the DC's rectangle calls: FillRgn, FrameRgn, PaintRgn, InvertRgn.
// Regions are in logical coordinates, as the rectangles FillRect and InvertRect take.
#include "platform/graphics/gdi.h"
#include "platform/graphics/internal/region_object.h"

namespace {

template <typename PaintRect>
BOOL ForEachRect(const px::Region& region, PaintRect paint) {
  BOOL ok = TRUE;
  for (RECT rc : region) {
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
  return ForEachRect(region->m_region, [&](const RECT& rc) { return FillRect(hdc, &rc, hbr) != 0; });
}

BOOL PaintRgn(HDC hdc, HRGN hrgn) {
  auto hbr = static_cast<HBRUSH>(GetCurrentObject(hdc, OBJ_BRUSH));
  if (hbr == nullptr) return FALSE;
  return FillRgn(hdc, hrgn, hbr);
}

BOOL InvertRgn(HDC hdc, HRGN hrgn) {
  px::RegionObject* region = Lookup(hrgn);
  if (region == nullptr) return FALSE;
  return ForEachRect(region->m_region, [&](const RECT& rc) { return InvertRect(hdc, &rc); });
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
  px::Region inner = region->m_region;
  const int offsets[4][2] = {{w, 0}, {-w, 0}, {0, h}, {0, -h}};
  for (const auto& offset : offsets) {
    px::Region shifted = region->m_region;
    shifted.Offset(offset[0], offset[1]);
    inner.Intersect(shifted);
  }
  px::Region frame = region->m_region;
  frame.Subtract(inner);
  return ForEachRect(frame, [&](const RECT& rc) { return FillRect(hdc, &rc, hbr) != 0; });
}
