// A test session with one kind of recording window: it notes the non-client and scroll
// messages it gets and otherwise behaves like DefWindowProc.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/windows/test_api.h"
#include "platform/windows/user.h"

struct RecordedMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  RECT rc;  // WM_MOVING / WM_SIZING: the proposed rectangle
};

class NonClientTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A visible top-level window of the recording class.
  HWND Create(DWORD dwStyle, DWORD dwExStyle, int x, int y, int cx, int cy);
  RECT WindowRect(HWND hwnd) const;
  RECT ClientRectOnScreen(HWND hwnd) const;

  // Messages of one kind (or all when message is 0) since the last Clear.
  std::vector<RecordedMessage> Messages(UINT message = 0) const;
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
