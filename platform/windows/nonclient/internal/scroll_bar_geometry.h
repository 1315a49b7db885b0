// Geometry of a standard scroll bar: its two arrow buttons, the track between them, the thumb
// (proportional to the page when there is one) and the mapping between thumb and position.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/windows/scroll_info.h"

namespace px {

enum class ScrollBarPart { kNone, kLineUp, kPageUp, kThumb, kPageDown, kLineDown };

struct ScrollBarGeometry {
  bool bVertical = true;
  RECT rcBar = {};
  RECT rcLineUp = {};    // the up (left) arrow
  RECT rcLineDown = {};  // the down (right) arrow
  int trackStart = 0;    // along the bar's axis, in the bar's coordinate space
  int trackEnd = 0;
  bool bThumb = false;
  int thumbStart = 0;
  int thumbLength = 0;
  RECT rcThumb = {};
  RECT rcPageUp = {};    // track before the thumb
  RECT rcPageDown = {};  // track after the thumb
};

// The highest position the thumb can reach: nMax - nPage + 1 with a page, nMax without.
int MaxScrollPos(const SCROLLINFO& si);
// The range, page and position rules: nMax >= nMin, nPage <= range, nMin <= nPos <= MaxScrollPos.
void NormalizeScrollInfo(SCROLLINFO& si);
// True when the range is larger than the page, i.e. there is something to scroll.
bool ScrollBarNeeded(const SCROLLINFO& si);

// Lays out a bar over rcBar with its thumb at nThumbPos. A disabled bar has no thumb.
ScrollBarGeometry ComputeScrollBarGeometry(const RECT& rcBar, bool bVertical, const SCROLLINFO& si, int nThumbPos,
                                           bool bEnabled);
// The part under a point given in the geometry's coordinate space (that of rcBar).
ScrollBarPart ScrollBarPartAt(const ScrollBarGeometry& geometry, POINT ptGeometry);
// The position whose thumb starts at thumbStart (clamped to the range).
int ScrollPosFromThumbStart(const ScrollBarGeometry& geometry, const SCROLLINFO& si, int thumbStart);
// Along the bar's axis: y for vertical bars, x for horizontal ones.
inline int AlongBar(const ScrollBarGeometry& geometry, POINT ptGeometry) {
  return geometry.bVertical ? ptGeometry.y : ptGeometry.x;
}

}  // namespace px
