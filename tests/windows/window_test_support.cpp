/*
 * Brackets each window test with the registration and removal of two recording window classes, and
 * gives tests helpers that create windows and read back their messages. SetUp clears the log last,
 * after pending messages have run, so a test starts with an empty record.
 */
#include "window_test_support.h"

namespace {

using test_support::RecordingWindow;

bool IsNoise(UINT message) {
  return message == WM_NCHITTEST || message == WM_SETCURSOR || message == WM_GETTEXT ||
         message == WM_GETTEXTLENGTH || message == WM_NCMOUSEMOVE || message == WM_GETICON;
}

}  // namespace

void WindowTest::SetUp() {
  SessionTest::SetUp();
  if (HasFatalFailure()) return;
  RecordingWindow::Register(kClass, 0);
  RecordingWindow::Register(kDblClass, CS_DBLCLKS);
  PxRunUntilIdle();
  RecordingWindow::Reset();
}

void WindowTest::TearDown() {
  RecordingWindow::SetHandler(nullptr);
  SessionTest::TearDown();
  // UnregisterClass fails while windows of the class exist, so it waits until the session has
  // ended.
  UnregisterClass(kClass, nullptr);
  UnregisterClass(kDblClass, nullptr);
  RecordingWindow::Reset();
}

HWND WindowTest::MakePopup(int x, int y, int cx, int cy, DWORD dwStyle, const char* pszClass) {
  return CreateWindowEx(0, pszClass, "popup", dwStyle, x, y, cx, cy, nullptr, nullptr, nullptr, nullptr);
}

HWND WindowTest::MakeChild(HWND hwndParent, int x, int y, int cx, int cy, int nId, DWORD dwStyle) {
  return CreateWindowEx(0, kClass, "child", dwStyle, x, y, cx, cy, hwndParent,
                        reinterpret_cast<HMENU>(static_cast<intptr_t>(nId)), nullptr, nullptr);
}

std::vector<UINT> WindowTest::MessagesOf(HWND hwnd) const {
  std::vector<UINT> messages = RecordingWindow::MessagesOf(hwnd);
  std::erase_if(messages, IsNoise);
  return messages;
}

std::optional<LRESULT> PaintSolid(HWND hwnd, COLORREF color) {
  PAINTSTRUCT ps;
  // BeginPaint validates the update region; without it WM_PAINT would keep coming. The returned 0
  // marks the message as answered.
  HDC hdc = BeginPaint(hwnd, &ps);
  RECT rc;
  GetClientRect(hwnd, &rc);
  HBRUSH hbr = CreateSolidBrush(color);
  FillRect(hdc, &rc, hbr);
  DeleteObject(hbr);
  EndPaint(hwnd, &ps);
  return 0;
}
