#include "rows_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/graphics/gdi.h"

namespace {

const char* const kPhrases[] = {
    "The window system paints only what was invalidated.",
    "Drag a caption to move a window; drag a thick frame to size it.",
    "Scroll bars send line, page and thumb messages, then SB_ENDSCROLL.",
    "Overlapping windows clip each other on the one shared screen.",
    "Every pixel here was drawn by the platform's own graphics code.",
};

}  // namespace

HWND RowsWindow::Create(const RECT& rcWindow) {
  return DemoWindow::Create("DemoRows", "Rows", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE,
                            WS_EX_CLIENTEDGE, rcWindow, RGB(255, 255, 255));
}

void RowsWindow::Paint(HDC hdc, const RECT& rcPaint) {
  POINT origin = Content().Origin();
  int first = std::max(0, (static_cast<int>(rcPaint.top) - origin.y) / kRowHeight);
  int last = std::min(kRows - 1, (static_cast<int>(rcPaint.bottom) - origin.y) / kRowHeight);
  HBRUSH stripe = CreateSolidBrush(RGB(232, 240, 252));
  for (int row = first; row <= last; ++row) {
    int y = origin.y + row * kRowHeight;
    RECT rcRow = {rcPaint.left, y, rcPaint.right, y + kRowHeight};
    if (row % 2) FillRect(hdc, &rcRow, stripe);
    char text[160];
    std::snprintf(text, sizeof text, "Row %3d   %s", row + 1, kPhrases[row % 5]);
    SetTextColor(hdc, row % 10 == 0 ? RGB(160, 0, 0) : RGB(0, 0, 0));
    TextOut(hdc, origin.x + 6, y + 2, text, static_cast<int>(std::strlen(text)));
  }
  DeleteObject(stripe);
}

LRESULT RowsWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return ScrollingWindow::OnMessage(message, wParam, lParam);
}
