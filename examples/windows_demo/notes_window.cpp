/*
 * Measures a fixed list of lines, sizes the window around them and paints the same list. Measuring
 * and painting share kLines and LineHeight and must use the same font: TextSize selects it itself,
 * while Paint relies on DemoWindow having done so.
 */
#include "notes_window.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/graphics/gdi.h"
#include "platform/graphics/system_metrics.h"

namespace {

const char* const kLines[] = {
    "Pellix window system",
    "",
    "- Drag a caption to move its window.",
    "- Drag a thick frame or corner to size it.",
    "- Scroll with arrows, track, thumb,",
    "  the wheel or the keyboard.",
    "- Drag the status bar by its body.",
    "- Close \"Rows\" to end the demo.",
};

constexpr int kMargin = 12;

int LineHeight(HDC hdc) {
  TEXTMETRIC tm = {};
  GetTextMetrics(hdc, &tm);
  return tm.tmHeight + 3;
}

}  // namespace

SIZE NotesWindow::TextSize() {
  HDC hdcScreen = GetDC(nullptr);
  HGDIOBJ oldFont = SelectObject(hdcScreen, GetStockObject(DEFAULT_GUI_FONT));
  SIZE sizeText = {0, LineHeight(hdcScreen) * static_cast<LONG>(std::size(kLines))};
  for (const char* line : kLines) {
    SIZE sizeLine = {};
    GetTextExtentPoint32(hdcScreen, line, static_cast<int>(std::strlen(line)), &sizeLine);
    sizeText.cx = std::max(sizeText.cx, sizeLine.cx);
  }
  SelectObject(hdcScreen, oldFont);
  ReleaseDC(nullptr, hdcScreen);
  return sizeText;
}

HWND NotesWindow::Create(POINT ptBottomLeftScreen) {
  SIZE sizeText = TextSize();
  constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
  constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;
  // The height gets 20 extra pixels rather than 24 because Paint starts at y = 10, which leaves 10
  // above and 10 below the text block.
  RECT rcWindow = {0, 0, sizeText.cx + 2 * kMargin, sizeText.cy + 2 * kMargin - 4};
  // Grows the client rectangle by the caption and frame, so left and top may turn negative; only
  // the differences are used below.
  AdjustWindowRectEx(&rcWindow, kStyle, FALSE, kExStyle);
  int cx = rcWindow.right - rcWindow.left;
  int cy = rcWindow.bottom - rcWindow.top;
  int x = std::clamp<int>(ptBottomLeftScreen.x, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - cx));
  // The point gives the bottom edge: with 580 and a height of 200 the top is 380. The max with 0
  // keeps the clamp's bounds in order when the window is larger than the screen.
  int y = std::clamp<int>(ptBottomLeftScreen.y - cy, 0, std::max(0, GetSystemMetrics(SM_CYSCREEN) - cy));
  RECT rcScreen = {x, y, x + cx, y + cy};
  return DemoWindow::Create("DemoNotes", "About this demo", kStyle, kExStyle, rcScreen, GetSysColor(COLOR_3DFACE));
}

void NotesWindow::Paint(HDC hdc, const RECT&) {
  SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
  int lineHeight = LineHeight(hdc);
  int y = kMargin - 2;
  for (const char* line : kLines) {
    TextOut(hdc, kMargin, y, line, static_cast<int>(std::strlen(line)));
    y += lineHeight;
  }
}
