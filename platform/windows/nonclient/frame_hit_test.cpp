#include "platform/windows/nonclient/internal/frame_hit_test.h"

#include "platform/graphics/system_metrics.h"
#include "platform/windows/messages.h"

namespace px {

namespace {

LRESULT HitTestThickFrame(const FrameLayout& layout, POINT pt) {
  const RECT& rc = layout.rcWindow;
  int cxCorner = GetSystemMetrics(SM_CXSIZE) + layout.cxFrame;
  int cyCorner = GetSystemMetrics(SM_CYSIZE) + layout.cyFrame;
  bool left = pt.x < rc.left + layout.cxFrame;
  bool top = pt.y < rc.top + layout.cyFrame;
  bool bottom = pt.y >= rc.bottom - layout.cyFrame;
  bool nearLeft = pt.x < rc.left + cxCorner;
  bool nearRight = pt.x >= rc.right - cxCorner;
  bool nearTop = pt.y < rc.top + cyCorner;
  bool nearBottom = pt.y >= rc.bottom - cyCorner;
  if (top) return nearLeft ? HTTOPLEFT : nearRight ? HTTOPRIGHT : HTTOP;
  if (bottom) return nearLeft ? HTBOTTOMLEFT : nearRight ? HTBOTTOMRIGHT : HTBOTTOM;
  if (left) return nearTop ? HTTOPLEFT : nearBottom ? HTBOTTOMLEFT : HTLEFT;
  // What is left of the frame is its right side.
  return nearTop ? HTTOPRIGHT : nearBottom ? HTBOTTOMRIGHT : HTRIGHT;
}

}  // namespace

LRESULT HitTestFrame(const FrameLayout& layout, POINT pt) {
  if (!PtInRect(&layout.rcWindow, pt)) return HTNOWHERE;
  if (!PtInRect(&layout.rcInsideFrame, pt)) {
    return layout.frame == FrameKind::kThick ? HitTestThickFrame(layout, pt) : HTBORDER;
  }
  if (layout.bCaption && PtInRect(&layout.rcCaptionBand, pt)) {
    if (PtInRect(&layout.rcClose, pt)) return HTCLOSE;
    if (PtInRect(&layout.rcSysMenu, pt)) return HTSYSMENU;
    return HTCAPTION;
  }
  if (PtInRect(&layout.rcMenuBar, pt)) return HTMENU;
  if (PtInRect(&layout.rcClient, pt)) return HTCLIENT;
  if (layout.bVScroll && PtInRect(&layout.rcVScroll, pt)) return HTVSCROLL;
  if (layout.bHScroll && PtInRect(&layout.rcHScroll, pt)) return HTHSCROLL;
  if (PtInRect(&layout.rcSizeBox, pt)) return layout.frame == FrameKind::kThick ? HTGROWBOX : HTNOWHERE;
  if (!PtInRect(&layout.rcInsideEdge, pt)) return HTBORDER;  // the client edge
  return HTNOWHERE;
}

}  // namespace px
