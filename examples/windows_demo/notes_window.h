// A window with a dialog frame that explains what to try, sized to fit its text.
#pragma once

#include "demo_window.h"

class NotesWindow : public DemoWindow {
 public:
  // Places the window with its bottom-left corner at ptBottomLeftScreen, moved as little as
  // needed to lie wholly on the screen.
  HWND Create(POINT ptBottomLeftScreen);
  // The size of the text block as painted (the window's client area is this plus margins).
  static SIZE TextSize();

 protected:
  void Paint(HDC hdc, const RECT& rcPaint) override;
};
