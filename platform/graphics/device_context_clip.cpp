// The application clip region of a DC (device coordinates) and the visibility queries that
// see it combined with the system region and the surface.
#include "platform/graphics/gdi.h"
#include "platform/graphics/internal/device_context.h"
#include "platform/graphics/internal/region_object.h"

namespace {

// The clip as it stands, or the whole surface when there is none (device coordinates).
px::PixelRegion CurrentClipOrAll(const px::DeviceContext* dc) {
  if (dc->m_state.bHasClip) return dc->m_state.clip;
  const px::Surface* surface = dc->GetSurface();
  int width = surface ? surface->m_width : 0, height = surface ? surface->m_height : 0;
  return px::PixelRegion(RECT{-dc->m_origin.x, -dc->m_origin.y, width - dc->m_origin.x, height - dc->m_origin.y});
}

int SetClip(px::DeviceContext* dc, const px::PixelRegion& clip) {
  dc->m_state.clip = clip;
  dc->m_state.bHasClip = true;
  dc->ClipChanged();
  return px::RegionKind(dc->Clip().Get());
}

RECT DeviceRect(const px::DeviceContext* dc, int left, int top, int right, int bottom) {
  POINT a = dc->ToDevice(left, top), b = dc->ToDevice(right, bottom);
  return RECT{PX_MIN(a.x, b.x), PX_MIN(a.y, b.y), PX_MAX(a.x, b.x), PX_MAX(a.y, b.y)};
}

}  // namespace

int SelectClipRgn(HDC hdc, HRGN hrgn) { return ExtSelectClipRgn(hdc, hrgn, RGN_COPY); }

int ExtSelectClipRgn(HDC hdc, HRGN hrgn, int mode) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc) return ERROR;
  px::RegionObject* region = hrgn ? px::LookupRegion(hrgn) : nullptr;
  if (hrgn && !region) return ERROR;
  if (!region) {
    if (mode != RGN_COPY) return ERROR;
    dc->m_state.bHasClip = false;
    pixman_region32_clear(dc->m_state.clip.Get());
    dc->ClipChanged();
    return px::RegionKind(dc->Clip().Get());
  }
  px::PixelRegion result;
  px::PixelRegion current = CurrentClipOrAll(dc);
  pixman_region32_t* given = &region->m_region;
  switch (mode) {
    case RGN_COPY:
      pixman_region32_copy(result.Get(), given);
      break;
    case RGN_AND:
      pixman_region32_intersect(result.Get(), current.Get(), given);
      break;
    case RGN_OR:
      pixman_region32_union(result.Get(), current.Get(), given);
      break;
    case RGN_DIFF:
      pixman_region32_subtract(result.Get(), current.Get(), given);
      break;
    case RGN_XOR: {
      px::PixelRegion both, either;
      pixman_region32_intersect(both.Get(), current.Get(), given);
      pixman_region32_union(either.Get(), current.Get(), given);
      pixman_region32_subtract(result.Get(), either.Get(), both.Get());
      break;
    }
    default:
      return ERROR;
  }
  return SetClip(dc, result);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc) return ERROR;
  px::PixelRegion clip = CurrentClipOrAll(dc);
  px::PixelRegion cut(DeviceRect(dc, left, top, right, bottom));
  pixman_region32_subtract(clip.Get(), clip.Get(), cut.Get());
  return SetClip(dc, clip);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc) return ERROR;
  px::PixelRegion clip = CurrentClipOrAll(dc);
  clip.IntersectRect(DeviceRect(dc, left, top, right, bottom));
  return SetClip(dc, clip);
}

int OffsetClipRgn(HDC hdc, int x, int y) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc) return ERROR;
  if (dc->m_state.bHasClip) {
    dc->m_state.clip.Translate(x, y);
    dc->ClipChanged();
  }
  return px::RegionKind(dc->Clip().Get());
}

int GetClipBox(HDC hdc, LPRECT lprect) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc || !lprect) return ERROR;
  const px::PixelRegion& clip = dc->Clip();
  int kind = px::RegionKind(clip.Get());
  if (kind == NULLREGION) {
    *lprect = RECT{0, 0, 0, 0};
    return kind;
  }
  RECT rc = clip.Bounds();
  POINT pts[2] = {{rc.left - dc->m_origin.x, rc.top - dc->m_origin.y},
                  {rc.right - dc->m_origin.x, rc.bottom - dc->m_origin.y}};
  DPtoLP(hdc, pts, 2);
  *lprect = RECT{pts[0].x, pts[0].y, pts[1].x, pts[1].y};
  return kind;
}

int GetClipRgn(HDC hdc, HRGN hrgn) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  px::RegionObject* region = px::LookupRegion(hrgn);
  if (!dc || !region) return -1;
  if (!dc->m_state.bHasClip) return 0;
  pixman_region32_copy(&region->m_region, dc->m_state.clip.Get());
  return 1;
}

BOOL PtVisible(HDC hdc, int x, int y) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc) return FALSE;
  POINT pt = dc->ToSurfacePoint(x, y);
  return pixman_region32_contains_point(const_cast<pixman_region32_t*>(dc->Clip().Get()), pt.x, pt.y, nullptr) ? TRUE
                                                                                                              : FALSE;
}

BOOL RectVisible(HDC hdc, const RECT* lprect) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc || !lprect) return FALSE;
  px::PixelRegion visible = dc->Clip();
  visible.IntersectRect(dc->ToSurface(*lprect));
  return visible.Empty() ? FALSE : TRUE;
}
