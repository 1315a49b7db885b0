// Test fixture for the standard controls: a recording parent window (every message it gets
// is logged, WM_COMMAND notifications can be read back as id/code pairs) and helpers that make
// controls and drive them with the mouse in their client coordinates.
#pragma once

#include <utility>
#include <vector>

#include "../windows/window_test_support.h"
#include "platform/controls/controls.h"

struct Notification {
  int id;
  UINT code;
  bool operator==(const Notification&) const = default;
};

class ControlTest : public WindowTest {
 protected:
  void SetUp() override;

  HWND Make(const char* pszClass, const char* pszText, DWORD dwStyle, int x, int y, int cx, int cy, int nId,
            DWORD dwExStyle = 0);
  // The WM_COMMAND notifications the parent got, in order.
  std::vector<Notification> Notifications() const;
  // The WM_CTLCOLOR* messages the parent got for one control.
  std::vector<UINT> CtlColorsFor(HWND hwndControl) const;

  static POINT ToScreen(HWND hwnd, int x, int y);
  static void MouseDownAt(HWND hwnd, int x, int y);
  static void MouseMoveTo(HWND hwnd, int x, int y);
  static void MouseUp();
  static void ClickAt(HWND hwnd, int x, int y);

  HWND m_hwndParent = nullptr;
};
