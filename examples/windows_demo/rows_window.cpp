/*
 * Draws only the rows that touch the invalid rectangle, each as a label, a number and a phrase
 * placed from the scrolled content's origin. Destroying the window posts WM_QUIT, which ends the
 * message loop; all other messages go to the scrolling base.
 */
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
  // Scrolled down by 3 rows, origin.y is -54, so rcPaint.top at 20 gives 74 / 18 = 4, the row
  // numbered 5.
  int first = std::max(0, (static_cast<int>(rcPaint.top) - origin.y) / kRowHeight);
  int last = std::min(kRows - 1, (static_cast<int>(rcPaint.bottom) - origin.y) / kRowHeight);
  // The numbers sit right-aligned in a column as wide as the widest one, so that the phrases
  // line up whatever the font's digits and spaces measure.
  static constexpr char kLabel[] = "Row ";
  SIZE sizeLabel = {};
  SIZE sizeWidest = {};
  char widest[16];
  // kRows is the highest number shown, since the rows are numbered from 1.
  int cchWidest = std::snprintf(widest, sizeof widest, "%d", kRows);
  GetTextExtentPoint32(hdc, kLabel, static_cast<int>(std::strlen(kLabel)), &sizeLabel);
  GetTextExtentPoint32(hdc, widest, cchWidest, &sizeWidest);
  int xLabel = origin.x + 6;
  int xNumberEnd = xLabel + sizeLabel.cx + sizeWidest.cx;
  int xPhrase = xNumberEnd + 12;
  HBRUSH stripe = CreateSolidBrush(RGB(232, 240, 252));
  for (int row = first; row <= last; ++row) {
    int y = origin.y + row * kRowHeight;
    // The stripe spans the invalid width, not the content's, so it reaches the window's edge at
    // any horizontal scroll position.
    RECT rcRow = {rcPaint.left, y, rcPaint.right, y + kRowHeight};
    if (row % 2) FillRect(hdc, &rcRow, stripe);
    // Row indexes 0, 10 and 20 are red, which are the rows numbered 1, 11 and 21.
    SetTextColor(hdc, row % 10 == 0 ? RGB(160, 0, 0) : RGB(0, 0, 0));
    TextOut(hdc, xLabel, y + 2, kLabel, static_cast<int>(std::strlen(kLabel)));
    char number[16];
    int cchNumber = std::snprintf(number, sizeof number, "%d", row + 1);
    SIZE sizeNumber = {};
    GetTextExtentPoint32(hdc, number, cchNumber, &sizeNumber);
    TextOut(hdc, xNumberEnd - sizeNumber.cx, y + 2, number, cchNumber);
    // The 5 must match the number of entries in kPhrases, or the index leaves the array or skips
    // phrases.
    const char* phrase = kPhrases[row % 5];
    TextOut(hdc, xPhrase, y + 2, phrase, static_cast<int>(std::strlen(phrase)));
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
