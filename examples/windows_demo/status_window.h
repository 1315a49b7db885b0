// A small bordered window without a caption that shows the cursor position and the active
// window. It is moved by dragging its body: it answers the button press by sending itself
// WM_NCLBUTTONDOWN with HTCAPTION.
#pragma once

#include "demo_window.h"

class StatusWindow : public DemoWindow {
 public:
  HWND Create(const RECT& rcWindow);

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(HDC hdc, const RECT& rcPaint) override;

 private:
  POINT m_ptShown = {-1, -1};
  HWND m_hwndActiveShown = nullptr;
};
