// The demo's main window: numbered rows of text in a sizable frame with both scroll bars.
// Closing it ends the program.
#pragma once

#include "demo_window.h"
#include "scrolling.h"

class RowsWindow : public DemoWindow {
 public:
  static constexpr int kRows = 120;
  static constexpr int kRowHeight = 18;
  static constexpr int kContentWidth = 720;

  RowsWindow() : m_content(kContentWidth / 8, kRows, 8, kRowHeight) {}
  HWND Create(const RECT& rcWindow);
  const ScrolledContent& Content() const { return m_content; }

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();

  ScrolledContent m_content;
};
