/*
 * Plain-function entry points that check their pointers and forward to the px geometry and
 * painter. No state is kept between calls: the geometry is rebuilt from the caller's rectangle,
 * scroll info and thumb position, so painting and hit testing agree only if they are given the
 * same values.
 */
#include "platform/windows/nonclient/scroll_bar_parts.h"

#include "platform/windows/nonclient/internal/scroll_bar_geometry.h"
#include "platform/windows/nonclient/internal/scroll_bar_painter.h"

namespace {

// Parts cross this interface as integers by a plain cast, so the two numberings must agree.
static_assert(PX_SBP_LINEUP == static_cast<int>(px::ScrollBarPart::kLineUp) &&
              PX_SBP_THUMB == static_cast<int>(px::ScrollBarPart::kThumb) &&
              PX_SBP_LINEDOWN == static_cast<int>(px::ScrollBarPart::kLineDown));

bool Valid(const RECT* prcBar, const SCROLLINFO* psi) { return prcBar && psi; }

px::ScrollBarGeometry GeometryOf(const RECT* prcBar, BOOL bVertical, const SCROLLINFO* psi, int nThumbPos, bool bEnabled) {
  return px::ComputeScrollBarGeometry(*prcBar, bVertical != FALSE, *psi, nThumbPos, bEnabled);
}

}  // namespace

void PxNormalizeScrollInfo(SCROLLINFO* psi) {
  if (psi) px::NormalizeScrollInfo(*psi);
}

int PxScrollBarPartAt(const RECT* prcBar, BOOL bVertical, const SCROLLINFO* psi, int nThumbPos, BOOL bEnabled, POINT pt) {
  if (!Valid(prcBar, psi)) return PX_SBP_NONE;
  return static_cast<int>(px::ScrollBarPartAt(GeometryOf(prcBar, bVertical, psi, nThumbPos, bEnabled != FALSE), pt));
}

int PxScrollBarThumbStart(const RECT* prcBar, BOOL bVertical, const SCROLLINFO* psi, int nThumbPos) {
  if (!Valid(prcBar, psi)) return -1;
  px::ScrollBarGeometry geometry = GeometryOf(prcBar, bVertical, psi, nThumbPos, true);
  return geometry.bThumb ? geometry.thumbStart : -1;
}

int PxScrollBarPosFromThumbStart(const RECT* prcBar, BOOL bVertical, const SCROLLINFO* psi, int thumbStart) {
  if (!Valid(prcBar, psi)) return 0;
  // nPos merely places the thumb; the inverse mapping reads the track ends and thumb length, which
  // do not depend on it.
  return px::ScrollPosFromThumbStart(GeometryOf(prcBar, bVertical, psi, psi->nPos, true), *psi, thumbStart);
}

void PxPaintScrollBarParts(HDC hdc, const RECT* prcBar, BOOL bVertical, const SCROLLINFO* psi, int nThumbPos,
                           UINT arrowsDisabled, int nPressedPart) {
  if (!Valid(prcBar, psi) || nPressedPart < PX_SBP_NONE || nPressedPart > PX_SBP_LINEDOWN) return;
  // The thumb goes away only when both arrows are disabled; with one disabled the bar can still be
  // dragged.
  bool bEnabled = arrowsDisabled != ESB_DISABLE_BOTH;
  px::PaintScrollBar(hdc, GeometryOf(prcBar, bVertical, psi, nThumbPos, bEnabled), arrowsDisabled,
                     static_cast<px::ScrollBarPart>(nPressedPart));
}
