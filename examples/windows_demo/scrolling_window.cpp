/*
 * Offers scrolling, sizing and key messages to the scroll bookkeeping first; keys that do not
 * scroll and all other messages but the focus click fall through to DemoWindow, which paints or
 * applies the default handling.
 */
#include "scrolling_window.h"

LRESULT ScrollingWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      m_content.UpdateBars(Hwnd());
      return 0;
    case WM_VSCROLL:
      m_content.OnScroll(Hwnd(), SB_VERT, wParam);
      return 0;
    case WM_HSCROLL:
      m_content.OnScroll(Hwnd(), SB_HORZ, wParam);
      return 0;
    case WM_MOUSEWHEEL:
      m_content.OnWheel(Hwnd(), GET_WHEEL_DELTA_WPARAM(wParam));
      return 0;
    case WM_KEYDOWN:
      if (m_content.OnKey(Hwnd(), wParam)) return 0;
      break;
    case WM_LBUTTONDOWN:
      SetFocus(Hwnd());
      return 0;
    default:
      break;
  }
  return DemoWindow::OnMessage(message, wParam, lParam);
}
