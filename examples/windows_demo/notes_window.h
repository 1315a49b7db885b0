// A fixed-size window with a dialog frame that explains what to try.
#pragma once

#include "demo_window.h"

class NotesWindow : public DemoWindow {
 public:
  HWND Create(const RECT& rcWindow);

 protected:
  void Paint(HDC hdc, const RECT& rcPaint) override;
};
