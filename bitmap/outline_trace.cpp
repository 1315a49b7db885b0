#include "bitmap/outline_trace.h"

namespace dib {
namespace {

// Directions 0..7 are E, SE, S, SW, W, NW, N, NE; 8..15 repeat them. A step numbered k and
// one numbered k + 8 go the same way but do not merge into one edge.
constexpr int kDx[16] = {1, 1, 0, -1, -1, -1, 0, 1, 1, 1, 0, -1, -1, -1, 0, 1};
constexpr int kDy[16] = {0, 1, 1, 1, 0, -1, -1, -1, 0, 1, 1, 1, 0, -1, -1, -1};
// Where the neighbour search starts after a step in direction k.
constexpr int kSearchStart[16] = {7, 7, 1, 1, 3, 3, 5, 5, 7, 7, 1, 1, 3, 3, 5, 5};

}  // namespace

bool TraceOutline(const PixelBuffer& px, int transIndex, std::vector<POINT>& vertices) {
  auto opaque = [&](int x, int y) { return px.Inside(x, y) && *px.At(x, y) != transIndex; };

  // The diagonal walk skips a top-left pixel of index 0 (the literal index, not transIndex).
  int p = (!px.Inside(0, 0) || *px.At(0, 0) == 0) ? 1 : 0;
  while (px.Inside(p, p) && *px.At(p, p) == transIndex) ++p;
  if (!px.Inside(p, p)) return false;

  int d = -1;
  for (int k = 5; k <= 7; ++k) {
    if (opaque(p + kDx[k], p + kDy[k])) {
      d = k;
      break;
    }
  }
  if (d < 0) return false;

  const POINT first = {p + kDx[d], p + kDy[d]};
  std::vector<POINT> outline{first};
  POINT c = first;
  // A closed walk passes each pixel at most a few times (once per side it borders);
  // anything longer never returns to its start.
  const long long maxSteps = 4LL * px.width * px.height + 16;
  for (long long step = 0;; ++step) {
    if (step > maxSteps) return false;
    int k = kSearchStart[d];
    const int last = k + 6;
    for (; k <= last; ++k)
      if (opaque(c.x + kDx[k], c.y + kDy[k])) break;
    if (k > last) return false;  // cannot happen: the pixel we came from is opaque
    c = POINT{c.x + kDx[k], c.y + kDy[k]};
    if (k == d)
      outline.back() = c;
    else
      outline.push_back(c);
    d = k;
    if (c.x == first.x && c.y == first.y) break;
  }
  vertices = std::move(outline);
  return true;
}

}  // namespace dib
