// The demo's main window: numbered rows of text in a sizable frame with both scroll bars.
// Closing it ends the program.
#pragma once

#include "scrolling_window.h"

class RowsWindow : public ScrollingWindow {
 public:
  static constexpr int kRows = 120;
  static constexpr int kRowHeight = 18;
  static constexpr int kContentWidth = 720;

  RowsWindow() : ScrollingWindow(kContentWidth / 8, kRows, 8, kRowHeight) {}
  HWND Create(const RECT& rcWindow);

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(HDC hdc, const RECT& rcPaint) override;
};
