/*
 * Shows polled state: a timer started in WM_CREATE and stopped in WM_DESTROY samples the cursor
 * and the active window, and a change is stored and invalidates the window. Paint draws the stored
 * values, so the text matches the last sample that differed. Messages not answered here go on to
 * DemoWindow.
 */
#include "status_window.h"

#include <cstdio>
#include <cstring>

#include "platform/graphics/gdi.h"

namespace {

constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kRefreshMs = 100;

}  // namespace

HWND StatusWindow::Create(const RECT& rcWindow) {
  return DemoWindow::Create("DemoStatus", "Status", WS_POPUP | WS_BORDER | WS_VISIBLE, WS_EX_TOPMOST, rcWindow,
                            RGB(255, 255, 225));
}

void StatusWindow::Paint(HDC hdc, const RECT&) {
  char active[64] = "";
  // A longer title is cut to 63 characters plus the terminator.
  if (m_hwndActiveShown) GetWindowText(m_hwndActiveShown, active, sizeof active);
  char text[160];
  std::snprintf(text, sizeof text, "Cursor %ld, %ld   Active: %s", static_cast<long>(m_ptShown.x),
                static_cast<long>(m_ptShown.y), *active ? active : "(none)");
  SetTextColor(hdc, RGB(0, 0, 0));
  RECT rc;
  GetClientRect(Hwnd(), &rc);
  rc.left += 8;
  DrawText(hdc, text, -1, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

LRESULT StatusWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      SetTimer(Hwnd(), kRefreshTimer, kRefreshMs, nullptr);
      return 0;
    case WM_TIMER: {
      POINT pt;
      GetCursorPos(&pt);
      HWND active = GetActiveWindow();
      // Without this comparison the window would be erased and redrawn on every tick.
      if (pt.x != m_ptShown.x || pt.y != m_ptShown.y || active != m_hwndActiveShown) {
        m_ptShown = pt;
        m_hwndActiveShown = active;
        InvalidateRect(Hwnd(), nullptr, TRUE);
      }
      return 0;
    }
    case WM_LBUTTONDOWN: {
      POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // Client messages carry client coordinates, but WM_NCLBUTTONDOWN expects screen coordinates.
      ClientToScreen(Hwnd(), &pt);
      SendMessage(Hwnd(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y));
      return 0;
    }
    case WM_DESTROY:
      KillTimer(Hwnd(), kRefreshTimer);
      return 0;
    default:
      break;
  }
  return DemoWindow::OnMessage(message, wParam, lParam);
}
