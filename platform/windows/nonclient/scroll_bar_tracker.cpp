#include "platform/windows/nonclient/internal/scroll_bar_tracker.h"

#include "platform/windows/internal/window_object.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/nonclient/internal/nonclient_painter.h"
#include "platform/windows/nonclient/internal/tracking_loop.h"
#include "platform/windows/virtual_keys.h"
#include "platform/windows/window.h"

namespace px {

namespace {

// The bar's geometry as it is now (the application moves the thumb as it scrolls) and the
// pointer in the same window coordinates.
struct BarView {
  ScrollBarGeometry geometry;
  POINT ptWindow;
};

bool ViewBar(HWND hwnd, int nBar, POINT ptScreen, BarView* pView) {
  WindowObject* wnd = LookupWindow(hwnd);
  if (!wnd) return false;
  FrameLayout layout = WindowFrameLayout(*wnd);
  if (!(nBar == SB_VERT ? layout.bVScroll : layout.bHScroll)) return false;
  pView->geometry = WindowScrollBarGeometry(*wnd, layout, nBar);
  pView->ptWindow = {ptScreen.x - wnd->rcWindowScreen.left, ptScreen.y - wnd->rcWindowScreen.top};
  return true;
}

UINT CodeOf(ScrollBarPart part) {
  switch (part) {
    case ScrollBarPart::kLineUp: return SB_LINEUP;
    case ScrollBarPart::kLineDown: return SB_LINEDOWN;
    case ScrollBarPart::kPageUp: return SB_PAGEUP;
    case ScrollBarPart::kPageDown: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
  }
}

class ScrollBarTracker {
 public:
  ScrollBarTracker(HWND hwnd, int nBar) : m_hwnd(hwnd), m_nBar(nBar) {}

  void Run(POINT ptStart) {
    BarView view;
    if (!ViewBar(m_hwnd, m_nBar, ptStart, &view)) return;
    m_part = ScrollBarPartAt(view.geometry, view.ptWindow);
    if (m_part == ScrollBarPart::kNone || !PartEnabled()) return;
    {
      TrackingLoop loop(m_hwnd);
      if (m_part == ScrollBarPart::kThumb) {
        RunThumb(loop, view);
      } else {
        RunRepeating(loop, ptStart);
      }
    }
    SetNcPressState({});
    Send(SB_ENDSCROLL, 0);
    PaintNcScrollBar(m_hwnd, m_nBar);
  }

 private:
  bool PartEnabled() const {
    WindowObject* wnd = LookupWindow(m_hwnd);
    if (!wnd) return false;
    UINT disabled = wnd->scrollArrowsDisabled[m_nBar];
    if (m_part == ScrollBarPart::kLineUp) return !(disabled & ESB_DISABLE_UP);
    if (m_part == ScrollBarPart::kLineDown) return !(disabled & ESB_DISABLE_DOWN);
    return disabled != ESB_DISABLE_BOTH;
  }

  void Send(UINT code, int pos) {
    UINT message = m_nBar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    SendMessage(m_hwnd, message, MAKEWPARAM(code, static_cast<WORD>(pos)), 0);
  }

  // Shows the part pushed in while the pointer is over it.
  void ShowPressed(bool bOver, bool bThumbDrag) {
    NcPressState state;
    state.hwnd = m_hwnd;
    state.nBar = m_nBar;
    state.part = bOver ? m_part : ScrollBarPart::kNone;
    state.bThumbDrag = bThumbDrag;
    const NcPressState& old = GetNcPressState();
    bool changed = old.hwnd != state.hwnd || old.nBar != state.nBar || old.part != state.part ||
                   old.bThumbDrag != state.bThumbDrag;
    SetNcPressState(state);
    if (changed) PaintNcScrollBar(m_hwnd, m_nBar);
  }

  // Is the pointer over the part, as the bar stands now? A page press stops once the thumb
  // has reached the pointer.
  bool PointerOnPart(POINT ptScreen) {
    BarView view;
    if (!ViewBar(m_hwnd, m_nBar, ptScreen, &view)) return false;
    return ScrollBarPartAt(view.geometry, view.ptWindow) == m_part;
  }

  //   press          SB_LINEx / SB_PAGEx at once, the repeat timer starts (first delay)
  //   repeat tick    again while the pointer is on the part; later ticks come faster
  //   mouse move     the part shows pushed only while the pointer is on it
  //   button up      end (SB_ENDSCROLL)
  void RunRepeating(TrackingLoop& loop, POINT ptStart) {
    POINT ptPointer = ptStart;
    ShowPressed(true, false);
    Send(CodeOf(m_part), 0);
    loop.StartRepeat(kScrollFirstRepeatMs);
    bool firstTick = true;
    MSG msg;
    while (loop.Next(&msg)) {
      if (IsButtonUp(msg)) break;
      if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) break;
      if (loop.IsRepeatTick(msg)) {
        if (firstTick) {
          loop.StartRepeat(kScrollRepeatMs);
          firstTick = false;
        }
        bool on = PointerOnPart(ptPointer);
        ShowPressed(on, false);
        if (on) Send(CodeOf(m_part), 0);
        continue;
      }
      if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
        ptPointer = msg.pt;
        ShowPressed(PointerOnPart(ptPointer), false);
      }
    }
    loop.StopRepeat();
  }

  //   mouse move     the thumb follows the pointer along the bar; SB_THUMBTRACK when the
  //                  position under it changes
  //   button up      SB_THUMBPOSITION with the last tracking position, then end
  //   Escape         back to the starting position (SB_THUMBPOSITION with it), then end
  void RunThumb(TrackingLoop& loop, const BarView& start) {
    WindowObject* wnd = LookupWindow(m_hwnd);
    if (!wnd) return;
    int startPos = wnd->scroll[m_nBar].nPos;
    int trackPos = startPos;
    wnd->scroll[m_nBar].nTrackPos = trackPos;
    ShowPressed(true, true);
    int grabOffset = AlongBar(start.geometry, start.ptWindow) - start.geometry.thumbStart;
    MSG msg;
    bool released = false;
    while (loop.Next(&msg)) {
      if (IsButtonUp(msg)) {
        released = true;
        break;
      }
      if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
        trackPos = startPos;
        released = true;
        break;
      }
      if (msg.message != WM_MOUSEMOVE && msg.message != WM_NCMOUSEMOVE) continue;
      wnd = LookupWindow(m_hwnd);
      BarView view;
      if (!wnd || !ViewBar(m_hwnd, m_nBar, msg.pt, &view)) break;
      int pos = ScrollPosFromThumbStart(view.geometry, wnd->scroll[m_nBar],
                                        AlongBar(view.geometry, view.ptWindow) - grabOffset);
      if (pos == trackPos) continue;
      trackPos = pos;
      wnd->scroll[m_nBar].nTrackPos = pos;
      PaintNcScrollBar(m_hwnd, m_nBar);
      Send(SB_THUMBTRACK, pos);
    }
    if (!released || !(wnd = LookupWindow(m_hwnd))) return;
    wnd->scroll[m_nBar].nTrackPos = trackPos;
    Send(SB_THUMBPOSITION, trackPos);
  }

  HWND m_hwnd;
  int m_nBar;
  ScrollBarPart m_part = ScrollBarPart::kNone;
};

}  // namespace

void RunScrollBarLoop(HWND hwnd, int nBar, POINT ptStart) {
  if (nBar != SB_HORZ && nBar != SB_VERT) return;
  ScrollBarTracker(hwnd, nBar).Run(ptStart);
}

}  // namespace px
