// The application clip region of a DC (device coordinates) and the visibility queries that
// see it combined with the system region and the surface.
#include "platform/graphics/gdi.h"
#include "platform/graphics/internal/device_context.h"
#include "platform/graphics/internal/region_object.h"
#include "platform/graphics/region/region_handle.h"

namespace {

// The clip as it stands, or the whole surface when there is none (device coordinates).
px::Region CurrentClipOrAll(const px::DeviceContext* dc) {
  if (dc->m_state.bHasClip) return dc->m_state.clip;
  const px::Surface* surface = dc->GetSurface();
  int width = surface ? surface->m_width : 0, height = surface ? surface->m_height : 0;
  // Device coordinates start at the DC's origin, so the surface edges are shifted back by it: a
  // 640x480 surface with origin (100,50) gives {-100,-50,540,430}.
  return px::Region(RECT{-dc->m_origin.x, -dc->m_origin.y, width - dc->m_origin.x, height - dc->m_origin.y});
}

int SetClip(px::DeviceContext* dc, const px::Region& clip) {
  dc->m_state.clip = clip;
  dc->m_state.bHasClip = true;
  // Must come before Clip(), which could otherwise answer from the old cache. The kind returned is
  // that of the combined clip, so a non-empty region lying outside the system region still reports
  // NULLREGION.
  dc->ClipChanged();
  return px::RegionKind(dc->Clip());
}

RECT DeviceRect(const px::DeviceContext* dc, int left, int top, int right, int bottom) {
  // Stops at device coordinates, without the DC's origin, because that is how the application clip
  // is stored. Swapped corners are put in order.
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
    // A null region means "no clip" and makes sense only as a copy; with another mode the call
    // fails and the present clip stays.
    if (mode != RGN_COPY) return ERROR;
    dc->m_state.bHasClip = false;
    dc->m_state.clip.Clear();
    dc->ClipChanged();
    return px::RegionKind(dc->Clip());
  }
  // A copy needs nothing of the old clip and starts empty; other modes combine with the clip, or
  // with the whole surface if there is none. Working on a local keeps the DC's clip unchanged when
  // the combination fails.
  px::Region result = mode == RGN_COPY ? px::Region() : CurrentClipOrAll(dc);
  if (!px::CombineRegion(&result, region->m_region, mode)) return ERROR;
  return SetClip(dc, result);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc) return ERROR;
  // Without a clip there would be nothing to cut from, so the whole surface stands in, and the DC
  // has an explicit clip afterwards.
  px::Region clip = CurrentClipOrAll(dc);
  clip.SubtractRect(DeviceRect(dc, left, top, right, bottom));
  return SetClip(dc, clip);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc) return ERROR;
  px::Region clip = CurrentClipOrAll(dc);
  clip.IntersectRect(DeviceRect(dc, left, top, right, bottom));
  return SetClip(dc, clip);
}

int OffsetClipRgn(HDC hdc, int x, int y) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc) return ERROR;
  if (dc->m_state.bHasClip) {
    // The offsets are device units and don't go through the logical mapping. A DC without a clip
    // has nothing to move and just reports its kind.
    dc->m_state.clip.Offset(x, y);
    dc->ClipChanged();
  }
  return px::RegionKind(dc->Clip());
}

int GetClipBox(HDC hdc, LPRECT lprect) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc || !lprect) return ERROR;
  const px::Region& clip = dc->Clip();
  int kind = px::RegionKind(clip);
  // An empty clip gives a zero rectangle directly, since the mapping below would shift it by the
  // origins.
  if (kind == NULLREGION) {
    *lprect = RECT{0, 0, 0, 0};
    return kind;
  }
  RECT rc = clip.Bounds();
  // Clip() is in surface coordinates, so the DC's origin comes off first and DPtoLP does the rest.
  // With origin (100,50), viewport origin (10,10) and window origin (0,0), bounds {100,50,300,150}
  // become {0,0,200,100} and then {-10,-10,190,90}.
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
  // Gives only the application clip, in device coordinates. The caller's region is left untouched
  // at 0 (no clip) and overwritten at 1.
  if (!dc->m_state.bHasClip) return 0;
  region->m_region = dc->m_state.clip;
  return 1;
}

BOOL PtVisible(HDC hdc, int x, int y) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc) return FALSE;
  POINT pt = dc->ToSurfacePoint(x, y);
  return dc->Clip().Contains(pt.x, pt.y) ? TRUE : FALSE;
}

BOOL RectVisible(HDC hdc, const RECT* lprect) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc || !lprect) return FALSE;
  // Works on a copy, because Clip() returns the cache itself and intersecting that would narrow
  // later drawing.
  px::Region visible = dc->Clip();
  visible.IntersectRect(dc->ToSurface(*lprect));
  return visible.IsEmpty() ? FALSE : TRUE;
}
