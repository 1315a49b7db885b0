// Lines with the selected pen (width 1, the last pixel left out, ROP2 applied) and single
// pixels.
#include <algorithm>
#include <vector>

#include "platform/graphics/gdi.h"
#include "platform/graphics/internal/blit_engine.h"
#include "platform/graphics/internal/line_points.h"
#include "platform/graphics/internal/pen_object.h"
#include "platform/graphics/internal/raster_op.h"

namespace px {

// Draws pen lines and sets or reads single pixels. LineTo starts at the pen position that MoveToEx
// stores in the DC state, while Polyline takes its points from the caller; both hand each segment
// to DrawLine. That converts the ends to surface coordinates, has LinePoints list the pixels, and
// plots them or, for wide pens, fills squares around them. SetPixel and GetPixel skip the pen and
// access the surface directly.
void LinePoints(POINT a, POINT b, const RECT& bounds, std::vector<POINT>* points) {
  int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
  bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
  int64_t steps = major < 0 ? -major : major, minorSteps = minor < 0 ? -minor : minor;
  if (steps == 0) return;
  int64_t majorStep = major < 0 ? -1 : 1, minorStep = minor < 0 ? -1 : 1;
  int64_t start = xMajor ? a.x : a.y, minorStart = xMajor ? a.y : a.x;
  int64_t lo = xMajor ? bounds.left : bounds.top, hi = xMajor ? bounds.right : bounds.bottom;
  // Steps k whose longer-axis coordinate start + k * majorStep falls in [lo, hi).
  int64_t first = majorStep > 0 ? lo - start : start - (hi - 1);
  // Going left from 10 with bounds 0 to 8, first is 3 (x = 7) and last is 10, then cut to steps -
  // 1 so that b stays out.
  int64_t last = majorStep > 0 ? hi - 1 - start : start - lo;
  first = first < 0 ? 0 : first;
  last = last > steps - 1 ? steps - 1 : last;
  for (int64_t k = first; k <= last; ++k) {
    // Adding steps - 1 rather than steps sends exact halves down: from (0,0) to (4,2), k = 1 gives
    // 7 / 8 = 0 and k = 2 gives 11 / 8 = 1.
    int64_t offset = (2 * k * minorSteps + steps - 1) / (2 * steps);
    int64_t p = start + k * majorStep, q = minorStart + offset * minorStep;
    points->push_back(xMajor ? POINT{int(p), int(q)} : POINT{int(q), int(p)});
  }
}

}  // namespace px

namespace {

// Wider pens than this draw at this width (wider than any screen).
constexpr int kMaxPenWidth = 4096;

void DrawLine(px::DeviceContext& dc, POINT from, POINT to) {
  px::BrushPattern pen = px::BrushPattern::FromPen(dc, dc.Pen());
  if (pen.IsNull()) return;
  int width = std::min(dc.Pen()->m_width, kMaxPenWidth);
  uint8_t rop = px::Rop2ToRop3(dc.m_state.rop2);
  RECT bounds = dc.Clip().Bounds();
  std::vector<POINT> points;
  if (width <= 1) {
    px::LinePoints(dc.ToSurfacePoint(from.x, from.y), dc.ToSurfacePoint(to.x, to.y), bounds, &points);
    px::PlotPixels(dc, points.data(), points.size(), pen, rop);
    return;
  }
  // A wide pen: a width x width square centred on every pixel of the thin line, painted once
  // as one area so that overlaps are not drawn twice.
  int before = width / 2;
  // A centre outside the clip can still have a square that reaches into it, so the bounds grow
  // before the points are cut to them.
  InflateRect(&bounds, width, width);
  px::LinePoints(dc.ToSurfacePoint(from.x, from.y), dc.ToSurfacePoint(to.x, to.y), bounds, &points);
  std::vector<RECT> squares;
  squares.reserve(points.size());
  for (const POINT& p : points) squares.push_back(RECT{p.x - before, p.y - before, p.x - before + width, p.y - before + width});
  for (const RECT box : px::Region::FromRects(squares)) px::BlitRect(dc, box, nullptr, &pen, rop);
}

}  // namespace

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc) return FALSE;
  if (lppt) *lppt = dc->m_state.penPos;
  dc->m_state.penPos = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc) return FALSE;
  DrawLine(*dc, dc->m_state.penPos, POINT{x, y});
  dc->m_state.penPos = POINT{x, y};
  return TRUE;
}

// Neither reads nor moves the pen position. Each segment omits its end, which the next one starts
// with, so the final point stays undrawn with a thin pen.
BOOL Polyline(HDC hdc, const POINT* apt, int cpt) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc || !apt || cpt < 2) return FALSE;
  for (int i = 1; i < cpt; ++i) DrawLine(*dc, apt[i - 1], apt[i]);
  return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc) return CLR_INVALID;
  px::Surface* surface = dc->GetSurface();
  POINT pt = dc->ToSurfacePoint(x, y);
  // WritePixel does no clipping, so this test must come before it.
  if (!surface || !PtVisible(hdc, x, y)) return CLR_INVALID;
  uint32_t value = dc->ColorToValue(color);
  px::WritePixel(*surface, pt.x, pt.y, value);
  px::NoteDrawn(*surface, RECT{pt.x, pt.y, pt.x + 1, pt.y + 1});
  // Returns the color actually stored, which can differ from the one asked for when the surface
  // cannot hold it exactly.
  return px::RgbToColorRef(surface->ValueToRgb(value));
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc) return CLR_INVALID;
  px::Surface* surface = dc->GetSurface();
  POINT pt = dc->ToSurfacePoint(x, y);
  if (!surface || !PtVisible(hdc, x, y)) return CLR_INVALID;
  return px::RgbToColorRef(surface->ValueToRgb(px::ReadPixel(*surface, pt.x, pt.y)));
}
