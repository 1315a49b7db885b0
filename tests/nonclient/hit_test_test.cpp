// WM_NCHITTEST answers for each frame style.
#include <gtest/gtest.h>

#include <string>

#include "nonclient_fixture.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/system_metrics.h"

namespace {

// A screen point and the hit code expected there; the label only serves to identify a failed
// probe.
struct Probe {
  const char* where;
  POINT pt;
  LRESULT expected;
};

class HitTestTest : public NonClientTest {
 protected:
  // Sends the message straight to the window with the point packed in lParam, so the cursor does
  // not have to be there. The check does not stop at a failure, so one run reports each wrong
  // point in the list.
  void ExpectHits(HWND hwnd, const std::vector<Probe>& probes) {
    for (const Probe& probe : probes) {
      LRESULT hit = SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(probe.pt.x, probe.pt.y));
      EXPECT_EQ(hit, probe.expected) << probe.where << " at " << probe.pt.x << "," << probe.pt.y;
    }
  }
};

TEST_F(HitTestTest, ThickFrameWithCaptionAndBothBars) {
  HWND hwnd = Create(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, 0, 100, 80, 200, 150);
  RECT w = WindowRect(hwnd);
  RECT c = ClientRectOnScreen(hwnd);
  int frame = GetSystemMetrics(SM_CXFRAME);
  int captionY = w.top + frame + GetSystemMetrics(SM_CYCAPTION) / 2;
  // The stretch along an edge that still answers as a corner: one caption button plus the frame.
  // With a button of 18 and a frame of 4 it is 22, so offset 21 from the left gives HTTOPLEFT and
  // offset 22 gives HTTOP.
  int corner = GetSystemMetrics(SM_CXSIZE) + frame;
  int midX = (w.left + w.right) / 2;
  int midY = (w.top + w.bottom) / 2;
  // Right and bottom are exclusive. The window at (100, 80) sized 200 by 150 covers x 100 to 299
  // and y 80 to 229, so w.right - 1 is its last column and (300, 230) is already outside. The bars
  // start at c.right and c.bottom, and the size box fills the square where they meet.
  ExpectHits(hwnd, {
                       {"caption", {midX, captionY}, HTCAPTION},
                       {"close button", {w.right - frame - 10, captionY}, HTCLOSE},
                       {"system menu box", {w.left + frame + 8, captionY}, HTSYSMENU},
                       {"left edge", {w.left + 1, midY}, HTLEFT},
                       {"right edge", {w.right - 1, midY}, HTRIGHT},
                       {"top edge", {midX, w.top + 1}, HTTOP},
                       {"bottom edge", {midX, w.bottom - 1}, HTBOTTOM},
                       {"top-left corner", {w.left, w.top}, HTTOPLEFT},
                       {"top edge near the left corner", {w.left + corner - 1, w.top + 1}, HTTOPLEFT},
                       {"top edge past the left corner", {w.left + corner, w.top + 1}, HTTOP},
                       {"left edge near the top corner", {w.left + 1, w.top + corner - 1}, HTTOPLEFT},
                       {"left edge below the top corner", {w.left + 1, w.top + corner}, HTLEFT},
                       {"top-right corner", {w.right - 1, w.top}, HTTOPRIGHT},
                       {"bottom-left corner", {w.left, w.bottom - 1}, HTBOTTOMLEFT},
                       {"bottom-right corner", {w.right - 1, w.bottom - 1}, HTBOTTOMRIGHT},
                       {"client area", {(c.left + c.right) / 2, (c.top + c.bottom) / 2}, HTCLIENT},
                       {"first client pixel", {c.left, c.top}, HTCLIENT},
                       {"vertical bar", {c.right + 2, c.top + 20}, HTVSCROLL},
                       {"horizontal bar", {c.left + 20, c.bottom + 2}, HTHSCROLL},
                       {"size box", {c.right + 2, c.bottom + 2}, HTGROWBOX},
                       {"left of the window", {w.left - 1, midY}, HTNOWHERE},
                       {"just past the bottom-right", {w.right, w.bottom}, HTNOWHERE},
                   });
}

TEST_F(HitTestTest, FixedFramesAndEdgesAreBorders) {
  // Without WS_THICKFRAME there is nothing to size by, so edges and corners alike answer HTBORDER
  // instead of a direction. The sunken client edge, one pixel left of the client area, counts as
  // border too.
  HWND hwnd = Create(WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE, 100, 80, 200, 150);
  RECT w = WindowRect(hwnd);
  RECT c = ClientRectOnScreen(hwnd);
  int frame = GetSystemMetrics(SM_CXDLGFRAME);
  int captionY = w.top + frame + GetSystemMetrics(SM_CYCAPTION) / 2;
  int midY = (w.top + w.bottom) / 2;
  ExpectHits(hwnd, {
                       {"left frame", {w.left + 1, midY}, HTBORDER},
                       {"frame corner", {w.left, w.top}, HTBORDER},
                       {"bottom frame", {w.left + 50, w.bottom - 1}, HTBORDER},
                       {"caption", {w.left + 60, captionY}, HTCAPTION},
                       {"close button", {w.right - frame - 10, captionY}, HTCLOSE},
                       {"client edge", {c.left - 1, c.top + 10}, HTBORDER},
                       {"client", {c.left, c.top}, HTCLIENT},
                   });
}

TEST_F(HitTestTest, CaptionWithoutSystemMenuHasNoButtons) {
  // WS_SYSMENU is left out, so the offsets that hit the close button and the menu box in a window
  // with that style must fall through to the caption.
  HWND hwnd = Create(WS_POPUP | WS_CAPTION, 0, 100, 80, 200, 150);
  RECT w = WindowRect(hwnd);
  int frame = GetSystemMetrics(SM_CXDLGFRAME);
  int captionY = w.top + frame + GetSystemMetrics(SM_CYCAPTION) / 2;
  ExpectHits(hwnd, {
                       {"where a close button would be", {w.right - frame - 10, captionY}, HTCAPTION},
                       {"where a menu box would be", {w.left + frame + 8, captionY}, HTCAPTION},
                   });
}

TEST_F(HitTestTest, ThinBorderAndNoBorder) {
  // The left border is the single column x = 100, so the client area already begins at x = 101.
  HWND bordered = Create(WS_POPUP | WS_BORDER, 0, 100, 80, 100, 60);
  ExpectHits(bordered, {
                           {"the border line", {100, 110}, HTBORDER},
                           {"inside it", {101, 110}, HTCLIENT},
                       });
  // With no frame the window's first pixel is client area. It covers x 300 to 399 and y 80 to 139,
  // which makes (400, 140) the first point beyond both edges.
  HWND plain = Create(WS_POPUP, 0, 300, 80, 100, 60);
  ExpectHits(plain, {
                        {"the corner pixel", {300, 80}, HTCLIENT},
                        {"just outside", {400, 140}, HTNOWHERE},
                    });
}

TEST_F(HitTestTest, WindowRegionLeavesItsCornersEmpty) {
  HWND hwnd = Create(WS_POPUP | WS_BORDER, 0, 100, 80, 100, 100);
  // The region is relative to the window's corner, and the system owns it once the call succeeds,
  // so it is not deleted here. The circle has radius 50 around screen point (150, 130); (102, 82)
  // is about 68 away from that, outside the region though inside the window rectangle.
  SetWindowRgn(hwnd, CreateEllipticRgn(0, 0, 100, 100), TRUE);
  ExpectHits(hwnd, {
                       {"outside the ellipse", {102, 82}, HTNOWHERE},
                       {"the center", {150, 130}, HTCLIENT},
                   });
}

}  // namespace
