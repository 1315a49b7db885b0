/*
 * Ties a window handle to a C++ object: Create passes the object as the creation parameter, and
 * the window procedure stores it in the window's user data on WM_NCCREATE and from then on
 * forwards messages to the virtual OnMessage.
 */
#include "demo_window.h"

#include "platform/graphics/gdi.h"

HWND DemoWindow::Create(const char* pszClass, const char* pszTitle, DWORD dwStyle, DWORD dwExStyle,
                        const RECT& rcWindow, COLORREF clrBackground) {
  WNDCLASS wc = {};
  // Windows of one kind share a class, so only the first call registers it; a different background
  // color in a later call with the same name has no effect.
  if (!GetClassInfo(nullptr, pszClass, &wc)) {
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = WindowProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(clrBackground);
    wc.lpszClassName = pszClass;
    if (!RegisterClass(&wc)) return nullptr;
  }
  return CreateWindowEx(dwExStyle, pszClass, pszTitle, dwStyle, rcWindow.left, rcWindow.top,
                        rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top, nullptr, nullptr, nullptr,
                        this);
}

LRESULT DemoWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    OnPaint();
    return 0;
  }
  return DefWindowProc(m_hwnd, message, wParam, lParam);
}

void DemoWindow::OnPaint() {
  PAINTSTRUCT ps;
  // BeginPaint also validates the update region; without it WM_PAINT would keep coming.
  HDC hdc = BeginPaint(m_hwnd, &ps);
  if (!hdc) return;
  HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(hdc, TRANSPARENT);
  Paint(hdc, ps.rcPaint);
  if (oldFont) SelectObject(hdc, oldFont);
  EndPaint(m_hwnd, &ps);
}

LRESULT CALLBACK DemoWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCT*>(lParam);
    auto* self = static_cast<DemoWindow*>(create->lpCreateParams);
    self->m_hwnd = hwnd;
    SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<DemoWindow*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
  // Messages sent before WM_NCCREATE have no object yet and get the default handling.
  if (!self) return DefWindowProc(hwnd, message, wParam, lParam);
  LRESULT result = self->OnMessage(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
    self->m_hwnd = nullptr;
  }
  return result;
}
