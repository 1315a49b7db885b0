// Test fixture for the window system: a fresh headless session per test, window classes whose
// procedure records every message (and can be told to answer some itself), and helpers to
// read the recorded sequence back.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/graphics/gdi.h"
#include "platform/windows/test_api.h"
#include "platform/windows/user.h"
#include "tests/common/recording_window.h"
#include "tests/common/session_fixture.h"

using test_support::LoggedMessage;
using test_support::MessageHandler;
// Messages in the order a window got them.
using Sequence = std::vector<UINT>;

class WindowTest : public test_support::SessionTest {
 protected:
  static constexpr const char* kClass = "PxTestWindow";          // CS_DBLCLKS off
  static constexpr const char* kDblClass = "PxTestWindowDbl";    // CS_DBLCLKS on
  static constexpr int kScreenWidth = 320;
  static constexpr int kScreenHeight = 240;

  explicit WindowTest(int cxScreen = kScreenWidth, int cyScreen = kScreenHeight, int nBitsPerPixel = 32)
      : SessionTest(cxScreen, cyScreen, nBitsPerPixel) {}
  void SetUp() override;
  void TearDown() override;

  // A popup (no frame) at (x, y) of cx by cy, visible unless the style says otherwise.
  HWND MakePopup(int x, int y, int cx, int cy, DWORD dwStyle = WS_POPUP | WS_VISIBLE, const char* pszClass = kClass);
  HWND MakeChild(HWND hwndParent, int x, int y, int cx, int cy, int nId, DWORD dwStyle = WS_CHILD | WS_VISIBLE);

  // The messages one window got, in order, leaving out the ones every mouse move brings.
  std::vector<UINT> MessagesOf(HWND hwnd) const;
  // How often a window got a message.
  int CountOf(HWND hwnd, UINT message) const { return test_support::RecordingWindow::CountOf(hwnd, message); }
  // The first recorded message of that kind for the window; a failure when there is none.
  LoggedMessage FirstOf(HWND hwnd, UINT message) const { return test_support::RecordingWindow::FirstOf(hwnd, message); }
  void ClearLog() { test_support::RecordingWindow::ClearLog(); }

  static void SetHandler(MessageHandler handler) { test_support::RecordingWindow::SetHandler(std::move(handler)); }
  static std::vector<LoggedMessage>& Log() { return test_support::RecordingWindow::Log(); }
};

// A handler that paints the client area of the window with a solid color on WM_PAINT.
std::optional<LRESULT> PaintSolid(HWND hwnd, COLORREF color);
