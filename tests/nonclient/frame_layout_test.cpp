// The client rectangle each frame style leaves, as WM_NCCALCSIZE computes it for real windows.
#include <gtest/gtest.h>

#include "nonclient_fixture.h"
#include "platform/graphics/system_metrics.h"

namespace {

// How far each client edge lies inside the matching window edge. Right and bottom are taken as
// window minus client, so an inset counts as positive on all four sides.
struct Insets {
  int left, top, right, bottom;
};

class FrameLayoutTest : public NonClientTest {};

TEST_F(FrameLayoutTest, ClientRectForEachStyle) {
  const int border = GetSystemMetrics(SM_CXBORDER);
  const int dlg = GetSystemMetrics(SM_CXDLGFRAME);
  const int thick = GetSystemMetrics(SM_CXFRAME);
  const int edge = GetSystemMetrics(SM_CXEDGE);
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  const int vscroll = GetSystemMetrics(SM_CXVSCROLL);
  const int hscroll = GetSystemMetrics(SM_CYHSCROLL);
  // The table below uses one width for both axes, so each horizontal metric must equal its
  // vertical twin. If they differed, the top and bottom expectations would be wrong whatever the
  // layout did, so the test stops here.
  ASSERT_EQ(GetSystemMetrics(SM_CYBORDER), border);
  ASSERT_EQ(GetSystemMetrics(SM_CYDLGFRAME), dlg);
  ASSERT_EQ(GetSystemMetrics(SM_CYFRAME), thick);
  ASSERT_EQ(GetSystemMetrics(SM_CYEDGE), edge);
  struct Case {
    const char* name;
    DWORD style;
    DWORD exStyle;
    Insets insets;
  };
  // Insets add up from the outside in: frame, caption at the top, client edge, then scroll bars at
  // the right and bottom. With a thick frame of 4, a caption of 19, an edge of 2 and bars of 16,
  // the last row gives 6, 25, 22, 22. Frame styles do not add to each other: a thick frame
  // replaces a dialog frame, and a modal frame absorbs WS_BORDER.
  const Case cases[] = {
      {"plain popup", WS_POPUP, 0, {0, 0, 0, 0}},
      {"border", WS_POPUP | WS_BORDER, 0, {border, border, border, border}},
      {"dialog frame", WS_POPUP | WS_DLGFRAME, 0, {dlg, dlg, dlg, dlg}},
      {"modal frame", WS_POPUP, WS_EX_DLGMODALFRAME, {dlg, dlg, dlg, dlg}},
      {"modal frame and border", WS_POPUP | WS_BORDER, WS_EX_DLGMODALFRAME, {dlg, dlg, dlg, dlg}},
      {"thick frame", WS_POPUP | WS_THICKFRAME, 0, {thick, thick, thick, thick}},
      {"thick frame wins over dialog frame", WS_POPUP | WS_THICKFRAME | WS_DLGFRAME, 0, {thick, thick, thick, thick}},
      {"caption", WS_POPUP | WS_CAPTION, 0, {dlg, dlg + caption, dlg, dlg}},
      {"overlapped window", WS_OVERLAPPEDWINDOW, 0, {thick, thick + caption, thick, thick}},
      {"window edge only", WS_POPUP, WS_EX_WINDOWEDGE, {0, 0, 0, 0}},
      {"window edge on a dialog frame", WS_POPUP | WS_DLGFRAME, WS_EX_WINDOWEDGE, {dlg, dlg, dlg, dlg}},
      {"client edge", WS_POPUP, WS_EX_CLIENTEDGE, {edge, edge, edge, edge}},
      {"static edge", WS_POPUP, WS_EX_STATICEDGE, {border, border, border, border}},
      {"border and client edge", WS_POPUP | WS_BORDER, WS_EX_CLIENTEDGE,
       {border + edge, border + edge, border + edge, border + edge}},
      {"vertical bar", WS_POPUP | WS_VSCROLL, 0, {0, 0, vscroll, 0}},
      {"horizontal bar", WS_POPUP | WS_HSCROLL, 0, {0, 0, 0, hscroll}},
      {"both bars in a border", WS_POPUP | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 0,
       {border, border, border + vscroll, border + hscroll}},
      {"everything", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE,
       {thick + edge, thick + caption + edge, thick + edge + vscroll, thick + edge + hscroll}},
  };
  for (const Case& c : cases) {
    HWND hwnd = Create(c.style, c.exStyle, 50, 40, 200, 150);
    RECT window = WindowRect(hwnd);
    RECT client = ClientRectOnScreen(hwnd);
    EXPECT_EQ(client.left - window.left, c.insets.left) << c.name;
    EXPECT_EQ(client.top - window.top, c.insets.top) << c.name;
    EXPECT_EQ(window.right - client.right, c.insets.right) << c.name;
    EXPECT_EQ(window.bottom - client.bottom, c.insets.bottom) << c.name;
    // Without scroll bars the frame is what AdjustWindowRectEx adds.
    if (!(c.style & (WS_HSCROLL | WS_VSCROLL))) {
      // Growing the client rectangle found on the screen must give back the window rectangle,
      // position included, which checks the insets in the opposite direction. FALSE means no menu
      // bar.
      RECT adjusted = client;
      AdjustWindowRectEx(&adjusted, c.style, FALSE, c.exStyle);
      EXPECT_TRUE(EqualRect(&adjusted, &window)) << c.name;
    }
    DestroyWindow(hwnd);
  }
}

TEST_F(FrameLayoutTest, TinyWindowsNeverGetAnInvertedClientRect) {
  const SIZE sizes[] = {{0, 0}, {1, 1}, {5, 30}, {30, 5}, {12, 12}};
  for (SIZE size : sizes) {
    HWND hwnd = Create(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE, 10, 10, size.cx, size.cy);
    RECT client = {};
    ASSERT_TRUE(GetClientRect(hwnd, &client));
    // GetClientRect puts the origin at (0, 0), so right and bottom are the width and height, and a
    // negative value would mean an inverted rectangle.
    EXPECT_GE(client.right, 0) << size.cx << "x" << size.cy;
    EXPECT_GE(client.bottom, 0) << size.cx << "x" << size.cy;
    RECT window = WindowRect(hwnd);
    RECT onScreen = ClientRectOnScreen(hwnd);
    RECT inside;
    // A rectangle lies inside another when their intersection equals it. An empty client rectangle
    // is accepted separately, since IntersectRect yields all zeros for it and the comparison could
    // then fail.
    IntersectRect(&inside, &onScreen, &window);
    EXPECT_TRUE(IsRectEmpty(&onScreen) || EqualRect(&inside, &onScreen)) << size.cx << "x" << size.cy;
    DestroyWindow(hwnd);
  }
}

}  // namespace
