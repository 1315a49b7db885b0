/*
 * Sets up a logging parent window and turns its message log into notifications and color requests
 * that tests can compare. Mouse helpers convert client coordinates to screen coordinates before
 * feeding simulated input.
 */
#include "control_test_support.h"

void ControlTest::SetUp() {
  WindowTest::SetUp();
  ASSERT_TRUE(PxRegisterStandardControls());
  m_hwndParent = MakePopup(10, 10, 300, 220, WS_POPUP | WS_VISIBLE, kDblClass);
  ASSERT_NE(m_hwndParent, nullptr);
  PxRunUntilIdle();
  // Tests start with an empty log, free of the parent's own creation and first paint.
  ClearLog();
}

HWND ControlTest::Make(const char* pszClass, const char* pszText, DWORD dwStyle, int x, int y, int cx, int cy,
                       int nId, DWORD dwExStyle) {
  // For a child window the menu parameter carries the control id.
  HWND hwnd = CreateWindowEx(dwExStyle, pszClass, pszText, WS_CHILD | WS_VISIBLE | dwStyle, x, y, cx, cy, m_hwndParent,
                             reinterpret_cast<HMENU>(static_cast<intptr_t>(nId)), nullptr, nullptr);
  PxRunUntilIdle();
  return hwnd;
}

std::vector<Notification> ControlTest::Notifications() const {
  std::vector<Notification> out;
  for (const LoggedMessage& m : Log()) {
    // lParam holds the control's handle; it is null for menu and accelerator commands, which are
    // skipped.
    if (m.hwnd == m_hwndParent && m.message == WM_COMMAND && m.lParam)
      out.push_back({LOWORD(m.wParam), HIWORD(m.wParam)});
  }
  return out;
}

std::vector<UINT> ControlTest::CtlColorsFor(HWND hwndControl) const {
  std::vector<UINT> out;
  for (const LoggedMessage& m : Log()) {
    // The color messages are numbered consecutively, so a range test covers them; lParam names the
    // control being painted.
    if (m.hwnd == m_hwndParent && m.message >= WM_CTLCOLORMSGBOX && m.message <= WM_CTLCOLORSTATIC &&
        reinterpret_cast<HWND>(m.lParam) == hwndControl)
      out.push_back(m.message);
  }
  return out;
}

POINT ControlTest::ToScreen(HWND hwnd, int x, int y) {
  POINT pt = {x, y};
  ClientToScreen(hwnd, &pt);
  return pt;
}

void ControlTest::MouseDownAt(HWND hwnd, int x, int y) {
  POINT pt = ToScreen(hwnd, x, y);
  PxTestMouseMove(pt.x, pt.y);
  PxTestMouseDown(PX_BUTTON_LEFT);
  PxRunUntilIdle();
}

void ControlTest::MouseMoveTo(HWND hwnd, int x, int y) {
  POINT pt = ToScreen(hwnd, x, y);
  PxTestMouseMove(pt.x, pt.y);
  PxRunUntilIdle();
}

void ControlTest::MouseUp() {
  PxTestMouseUp(PX_BUTTON_LEFT);
  PxRunUntilIdle();
}

void ControlTest::ClickAt(HWND hwnd, int x, int y) {
  POINT pt = ToScreen(hwnd, x, y);
  PxTestClick(pt.x, pt.y, PX_BUTTON_LEFT);
}
