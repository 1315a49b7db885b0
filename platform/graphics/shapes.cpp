// Filled shapes: the interior with the brush, the outline with the pen, both through ROP2.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/graphics/gdi.h"
#include "platform/graphics/internal/blit_engine.h"
#include "platform/graphics/internal/line_points.h"
#include "platform/graphics/internal/pen_object.h"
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
  // The outline is a band as wide as the pen, centred on the border pixels (inside the
  // rectangle for PS_INSIDEFRAME); the brush fills what it encloses.
  const px::PenObject* pen = dc->Pen();
  int width = std::clamp(pen->m_width, 1, 4096), before = pen->m_style == PS_INSIDEFRAME ? 0 : (width - 1) / 2;
  RECT outer{rc.left - before, rc.top - before, rc.right + (pen->m_style == PS_INSIDEFRAME ? 0 : width - 1 - before),
             rc.bottom + (pen->m_style == PS_INSIDEFRAME ? 0 : width - 1 - before)};
  RECT inner{outer.left + width, outer.top + width, outer.right - width, outer.bottom - width};
  FillArea(*dc, inner, tools.brush, tools.rop);
  int innerTop = std::min(inner.top, outer.bottom), innerBottom = std::max(inner.bottom, innerTop);
  FillArea(*dc, RECT{outer.left, outer.top, outer.right, innerTop}, tools.pen, tools.rop);
  FillArea(*dc, RECT{outer.left, innerBottom, outer.right, outer.bottom}, tools.pen, tools.rop);
  int innerLeft = std::min(inner.left, outer.right), innerRight = std::max(inner.right, innerLeft);
  FillArea(*dc, RECT{outer.left, innerTop, innerLeft, innerBottom}, tools.pen, tools.rop);
  FillArea(*dc, RECT{innerRight, innerTop, outer.right, innerBottom}, tools.pen, tools.rop);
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
  // Even-odd interior with the pixel rule of polygon regions: at row y an edge crosses at the
  // first pixel x >= its exact position, spans run from one crossing to the next. Only rows
  // the clip can show are scanned.
  if (!tools.brush.IsNull()) {
    RECT bounds = dc->Clip().Bounds();
    int top = bounds.bottom, bottom = bounds.top;
    for (const POINT& p : pts) {
      top = std::min(top, int(p.y));
      bottom = std::max(bottom, int(p.y));
    }
    top = std::max(top, int(bounds.top));
    bottom = std::min(bottom, int(bounds.bottom));
    std::vector<int64_t> xs;
    for (int y = top; y < bottom; ++y) {
      xs.clear();
      for (size_t i = 0; i < pts.size(); ++i) {
        POINT a = pts[i], b = pts[(i + 1) % pts.size()];
        if (a.y == b.y) continue;
        if (a.y > b.y) std::swap(a, b);
        if (y < a.y || y >= b.y) continue;
        int64_t dy = int64_t(b.y) - a.y;
        int64_t num = int64_t(a.x) * dy + (int64_t(y) - a.y) * (int64_t(b.x) - a.x);
        xs.push_back(num >= 0 ? (num + dy - 1) / dy : -((-num) / dy));  // ceil(num / dy)
      }
      std::sort(xs.begin(), xs.end());
      for (size_t i = 0; i + 1 < xs.size(); i += 2) {
        Span span{PxClampCoord(xs[i]), PxClampCoord(xs[i + 1])};
        FillSpan(*dc, y, span, tools.brush, tools.rop);
      }
    }
  }
  if (!tools.pen.IsNull()) {
    std::vector<POINT> outline;
    for (size_t i = 0; i < pts.size(); ++i) px::LinePoints(pts[i], pts[(i + 1) % pts.size()], dc->Clip().Bounds(), &outline);
    px::PlotPixels(*dc, outline.data(), outline.size(), tools.pen, tools.rop);
  }
  return TRUE;
}
