/*
 * Divides a window rectangle into its nonclient parts and the client area. ComputeFrameLayout
 * works from the outside in: outer frame, caption, menu bar, edges, then scroll bars, and each
 * step takes its space from what the one before left. The parts share the coordinates of the
 * rectangle passed in. Sizes are limited to the room left, so a tiny window gets empty parts.
 * Parts that the styles do not ask for keep FrameLayout's initial values.
 */
#include "platform/windows/nonclient/internal/frame_layout.h"

#include <algorithm>

#include "platform/graphics/system_metrics.h"
#include "platform/windows/internal/menu_bar.h"
#include "platform/windows/styles.h"

namespace px {

namespace {

// Shrinks rcLayout by the given amounts; a window too small for its frame ends with an empty
// rectangle in the middle instead of an inverted one.
RECT Deflate(const RECT& rcLayout, int dxLeft, int dyTop, int dxRight, int dyBottom) {
  RECT out = {rcLayout.left + dxLeft, rcLayout.top + dyTop, rcLayout.right - dxRight, rcLayout.bottom - dyBottom};
  // With a width of 6 and a frame of 4 on each side, left would be 4 and right 2; both become 3.
  if (out.right < out.left) out.left = out.right = rcLayout.left + std::max(0, (rcLayout.right - rcLayout.left) / 2);
  if (out.bottom < out.top) out.top = out.bottom = rcLayout.top + std::max(0, (rcLayout.bottom - rcLayout.top) / 2);
  return out;
}

// Cuts a part to its container. A part that does not fit at all becomes empty, which LayOutCaption
// tests before it moves the title's edges.
RECT ClampedTo(const RECT& rcLayout, const RECT& container) {
  RECT out;
  if (!IntersectRect(&out, &rcLayout, &container)) SetRectEmpty(&out);
  return out;
}

// The order of the tests matters: WS_CAPTION contains both WS_BORDER and WS_DLGFRAME, so a
// captioned window without WS_THICKFRAME gets the dialog frame, not the thin border.
FrameKind FrameKindOf(DWORD dwStyle, DWORD dwExStyle) {
  if (dwStyle & WS_THICKFRAME) return FrameKind::kThick;
  if ((dwStyle & WS_DLGFRAME) || (dwExStyle & WS_EX_DLGMODALFRAME)) return FrameKind::kDialog;
  if (dwStyle & WS_BORDER) return FrameKind::kBorder;
  return FrameKind::kNone;
}

void LayOutCaption(FrameLayout& layout, DWORD dwStyle) {
  const RECT& inside = layout.rcInsideFrame;
  int cyBand = std::min<int>(GetSystemMetrics(SM_CYCAPTION), inside.bottom - inside.top);
  layout.rcCaptionBand = {inside.left, inside.top, inside.right, inside.top + cyBand};
  layout.rcCaption = layout.rcCaptionBand;
  if (cyBand > 0) layout.rcCaption.bottom -= 1;  // the line between caption and client
  const RECT& caption = layout.rcCaption;
  int cyCaption = caption.bottom - caption.top;

  int titleLeft = caption.left + 2;
  int titleRight = caption.right - 2;
  if (dwStyle & WS_SYSMENU) {
    int cxButton = GetSystemMetrics(SM_CXSIZE) - 2;
    // With a band of 19 the caption is 18 high; a button metric of 18 then gives a height of 14,
    // centered 2 pixels below the caption's top.
    int cyButton = std::min(GetSystemMetrics(SM_CYSIZE) - 4, cyCaption - 4);
    int yButton = caption.top + (cyCaption - cyButton) / 2;
    layout.rcClose = ClampedTo({caption.right - 2 - cxButton, yButton, caption.right - 2, yButton + cyButton}, caption);
    // The system-menu box is square, one pixel in from the caption's top, left and bottom.
    int cxBox = std::max(0, cyCaption - 2);
    layout.rcSysMenu = ClampedTo({caption.left + 1, caption.top + 1, caption.left + 1 + cxBox, caption.bottom - 1}, caption);
    if (!IsRectEmpty(&layout.rcSysMenu)) titleLeft = layout.rcSysMenu.right + 2;
    if (!IsRectEmpty(&layout.rcClose)) titleRight = layout.rcClose.left - 2;
  }
  layout.rcTitle = ClampedTo({titleLeft, caption.top, titleRight, caption.bottom}, caption);
}

void LayOutScrollBars(FrameLayout& layout, DWORD dwStyle) {
  const RECT& inside = layout.rcInsideEdge;
  layout.bVScroll = (dwStyle & WS_VSCROLL) != 0;
  layout.bHScroll = (dwStyle & WS_HSCROLL) != 0;
  // A window narrower than a scroll bar gives the bar all its width, leaving an empty client area
  // rather than a negative one.
  int cxV = layout.bVScroll ? std::min<int>(GetSystemMetrics(SM_CXVSCROLL), inside.right - inside.left) : 0;
  int cyH = layout.bHScroll ? std::min<int>(GetSystemMetrics(SM_CYHSCROLL), inside.bottom - inside.top) : 0;
  layout.rcClient = {inside.left, inside.top, inside.right - cxV, inside.bottom - cyH};
  if (layout.bVScroll) layout.rcVScroll = {inside.right - cxV, inside.top, inside.right, inside.bottom - cyH};
  if (layout.bHScroll) layout.rcHScroll = {inside.left, inside.bottom - cyH, inside.right - cxV, inside.bottom};
  // With both bars, neither covers the corner. An inside of 200 by 100 with bars of 16 leaves a
  // client area of 184 by 84 and a size box of 16 by 16.
  if (layout.bVScroll && layout.bHScroll) {
    layout.rcSizeBox = {inside.right - cxV, inside.bottom - cyH, inside.right, inside.bottom};
  }
}

}  // namespace

FrameLayout ComputeFrameLayout(DWORD dwStyle, DWORD dwExStyle, const RECT& rcWindow, HMENU hMenuBar) {
  FrameLayout layout;
  layout.rcWindow = rcWindow;
  // An inverted rectangle is made empty first, since the later steps take differences of its sides
  // as sizes.
  if (layout.rcWindow.right < layout.rcWindow.left) layout.rcWindow.right = layout.rcWindow.left;
  if (layout.rcWindow.bottom < layout.rcWindow.top) layout.rcWindow.bottom = layout.rcWindow.top;

  layout.frame = FrameKindOf(dwStyle, dwExStyle);
  switch (layout.frame) {
    case FrameKind::kThick:
      layout.cxFrame = GetSystemMetrics(SM_CXFRAME);
      layout.cyFrame = GetSystemMetrics(SM_CYFRAME);
      break;
    case FrameKind::kDialog:
      layout.cxFrame = GetSystemMetrics(SM_CXDLGFRAME);
      layout.cyFrame = GetSystemMetrics(SM_CYDLGFRAME);
      break;
    case FrameKind::kBorder:
      layout.cxFrame = GetSystemMetrics(SM_CXBORDER);
      layout.cyFrame = GetSystemMetrics(SM_CYBORDER);
      break;
    case FrameKind::kNone:
      break;
  }
  layout.rcInsideFrame = Deflate(layout.rcWindow, layout.cxFrame, layout.cyFrame, layout.cxFrame, layout.cyFrame);

  RECT rcBelowCaption = layout.rcInsideFrame;
  // WS_CAPTION is two bits, so both must be set; a plain nonzero test would give a caption to a
  // window with WS_BORDER alone.
  layout.bCaption = (dwStyle & WS_CAPTION) == WS_CAPTION;
  if (layout.bCaption) {
    LayOutCaption(layout, dwStyle);
    rcBelowCaption.top = layout.rcCaptionBand.bottom;
  }
  if (hMenuBar) {
    int cyBar = std::min(MenuBarHeight(hMenuBar, rcBelowCaption.right - rcBelowCaption.left),
                         static_cast<int>(rcBelowCaption.bottom - rcBelowCaption.top));
    layout.rcMenuBar = {rcBelowCaption.left, rcBelowCaption.top, rcBelowCaption.right, rcBelowCaption.top + cyBar};
    rcBelowCaption.top += cyBar;
  }

  // A client edge (2 pixels, sunken) and a static edge (1 pixel) nest when both are asked for.
  layout.bClientEdge = (dwExStyle & WS_EX_CLIENTEDGE) != 0;
  layout.bStaticEdge = (dwExStyle & WS_EX_STATICEDGE) != 0;
  if (layout.bClientEdge) {
    // The thicknesses add up: a client edge of 2 and a static edge of 1 make 3, which
    // PaintClientEdge uses to find the outer side again from rcInsideEdge.
    layout.cxEdge += GetSystemMetrics(SM_CXEDGE);
    layout.cyEdge += GetSystemMetrics(SM_CYEDGE);
  }
  if (layout.bStaticEdge) {
    layout.cxEdge += GetSystemMetrics(SM_CXBORDER);
    layout.cyEdge += GetSystemMetrics(SM_CYBORDER);
  }
  layout.rcInsideEdge = Deflate(rcBelowCaption, layout.cxEdge, layout.cyEdge, layout.cxEdge, layout.cyEdge);

  // Must come last, because the bars and the client area are cut out of rcInsideEdge.
  LayOutScrollBars(layout, dwStyle);
  return layout;
}

}  // namespace px
