// A window over a large checkerboard canvas, scrolled in pixels by both scroll bars; every
// square is labelled with its column and row.
#pragma once

#include "scrolling_window.h"

class CheckerboardWindow : public ScrollingWindow {
 public:
  static constexpr int kSquare = 40;
  static constexpr int kColumns = 40;
  static constexpr int kRows = 30;
  static constexpr int kScrollUnit = 8;

  CheckerboardWindow()
      : ScrollingWindow(kColumns * kSquare / kScrollUnit, kRows * kSquare / kScrollUnit, kScrollUnit, kScrollUnit) {}
  HWND Create(const RECT& rcWindow);

 protected:
  void Paint(HDC hdc, const RECT& rcPaint) override;
};
