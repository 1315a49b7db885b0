/*
 * Turns a bar rectangle, a SCROLLINFO and a thumb position into arrow, page and thumb rectangles,
 * then maps points back to parts and thumb starts back to positions. ComputeScrollBarGeometry
 * comes first: hit testing and the inverse mapping read the track and thumb fields it fills. Both
 * mapping directions take their upper limit from MaxScrollPos, so they agree at the ends of the
 * track.
 */
#include "platform/windows/nonclient/internal/scroll_bar_geometry.h"

#include <algorithm>

#include "platform/graphics/system_metrics.h"

namespace px {

namespace {

constexpr int kMinThumbLength = 8;

// A rectangle spanning the bar across and [start, end) along it.
RECT Segment(const ScrollBarGeometry& g, int start, int end) {
  if (g.bVertical) return {g.rcBar.left, start, g.rcBar.right, end};
  return {start, g.rcBar.top, end, g.rcBar.bottom};
}

// Counts both ends, so 0..99 is 100 units; widened before subtracting because nMax - nMin can
// exceed an int.
int64_t RangeOf(const SCROLLINFO& si) { return int64_t(si.nMax) - si.nMin + 1; }

}  // namespace

// The last position keeps a full page in view: 0..99 with a page of 10 ends at 90. A page larger
// than the range would fall below nMin, hence the lower bound.
int MaxScrollPos(const SCROLLINFO& si) {
  int64_t maxPos = si.nPage > 0 ? int64_t(si.nMax) - si.nPage + 1 : si.nMax;
  return static_cast<int>(std::max<int64_t>(maxPos, si.nMin));
}

// The order matters: the page is cut to the corrected range, and the positions are clamped with
// the corrected page.
void NormalizeScrollInfo(SCROLLINFO& si) {
  if (si.nMax < si.nMin) si.nMax = si.nMin;
  int64_t range = RangeOf(si);
  if (int64_t(si.nPage) > range) si.nPage = static_cast<UINT>(range);
  si.nPos = std::clamp(si.nPos, si.nMin, MaxScrollPos(si));
  si.nTrackPos = std::clamp(si.nTrackPos, si.nMin, MaxScrollPos(si));
}

bool ScrollBarNeeded(const SCROLLINFO& si) { return si.nMax > si.nMin && int64_t(si.nPage) < RangeOf(si); }

ScrollBarGeometry ComputeScrollBarGeometry(const RECT& rcBar, bool bVertical, const SCROLLINFO& si, int nThumbPos,
                                           bool bEnabled) {
  ScrollBarGeometry g;
  g.bVertical = bVertical;
  g.rcBar = rcBar;
  int barStart = bVertical ? rcBar.top : rcBar.left;
  int barEnd = std::max(barStart, int(bVertical ? rcBar.bottom : rcBar.right));
  int barLength = barEnd - barStart;

  // Arrows are square; a bar too short for two of them shares its length between them.
  int arrow = GetSystemMetrics(bVertical ? SM_CYVSCROLL : SM_CXHSCROLL);
  if (2 * arrow > barLength) arrow = barLength / 2;
  g.rcLineUp = Segment(g, barStart, barStart + arrow);
  g.rcLineDown = Segment(g, barEnd - arrow, barEnd);
  g.trackStart = barStart + arrow;
  g.trackEnd = barEnd - arrow;
  int trackLength = g.trackEnd - g.trackStart;

  int thumbLength = GetSystemMetrics(bVertical ? SM_CYVTHUMB : SM_CXHTHUMB);
  int64_t range = RangeOf(si);
  if (si.nPage > 0 && range > 0) {
    // The thumb takes the page's share of the track: 200 pixels with a page of 10 in 100 gives 20.
    thumbLength = static_cast<int>(std::max<int64_t>(kMinThumbLength, trackLength * int64_t(si.nPage) / range));
  }
  g.bThumb = bEnabled && si.nMax > si.nMin && thumbLength > 0 && thumbLength <= trackLength;
  if (g.bThumb) {
    g.thumbLength = thumbLength;
    int64_t span = int64_t(MaxScrollPos(si)) - si.nMin;
    int64_t room = trackLength - thumbLength;
    int64_t pos = std::clamp<int64_t>(nThumbPos, si.nMin, MaxScrollPos(si)) - si.nMin;
    // Half the span is added to round to the nearest pixel: room 100, span 3, position 2 gives 201
    // / 3 = 67.
    int64_t offset = span > 0 ? (room * pos + span / 2) / span : 0;
    g.thumbStart = g.trackStart + static_cast<int>(offset);
    g.rcThumb = Segment(g, g.thumbStart, g.thumbStart + g.thumbLength);
    g.rcPageUp = Segment(g, g.trackStart, g.thumbStart);
    g.rcPageDown = Segment(g, g.thumbStart + g.thumbLength, g.trackEnd);
  } else {
    g.rcPageUp = Segment(g, g.trackStart, g.trackEnd);
  }
  return g;
}

ScrollBarPart ScrollBarPartAt(const ScrollBarGeometry& g, POINT ptGeometry) {
  if (!PtInRect(&g.rcBar, ptGeometry)) return ScrollBarPart::kNone;
  if (PtInRect(&g.rcLineUp, ptGeometry)) return ScrollBarPart::kLineUp;
  if (PtInRect(&g.rcLineDown, ptGeometry)) return ScrollBarPart::kLineDown;
  if (!g.bThumb) return ScrollBarPart::kNone;
  if (PtInRect(&g.rcThumb, ptGeometry)) return ScrollBarPart::kThumb;
  return AlongBar(g, ptGeometry) < g.thumbStart ? ScrollBarPart::kPageUp : ScrollBarPart::kPageDown;
}

int ScrollPosFromThumbStart(const ScrollBarGeometry& g, const SCROLLINFO& si, int thumbStart) {
  int64_t room = (g.trackEnd - g.trackStart) - g.thumbLength;
  int64_t span = int64_t(MaxScrollPos(si)) - si.nMin;
  if (room <= 0 || span <= 0) return si.nMin;
  // A pointer dragged past either end of the track stays at the first or last position.
  int64_t offset = std::clamp<int64_t>(thumbStart - g.trackStart, 0, room);
  return static_cast<int>(si.nMin + (offset * span + room / 2) / room);
}

}  // namespace px
