// Pixels of the painted frame: caption colors that follow activation, the title, borders,
// edges and scroll bars, and a client area left alone.
#include <gtest/gtest.h>

#include "nonclient_fixture.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/system_metrics.h"

namespace {

class NonClientPaintTest : public NonClientTest {
 protected:
  COLORREF Pixel(int x, int y) const { return PxTestScreenPixel(x, y); }
  COLORREF Sys(int nColor) const { return GetSysColor(nColor); }
  // The scroll-bar track: its color, checkered with the highlight when it is the face color.
  bool IsTrack(int x, int y) const {
    COLORREF track = Sys(COLOR_SCROLLBAR);
    if (track != Sys(COLOR_3DFACE)) return Pixel(x, y) == track;
    COLORREF a = Pixel(x, y);
    COLORREF b = Pixel(x + 1, y);
    return a != b && (a == track || a == Sys(COLOR_3DHIGHLIGHT)) && (b == track || b == Sys(COLOR_3DHIGHLIGHT));
  }
  // Whether any pixel of the rectangle has the color.
  bool AnyPixel(const RECT& rc, COLORREF color) const {
    for (int y = rc.top; y < rc.bottom; ++y) {
      for (int x = rc.left; x < rc.right; ++x) {
        if (Pixel(x, y) == color) return true;
      }
    }
    return false;
  }
};

TEST_F(NonClientPaintTest, CaptionColorsFollowActivation) {
  HWND first = Create(WS_OVERLAPPEDWINDOW, 0, 40, 40, 240, 160);
  SetActiveWindow(first);
  PxRunUntilIdle();
  RECT w = WindowRect(first);
  int frame = GetSystemMetrics(SM_CXFRAME);
  POINT captionLeft = {w.left + frame, w.top + frame};
  POINT captionRight = {w.right - frame - 1, w.top + frame};
  EXPECT_EQ(Pixel(captionLeft.x, captionLeft.y), Sys(COLOR_ACTIVECAPTION));
  EXPECT_EQ(Pixel(captionRight.x, captionRight.y), Sys(COLOR_GRADIENTACTIVECAPTION));

  HWND second = Create(WS_OVERLAPPEDWINDOW, 0, 400, 40, 200, 160);
  SetActiveWindow(second);
  PxRunUntilIdle();
  EXPECT_EQ(Pixel(captionLeft.x, captionLeft.y), Sys(COLOR_INACTIVECAPTION));
  EXPECT_EQ(Pixel(captionRight.x, captionRight.y), Sys(COLOR_GRADIENTINACTIVECAPTION));
  RECT w2 = WindowRect(second);
  EXPECT_EQ(Pixel(w2.left + frame, w2.top + frame), Sys(COLOR_ACTIVECAPTION));
}

TEST_F(NonClientPaintTest, CaptionsAreSolidOnThe8BitScreen) {
  ASSERT_TRUE(PxTestBeginSession(640, 480, 8));
  HWND inactive = Create(WS_OVERLAPPEDWINDOW, 0, 20, 20, 300, 120);
  HWND active = Create(WS_OVERLAPPEDWINDOW, 0, 20, 200, 300, 120);
  SetActiveWindow(active);
  PxRunUntilIdle();
  int frame = GetSystemMetrics(SM_CXFRAME);
  for (HWND hwnd : {active, inactive}) {
    RECT w = WindowRect(hwnd);
    int y = w.top + frame;  // the caption's top row: above the title and the buttons
    COLORREF first = Pixel(w.left + frame, y);
    RECT row = {w.left + frame, y, w.right - frame, y + 1};
    for (int x = row.left; x < row.right; ++x) ASSERT_EQ(Pixel(x, y), first) << "x " << x;
    EXPECT_NE(first, Pixel(w.left + frame, WindowRect(hwnd == active ? inactive : active).top + frame));
  }
}

TEST_F(NonClientPaintTest, NcPaintDrawsOnlyInsideItsRegionAndNeverOnTheClient) {
  HWND hwnd = Create(WS_OVERLAPPEDWINDOW, 0, 40, 40, 240, 160);
  RECT w = WindowRect(hwnd);
  RECT c = ClientRectOnScreen(hwnd);
  // Black out the whole window on the screen, then repaint the frame's left half only.
  HDC screen = GetDC(nullptr);
  FillRect(screen, &w, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(nullptr, screen);
  int midX = (w.left + w.right) / 2;
  HRGN left = CreateRectRgn(w.left, w.top, midX, w.bottom);
  SendMessage(hwnd, WM_NCPAINT, reinterpret_cast<WPARAM>(left), 0);
  DeleteObject(left);
  int frame = GetSystemMetrics(SM_CXFRAME);
  int captionY = w.top + frame + 2;
  EXPECT_NE(Pixel(w.left + frame + 30, captionY), RGB(0, 0, 0));
  EXPECT_EQ(Pixel(midX + 10, captionY), RGB(0, 0, 0));
  EXPECT_EQ(Pixel(w.right - 1, (w.top + w.bottom) / 2), RGB(0, 0, 0));
  EXPECT_EQ(Pixel(c.left + 5, c.top + 5), RGB(0, 0, 0));  // the client area is the window's own
  // The whole frame (wParam 1) still leaves the client alone.
  SendMessage(hwnd, WM_NCPAINT, 1, 0);
  EXPECT_EQ(Pixel(w.right - 1, (w.top + w.bottom) / 2), Sys(COLOR_3DDKSHADOW));
  EXPECT_EQ(Pixel(c.left + 5, c.top + 5), RGB(0, 0, 0));
}

TEST_F(NonClientPaintTest, TitleIsDrawnInTheCaptionTextColor) {
  HWND hwnd = Create(WS_POPUP | WS_CAPTION, 0, 40, 40, 240, 120);
  SetActiveWindow(hwnd);
  PxRunUntilIdle();
  RECT w = WindowRect(hwnd);
  int frame = GetSystemMetrics(SM_CXDLGFRAME);
  RECT title = {w.left + frame + 2, w.top + frame, w.left + frame + 120, w.top + frame + GetSystemMetrics(SM_CYCAPTION) - 1};
  ASSERT_NE(Sys(COLOR_CAPTIONTEXT), Sys(COLOR_ACTIVECAPTION));
  EXPECT_TRUE(AnyPixel(title, Sys(COLOR_CAPTIONTEXT)));
  SetWindowText(hwnd, "");
  RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  PxRunUntilIdle();
  EXPECT_FALSE(AnyPixel(title, Sys(COLOR_CAPTIONTEXT)));
}

TEST_F(NonClientPaintTest, BordersAndEdges) {
  HWND thin = Create(WS_POPUP | WS_BORDER, 0, 20, 20, 80, 60);
  EXPECT_EQ(Pixel(20, 50), Sys(COLOR_WINDOWFRAME));
  EXPECT_EQ(Pixel(99, 79), Sys(COLOR_WINDOWFRAME));
  EXPECT_EQ(Pixel(21, 50), Sys(COLOR_WINDOW));  // the client area is the class background

  HWND thick = Create(WS_POPUP | WS_THICKFRAME, WS_EX_CLIENTEDGE, 200, 20, 100, 80);
  RECT w = WindowRect(thick);
  int midY = (w.top + w.bottom) / 2;
  // A raised edge, the sizing border's face, then the sunken client edge.
  EXPECT_EQ(Pixel(w.left, midY), Sys(COLOR_3DLIGHT));
  EXPECT_EQ(Pixel(w.left + 1, midY), Sys(COLOR_3DHIGHLIGHT));
  EXPECT_EQ(Pixel(w.left + 2, midY), Sys(GetActiveWindow() == thick ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER));
  EXPECT_EQ(Pixel(w.right - 1, midY), Sys(COLOR_3DDKSHADOW));
  EXPECT_EQ(Pixel(w.right - 2, midY), Sys(COLOR_3DSHADOW));
  RECT c = ClientRectOnScreen(thick);
  EXPECT_EQ(Pixel(c.left - 2, midY), Sys(COLOR_3DSHADOW));
  EXPECT_EQ(Pixel(c.left - 1, midY), Sys(COLOR_3DDKSHADOW));
  EXPECT_EQ(Pixel(c.right, midY), Sys(COLOR_3DLIGHT));
  EXPECT_EQ(Pixel(c.right + 1, midY), Sys(COLOR_3DHIGHLIGHT));
  EXPECT_EQ(Pixel(c.left, midY), Sys(COLOR_WINDOW));
  (void)thin;
}

TEST_F(NonClientPaintTest, ScrollBarShowsItsThumbWhereThePositionIs) {
  HWND hwnd = Create(WS_POPUP | WS_VSCROLL, 0, 100, 50, 120, 200);
  SCROLLINFO si = {sizeof si, SIF_ALL, 0, 99, 10, 0, 0};
  SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
  PxRunUntilIdle();
  RECT c = ClientRectOnScreen(hwnd);
  int x = c.right + GetSystemMetrics(SM_CXVSCROLL) / 2;
  int arrow = GetSystemMetrics(SM_CYVSCROLL);
  int trackTop = c.top + arrow;
  int trackBottom = c.bottom - arrow;
  EXPECT_EQ(Pixel(x, trackTop + 5), Sys(COLOR_3DFACE));  // the thumb at the top
  EXPECT_FALSE(IsTrack(x, trackTop + 5));
  EXPECT_TRUE(IsTrack(x, trackBottom - 5));  // the track below it

  SetScrollPos(hwnd, SB_VERT, 90, TRUE);
  EXPECT_TRUE(IsTrack(x, trackTop + 5));
  EXPECT_EQ(Pixel(x, trackBottom - 5), Sys(COLOR_3DFACE));
  EXPECT_FALSE(IsTrack(x, trackBottom - 5));

  // The down arrow's glyph, then grayed once the arrow is disabled.
  POINT glyph = {c.right + GetSystemMetrics(SM_CXVSCROLL) / 2 - 1, c.bottom - arrow / 2};
  EXPECT_EQ(Pixel(glyph.x, glyph.y), Sys(COLOR_BTNTEXT));
  EnableScrollBar(hwnd, SB_VERT, ESB_DISABLE_DOWN);
  EXPECT_EQ(Pixel(glyph.x, glyph.y), Sys(COLOR_3DSHADOW));
}

}  // namespace
