/*
 * Creates recording windows, drives them with simulated mouse input and gives tests a filtered
 * view of the message log. Behave is installed as the recorder's handler and steered by static
 * fields that a test sets; SetUp resets them because they outlive each fixture object. Create runs
 * the queue and then empties the log, so what a test reads back starts after creation.
 */
#include "nonclient_fixture.h"

#include <optional>

namespace {

using test_support::RecordingWindow;

constexpr const char* kClass = "NonClientTestWindow";

// Messages returns only these kinds, even when another is asked for by number: Messages(WM_SIZE)
// is empty.
bool IsRecorded(UINT message) {
  switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_ENTERSIZEMOVE:
    case WM_EXITSIZEMOVE:
    case WM_MOVING:
    case WM_SIZING:
    case WM_SYSCOMMAND:
    case WM_CLOSE:
    case WM_CAPTURECHANGED:
      return true;
    default:
      return false;
  }
}

// A value answers the message; nullopt leaves it unanswered here. The destruction check comes
// first, so it wins over the other behaviors.
std::optional<LRESULT> Behave(HWND hwnd, UINT message, WPARAM, LPARAM lParam) {
  if (hwnd == NonClientTest::s_hwndDestroyedBy && message == NonClientTest::s_destroyingMessage) {
    DestroyWindow(hwnd);
    return 0;
  }
  if (message == WM_SIZE && hwnd == NonClientTest::s_hwndFlipsBar) {
    bool hasBar = (GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL) != 0;
    // An empty range hides the bar and 0 to 100 shows it. Either change alters the client size,
    // which can bring another WM_SIZE.
    SetScrollRange(hwnd, SB_VERT, 0, hasBar ? 0 : 100, TRUE);
    return 0;
  }
  if (message == WM_GETMINMAXINFO && NonClientTest::s_minTrack.x > 0) {
    reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = NonClientTest::s_minTrack;
    return 0;
  }
  if (message == WM_LBUTTONDOWN && hwnd == NonClientTest::s_hwndDragsByBody) {
    // The usual trick for moving a window without a caption; no point given.
    SendMessage(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    return 0;
  }
  return std::nullopt;
}

}  // namespace

POINT NonClientTest::s_minTrack = {0, 0};
HWND NonClientTest::s_hwndDragsByBody = nullptr;
HWND NonClientTest::s_hwndDestroyedBy = nullptr;
UINT NonClientTest::s_destroyingMessage = 0;
HWND NonClientTest::s_hwndFlipsBar = nullptr;

void NonClientTest::SetUp() {
  SessionTest::SetUp();
  // A fatal assertion in the base SetUp only leaves that function, so this has to stop as well.
  if (HasFatalFailure()) return;
  RecordingWindow::Register(kClass);
  s_minTrack = {0, 0};
  s_hwndDragsByBody = nullptr;
  s_hwndDestroyedBy = nullptr;
  s_destroyingMessage = 0;
  s_hwndFlipsBar = nullptr;
  RecordingWindow::Reset();
  RecordingWindow::SetHandler(Behave);
}

void NonClientTest::TearDown() {
  SessionTest::TearDown();
  RecordingWindow::Reset();
}

HWND NonClientTest::Create(DWORD dwStyle, DWORD dwExStyle, int x, int y, int cx, int cy) {
  HWND hwnd = CreateWindowEx(dwExStyle, kClass, "Test window", dwStyle | WS_VISIBLE, x, y, cx, cy, nullptr, nullptr,
                             nullptr, nullptr);
  EXPECT_NE(hwnd, nullptr);
  PxRunUntilIdle();
  Clear();
  return hwnd;
}

RECT NonClientTest::WindowRect(HWND hwnd) const {
  RECT rc = {};
  GetWindowRect(hwnd, &rc);
  return rc;
}

RECT NonClientTest::ClientRectOnScreen(HWND hwnd) const {
  RECT rc = {};
  GetClientRect(hwnd, &rc);
  POINT topLeft = {0, 0};
  ClientToScreen(hwnd, &topLeft);
  // GetClientRect starts at (0, 0), so the rectangle is shifted to the client origin's screen
  // position.
  OffsetRect(&rc, topLeft.x, topLeft.y);
  return rc;
}

std::vector<LoggedMessage> NonClientTest::Messages(UINT message) const {
  std::vector<LoggedMessage> out;
  for (const LoggedMessage& m : RecordingWindow::Log()) {
    if (IsRecorded(m.message) && (message == 0 || m.message == message)) out.push_back(m);
  }
  return out;
}

std::vector<int> NonClientTest::ScrollCodes(UINT message) const {
  std::vector<int> codes;
  for (const LoggedMessage& m : Messages(message)) codes.push_back(LOWORD(m.wParam));
  return codes;
}

void NonClientTest::Clear() { RecordingWindow::ClearLog(); }

void NonClientTest::Drag(POINT from, POINT to, int nSteps) {
  PxTestMouseMove(from.x, from.y);
  PxTestMouseDown(PX_BUTTON_LEFT);
  for (int i = 1; i <= nSteps; ++i) {
    // Each point is computed from the start, multiplying before dividing, so rounding never
    // accumulates and the last step lands exactly on the target: a distance of 25 gives 8, 16, 25.
    PxTestMouseMove(from.x + (to.x - from.x) * i / nSteps, from.y + (to.y - from.y) * i / nSteps);
  }
  PxTestMouseUp(PX_BUTTON_LEFT);
  PxRunUntilIdle();
}
