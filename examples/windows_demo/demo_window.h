// Base of the demo's windows: registers a class per kind and routes messages to a C++ object
// kept in the window's user data (the object lives as long as the window).
#pragma once

#include "platform/windows/user.h"

class DemoWindow {
 public:
  virtual ~DemoWindow() = default;
  HWND Hwnd() const { return m_hwnd; }

  // Creates the window for this object; the object must outlive it or be deleted in WM_NCDESTROY.
  HWND Create(const char* pszClass, const char* pszTitle, DWORD dwStyle, DWORD dwExStyle, const RECT& rcWindow,
              COLORREF clrBackground);

 protected:
  // Answers WM_PAINT by calling Paint; everything else goes to DefWindowProc.
  virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Draws the invalid part: the dialog font is selected and text is drawn without a background.
  virtual void Paint(HDC hdc, const RECT& rcPaint) = 0;

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void OnPaint();

  HWND m_hwnd = nullptr;
};
