// Scroll-bar bookkeeping shared by the demo's scrolling windows: content larger than the
// client area, scrolled in whole units (rows or pixels) by the standard scroll bars, the
// wheel and the keyboard.
#pragma once

#include "platform/windows/user.h"

class ScrolledContent {
 public:
  // nUnitsX/Y: content size in units; cxUnit/cyUnit: pixels per unit.
  ScrolledContent(int nUnitsX, int nUnitsY, int cxUnit, int cyUnit)
      : m_nUnits{nUnitsX, nUnitsY}, m_unitPixels{cxUnit, cyUnit} {}

  // Sets both bars' range and page for the client size (call on WM_SIZE).
  void UpdateBars(HWND hwnd);
  // WM_HSCROLL / WM_VSCROLL: moves the position and scrolls the pixels.
  void OnScroll(HWND hwnd, int nBar, WPARAM wParam);
  // Arrow keys, Page Up/Down, Home/End; TRUE when the key scrolls.
  bool OnKey(HWND hwnd, WPARAM vk);
  void OnWheel(HWND hwnd, int delta);
  // Where the content's origin lies in client coordinates.
  POINT Origin() const { return {-m_pos[0] * m_unitPixels[0], -m_pos[1] * m_unitPixels[1]}; }
  int Pos(int nBar) const { return m_pos[nBar]; }

 private:
  int PageOf(HWND hwnd, int nBar) const;
  void ScrollTo(HWND hwnd, int nBar, int nPos);

  int m_nUnits[2];
  int m_unitPixels[2];
  int m_pos[2] = {0, 0};
};
