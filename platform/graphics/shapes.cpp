// Filled shapes: the interior with the brush, the outline with the pen, both through ROP2.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/graphics/gdi.h"
#include "platform/graphics/internal/blit_engine.h"
#include "platform/graphics/internal/line_points.h"
#include "platform/graphics/internal/region_object.h"
#include "platform/graphics/internal/raster_op.h"

namespace {

struct Span {
  int left, right;  // [left, right)
  bool Empty() const { return right <= left; }
};

void FillArea(px::DeviceContext& dc, const RECT& rc, const px::BrushPattern& pattern, uint8_t rop) {
  if (rc.right <= rc.left || rc.bottom <= rc.top || pattern.IsNull()) return;
  px::BlitRect(dc, rc, nullptr, &pattern, rop);
}

void FillSpan(px::DeviceContext& dc, int y, Span span, const px::BrushPattern& pattern, uint8_t rop) {
  FillArea(dc, RECT{span.left, y, span.right, y + 1}, pattern, rop);
}

struct Tools {
  px::BrushPattern brush, pen;
  uint8_t rop;
};

Tools ToolsOf(const px::DeviceContext& dc) {
  return Tools{px::BrushPattern::FromBrush(dc, dc.Brush()), px::BrushPattern::FromPen(dc, dc.Pen()),
               px::Rop2ToRop3(dc.m_state.rop2)};
}

}  // namespace

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc) return FALSE;
  RECT rc = dc->ToSurface(RECT{left, top, right, bottom});
  Tools tools = ToolsOf(*dc);
  if (tools.pen.IsNull()) {
    // Without an outline the fill covers one pixel less on the right and bottom.
    FillArea(*dc, RECT{rc.left, rc.top, rc.right - 1, rc.bottom - 1}, tools.brush, tools.rop);
    return TRUE;
  }
  if (rc.right <= rc.left || rc.bottom <= rc.top) return TRUE;
  FillArea(*dc, RECT{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1}, tools.brush, tools.rop);
  FillArea(*dc, RECT{rc.left, rc.top, rc.right, rc.top + 1}, tools.pen, tools.rop);
  if (rc.bottom - 1 > rc.top) FillArea(*dc, RECT{rc.left, rc.bottom - 1, rc.right, rc.bottom}, tools.pen, tools.rop);
  FillArea(*dc, RECT{rc.left, rc.top + 1, rc.left + 1, rc.bottom - 1}, tools.pen, tools.rop);
  if (rc.right - 1 > rc.left) FillArea(*dc, RECT{rc.right - 1, rc.top + 1, rc.right, rc.bottom - 1}, tools.pen, tools.rop);
  return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc) return FALSE;
  RECT rc = dc->ToSurface(RECT{left, top, right, bottom});
  if (rc.right <= rc.left || rc.bottom <= rc.top) return TRUE;
  Tools tools = ToolsOf(*dc);
  double cx = (rc.left + rc.right) / 2.0, cy = (rc.top + rc.bottom) / 2.0;
  double a = (rc.right - rc.left) / 2.0, b = (rc.bottom - rc.top) / 2.0;
  // Rows are worked out only where the clip can show them (plus a row either side, which
  // decides what is outline).
  RECT bounds = dc->Clip().Bounds();
  int firstRow = std::max(int(rc.top), int(bounds.top) - 1), endRow = std::min(int(rc.bottom), int(bounds.bottom) + 1);
  if (endRow <= firstRow) return TRUE;
  int rows = endRow - firstRow;
  // The pixels whose centres lie inside the ellipse, row by row.
  std::vector<Span> spans(size_t(rows) + 2, Span{0, 0});
  auto spanOf = [&](int y) {
    double dy = (y + 0.5 - cy) / b;
    if (dy * dy >= 1.0) return Span{0, 0};
    double ext = a * std::sqrt(1.0 - dy * dy);
    int l = int(std::ceil(cx - ext - 0.5)), r = int(std::floor(cx + ext - 0.5)) + 1;
    return Span{std::max(l, int(rc.left)), std::min(r, int(rc.right))};
  };
  for (int i = -1; i <= rows; ++i) {
    int y = firstRow + i;
    if (y >= rc.top && y < rc.bottom) spans[size_t(i + 1)] = spanOf(y);
  }
  for (int i = 0; i < rows; ++i) {
    Span span = spans[size_t(i) + 1];
    if (span.Empty()) continue;
    const Span& above = spans[size_t(i)];
    const Span& below = spans[size_t(i) + 2];
    // Interior: inside here, above and below, and not at the row's ends; the rest is outline.
    Span inner{0, 0};
    if (tools.pen.IsNull()) {
      inner = span;
    } else if (!above.Empty() && !below.Empty()) {
      inner = Span{std::max({span.left + 1, above.left, below.left}), std::min({span.right - 1, above.right, below.right})};
    }
    int y = firstRow + i;
    if (inner.Empty()) {
      FillSpan(*dc, y, span, tools.pen, tools.rop);
      continue;
    }
    FillSpan(*dc, y, inner, tools.brush, tools.rop);
    FillSpan(*dc, y, Span{span.left, inner.left}, tools.pen, tools.rop);
    FillSpan(*dc, y, Span{inner.right, span.right}, tools.pen, tools.rop);
  }
  return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* apt, int cpt) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc || !apt || cpt < 2) return FALSE;
  Tools tools = ToolsOf(*dc);
  std::vector<POINT> pts(static_cast<size_t>(cpt));
  for (int i = 0; i < cpt; ++i) pts[size_t(i)] = dc->ToSurfacePoint(apt[i].x, apt[i].y);
  // The interior is the polygon's region (even-odd), so fills match CreatePolygonRgn.
  if (!tools.brush.IsNull()) {
    HRGN hrgn = CreatePolygonRgn(pts.data(), cpt, ALTERNATE);
    if (px::RegionObject* region = px::LookupRegion(hrgn)) {
      int nBoxes = 0;
      const pixman_box32_t* boxes = pixman_region32_rectangles(&region->m_region, &nBoxes);
      for (int i = 0; i < nBoxes; ++i) {
        px::BlitRect(*dc, RECT{boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2}, nullptr, &tools.brush, tools.rop);
      }
    }
    DeleteObject(hrgn);
  }
  if (!tools.pen.IsNull()) {
    std::vector<POINT> outline;
    for (size_t i = 0; i < pts.size(); ++i) px::LinePoints(pts[i], pts[(i + 1) % pts.size()], dc->Clip().Bounds(), &outline);
    px::PlotPixels(*dc, outline.data(), outline.size(), tools.pen, tools.rop);
  }
  return TRUE;
}
