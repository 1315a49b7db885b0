/*
 * Maps a point to the hit-test code of the frame part under it; point and layout must share one
 * coordinate space. Tests run from the outer frame inward and the first match wins. Only a thick
 * frame yields sizing codes, while other frames report HTBORDER.
 */
#include "platform/windows/nonclient/internal/frame_hit_test.h"

#include "platform/graphics/system_metrics.h"
#include "platform/windows/messages.h"

namespace px {

namespace {

LRESULT HitTestThickFrame(const FrameLayout& layout, POINT ptLayout) {
  const RECT& rcLayoutWindow = layout.rcWindow;
  // A corner reaches one caption button beyond the frame's thickness along each side: with a
  // button of 18 and a frame of 4, the first 22 pixels of the top edge give HTTOPLEFT.
  int cxCorner = GetSystemMetrics(SM_CXSIZE) + layout.cxFrame;
  int cyCorner = GetSystemMetrics(SM_CYSIZE) + layout.cyFrame;
  bool left = ptLayout.x < rcLayoutWindow.left + layout.cxFrame;
  bool top = ptLayout.y < rcLayoutWindow.top + layout.cyFrame;
  // Right and bottom lie outside a RECT, hence >= here and < for left and top.
  bool bottom = ptLayout.y >= rcLayoutWindow.bottom - layout.cyFrame;
  bool nearLeft = ptLayout.x < rcLayoutWindow.left + cxCorner;
  bool nearRight = ptLayout.x >= rcLayoutWindow.right - cxCorner;
  bool nearTop = ptLayout.y < rcLayoutWindow.top + cyCorner;
  bool nearBottom = ptLayout.y >= rcLayoutWindow.bottom - cyCorner;
  if (top) return nearLeft ? HTTOPLEFT : nearRight ? HTTOPRIGHT : HTTOP;
  if (bottom) return nearLeft ? HTBOTTOMLEFT : nearRight ? HTBOTTOMRIGHT : HTBOTTOM;
  if (left) return nearTop ? HTTOPLEFT : nearBottom ? HTBOTTOMLEFT : HTLEFT;
  // What is left of the frame is its right side.
  return nearTop ? HTTOPRIGHT : nearBottom ? HTBOTTOMRIGHT : HTRIGHT;
}

}  // namespace

LRESULT HitTestFrame(const FrameLayout& layout, POINT ptLayout) {
  if (!PtInRect(&layout.rcWindow, ptLayout)) return HTNOWHERE;
  if (!PtInRect(&layout.rcInsideFrame, ptLayout)) {
    return layout.frame == FrameKind::kThick ? HitTestThickFrame(layout, ptLayout) : HTBORDER;
  }
  if (layout.bCaption && PtInRect(&layout.rcCaptionBand, ptLayout)) {
    if (PtInRect(&layout.rcClose, ptLayout)) return HTCLOSE;
    if (PtInRect(&layout.rcSysMenu, ptLayout)) return HTSYSMENU;
    return HTCAPTION;
  }
  if (PtInRect(&layout.rcMenuBar, ptLayout)) return HTMENU;
  if (PtInRect(&layout.rcClient, ptLayout)) return HTCLIENT;
  if (layout.bVScroll && PtInRect(&layout.rcVScroll, ptLayout)) return HTVSCROLL;
  if (layout.bHScroll && PtInRect(&layout.rcHScroll, ptLayout)) return HTHSCROLL;
  // The corner between the scroll bars works as a sizing grip only when the frame is sizable.
  if (PtInRect(&layout.rcSizeBox, ptLayout)) return layout.frame == FrameKind::kThick ? HTGROWBOX : HTNOWHERE;
  if (!PtInRect(&layout.rcInsideEdge, ptLayout)) return HTBORDER;  // the client edge
  return HTNOWHERE;
}

}  // namespace px
