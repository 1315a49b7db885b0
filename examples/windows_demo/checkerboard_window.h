// A window over a large checkerboard canvas, scrolled in pixels by both scroll bars; every
// square is labelled with its column and row.
#pragma once

#include "demo_window.h"
#include "scrolling.h"

class CheckerboardWindow : public DemoWindow {
 public:
  static constexpr int kSquare = 40;
  static constexpr int kColumns = 40;
  static constexpr int kRows = 30;
  static constexpr int kScrollUnit = 8;

  CheckerboardWindow() : m_content(kColumns * kSquare / kScrollUnit, kRows * kSquare / kScrollUnit, kScrollUnit, kScrollUnit) {}
  HWND Create(const RECT& rcWindow);
  const ScrolledContent& Content() const { return m_content; }

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();

  ScrolledContent m_content;
};
