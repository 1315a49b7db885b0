/*
 * Paints only the squares that touch the invalid rectangle, then fills what the canvas does not
 * reach. The scroll position enters through the content's origin, which is zero or negative, so
 * adding it to a square's place on the canvas gives client coordinates.
 */
#include "checkerboard_window.h"

#include <algorithm>
#include <cstdio>

#include "platform/graphics/gdi.h"

HWND CheckerboardWindow::Create(const RECT& rcWindow) {
  return DemoWindow::Create("DemoCheckerboard", "Checkerboard",
                            WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE, WS_EX_CLIENTEDGE, rcWindow,
                            RGB(255, 255, 255));
}

void CheckerboardWindow::Paint(HDC hdc, const RECT& rcPaint) {
  POINT origin = Content().Origin();
  // Subtracting the origin turns client pixels into canvas pixels: with origin.x at -80 and
  // rcPaint.left at 10, the first column is 90 / 40 = 2.
  int firstColumn = std::max(0, (static_cast<int>(rcPaint.left) - origin.x) / kSquare);
  int lastColumn = std::min(kColumns - 1, (static_cast<int>(rcPaint.right) - origin.x) / kSquare);
  int firstRow = std::max(0, (static_cast<int>(rcPaint.top) - origin.y) / kSquare);
  int lastRow = std::min(kRows - 1, (static_cast<int>(rcPaint.bottom) - origin.y) / kSquare);
  HBRUSH dark = CreateSolidBrush(RGB(48, 96, 160));
  HBRUSH light = CreateSolidBrush(RGB(236, 228, 200));
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      bool isDark = (row + column) % 2 != 0;
      RECT rc = {origin.x + column * kSquare, origin.y + row * kSquare, origin.x + (column + 1) * kSquare,
                 origin.y + (row + 1) * kSquare};
      FillRect(hdc, &rc, isDark ? dark : light);
      char label[16];
      // The letters start over after Z: column index 27 with row index 4 is labelled B5.
      std::snprintf(label, sizeof label, "%c%d", 'A' + column % 26, row + 1);
      SetTextColor(hdc, isDark ? RGB(255, 255, 255) : RGB(90, 60, 20));
      DrawText(hdc, label, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
  }
  // Past the canvas' edge the window shows its background.
  RECT rcCanvas = {origin.x, origin.y, origin.x + kColumns * kSquare, origin.y + kRows * kSquare};
  RECT rcClient;
  GetClientRect(Hwnd(), &rcClient);
  RECT rcRight = {rcCanvas.right, rcClient.top, rcClient.right, rcClient.bottom};
  // Ends at the canvas' right edge because rcRight already covers the corner.
  RECT rcBelow = {rcClient.left, rcCanvas.bottom, rcCanvas.right, rcClient.bottom};
  HBRUSH gray = GetSysColorBrush(COLOR_APPWORKSPACE);
  if (!IsRectEmpty(&rcRight)) FillRect(hdc, &rcRight, gray);
  if (!IsRectEmpty(&rcBelow)) FillRect(hdc, &rcBelow, gray);
  // The two solid brushes belong to this call; the system color brush does not and must not be
  // deleted.
  DeleteObject(dark);
  DeleteObject(light);
}
