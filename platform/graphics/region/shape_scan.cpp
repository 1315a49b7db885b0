#include "platform/graphics/region/shape_scan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/base/coord_limits.h"
#include "platform/graphics/gdi_types.h"

namespace px {

namespace {

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
  int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

// A non-horizontal polygon edge, stepped one row at a time with exact integer arithmetic:
// the crossing at the current row is q + r / dy with 0 <= r < dy.
struct Edge {
  int top;
  int bottom;  // first row not crossed
  int direction;
  int64_t dy;
  int64_t stepQ;
  int64_t stepR;
  int64_t q;
  int64_t r;

  int64_t CeilX() const { return r > 0 ? q + 1 : q; }
  void Step() {
    q += stepQ;
    r += stepR;
    if (r >= dy) {
      r -= dy;
      ++q;
    }
  }
  // n rows at once; with coordinates in range every product stays far inside 64 bits.
  void Advance(int64_t n) {
    q += stepQ * n;
    r += stepR * n;
    q += r / dy;
    r %= dy;
  }
};

struct Crossing {
  int64_t x;
  int direction;
};

int ClampToInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The spans of one row from its sorted crossings.
void SpansFromCrossings(const std::vector<Crossing>& crossings, int fillMode, std::vector<PixelSpan>* spans) {
  spans->clear();
  auto add = [spans](int64_t left, int64_t right) {
    if (left >= right) return;
    if (!spans->empty() && spans->back().right >= left) {
      spans->back().right = std::max(spans->back().right, ClampToInt(right));
    } else {
      spans->push_back(PixelSpan{ClampToInt(left), ClampToInt(right)});
    }
  };
  if (fillMode == WINDING) {
    int winding = 0;
    int64_t start = 0;
    for (const Crossing& c : crossings) {
      int before = winding;
      winding += c.direction;
      if (before == 0 && winding != 0) start = c.x;
      if (before != 0 && winding == 0) add(start, c.x);
    }
  } else {
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) add(crossings[i].x, crossings[i + 1].x);
  }
}

}  // namespace

void ScanPolygon(const POINT* points, int nPoints, int fillMode, RegionBuilder* builder) {
  std::vector<Edge> edges;
  edges.reserve(static_cast<size_t>(nPoints));
  for (int i = 0; i < nPoints; ++i) {
    const POINT& from = points[i];
    const POINT& to = points[(i + 1) % nPoints];
    POINT a{PxClampCoord(from.x), PxClampCoord(from.y)};
    POINT b{PxClampCoord(to.x), PxClampCoord(to.y)};
    if (a.y == b.y) continue;
    int direction = 1;
    if (a.y > b.y) {
      std::swap(a, b);
      direction = -1;
    }
    Edge e{};
    e.top = a.y;
    e.bottom = b.y;
    e.direction = direction;
    e.dy = static_cast<int64_t>(b.y) - a.y;
    int64_t dx = static_cast<int64_t>(b.x) - a.x;
    e.stepQ = FloorDiv(dx, e.dy);
    e.stepR = dx - e.stepQ * e.dy;
    e.q = a.x;
    e.r = 0;
    edges.push_back(e);
  }
  if (edges.empty()) return;
  std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.top < r.top; });

  std::vector<Edge> active;
  std::vector<Crossing> crossings;
  std::vector<PixelSpan> spans;
  size_t nextEdge = 0;
  int64_t y = edges.front().top;
  while (nextEdge < edges.size() || !active.empty()) {
    if (active.empty()) y = edges[nextEdge].top;
    while (nextEdge < edges.size() && edges[nextEdge].top == y) active.push_back(edges[nextEdge++]);

    bool allVertical = true;
    int64_t nextEvent = INT64_MAX;  // the first row where the set of active edges changes
    for (const Edge& e : active) {
      allVertical = allVertical && e.stepQ == 0 && e.stepR == 0;
      nextEvent = std::min<int64_t>(nextEvent, e.bottom);
    }
    if (nextEdge < edges.size()) nextEvent = std::min<int64_t>(nextEvent, edges[nextEdge].top);
    if (!allVertical && (y < -kShapeScanLimit || y >= kShapeScanLimit)) {
      // Rows of sloped edges outside the scan window are skipped, not walked.
      int64_t yTo = y < -kShapeScanLimit ? std::min<int64_t>(nextEvent, -kShapeScanLimit) : nextEvent;
      for (Edge& e : active) e.Advance(yTo - y);
      y = yTo;
      std::erase_if(active, [y](const Edge& e) { return e.bottom <= y; });
      continue;
    }

    crossings.clear();
    for (const Edge& e : active) crossings.push_back(Crossing{e.CeilX(), e.direction});
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
    SpansFromCrossings(crossings, fillMode, &spans);

    // Rows between events with only vertical edges are identical: add them at once.
    int64_t nRows = allVertical ? nextEvent - y : 1;
    builder->AddRows(static_cast<int>(y), static_cast<int>(nRows), spans);
    y += nRows;
    if (!allVertical) {
      for (Edge& e : active) e.Step();
    }
    std::erase_if(active, [y](const Edge& e) { return e.bottom <= y; });
  }
}

void ScanEllipse(int left, int top, int right, int bottom, RegionBuilder* builder) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  double width = static_cast<double>(right) - left;
  double height = static_cast<double>(bottom) - top;
  if (width <= 0 || height <= 0) return;
  double cx = (static_cast<double>(left) + right) / 2.0;
  double cy = (static_cast<double>(top) + bottom) / 2.0;
  double a = width / 2.0;
  double b = height / 2.0;
  std::vector<PixelSpan> spans;
  int64_t yEnd = std::min<int64_t>(bottom, kShapeScanLimit);
  for (int64_t y = std::max<int64_t>(top, -kShapeScanLimit); y < yEnd; ++y) {
    // Sample each row at its centre so that the shape is symmetric top to bottom.
    double t = (static_cast<double>(y) + 0.5 - cy) / b;
    spans.clear();
    if (t * t < 1.0) {
      double halfWidth = a * std::sqrt(1.0 - t * t);
      int64_t x0 = static_cast<int64_t>(std::floor(cx - halfWidth + 0.5));
      int64_t x1 = static_cast<int64_t>(std::floor(cx + halfWidth + 0.5));
      if (x0 < x1) spans.push_back(PixelSpan{ClampToInt(x0), ClampToInt(x1)});
    }
    if (!spans.empty()) builder->AddRows(static_cast<int>(y), 1, spans);
  }
}

}  // namespace px
