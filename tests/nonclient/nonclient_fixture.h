// A test session with one kind of recording window; the non-client and scroll messages it
// gets can be read back, and a few windows can be told to behave as some applications do.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/windows/test_api.h"
#include "platform/windows/user.h"
#include "tests/common/recording_window.h"
#include "tests/common/session_fixture.h"

using test_support::LoggedMessage;

class NonClientTest : public test_support::SessionTest {
 protected:
  NonClientTest() : SessionTest(640, 480) {}
  void SetUp() override;
  void TearDown() override;

  // A visible top-level window of the recording class.
  HWND Create(DWORD dwStyle, DWORD dwExStyle, int x, int y, int cx, int cy);
  RECT WindowRect(HWND hwnd) const;
  RECT ClientRectOnScreen(HWND hwnd) const;

  // The scroll, move/size, system-command, close and capture messages of one kind (or all of
  // them when message is 0) since the last Clear.
  std::vector<LoggedMessage> Messages(UINT message = 0) const;
  // The scroll codes (LOWORD of wParam) of WM_VSCROLL or WM_HSCROLL, in order.
  std::vector<int> ScrollCodes(UINT message) const;
  void Clear();

  // Press at from, move in steps to to, release; then run the queue.
  void Drag(POINT from, POINT to, int nSteps = 3);

 public:
  // What the recording window answers to WM_GETMINMAXINFO (0: leave the default).
  static POINT s_minTrack;
  // A window of this handle sends itself WM_NCLBUTTONDOWN HTCAPTION on a client press.
  static HWND s_hwndDragsByBody;
  // This window destroys itself when it gets this message.
  static HWND s_hwndDestroyedBy;
  static UINT s_destroyingMessage;
  // This window wants its vertical bar exactly when it has none (set on every WM_SIZE).
  static HWND s_hwndFlipsBar;
};
