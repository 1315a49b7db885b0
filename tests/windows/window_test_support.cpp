#include "window_test_support.h"

#include <algorithm>

namespace {

std::vector<LoggedMessage> g_log;
MessageHandler g_handler;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  g_log.push_back({hwnd, message, wParam, lParam});
  if (g_handler) {
    if (std::optional<LRESULT> result = g_handler(hwnd, message, wParam, lParam)) return *result;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

bool IsNoise(UINT message) {
  return message == WM_NCHITTEST || message == WM_SETCURSOR || message == WM_GETTEXT ||
         message == WM_GETTEXTLENGTH || message == WM_NCMOUSEMOVE || message == WM_GETICON;
}

void Register(const char* pszClass, UINT style) {
  WNDCLASS wc = {};
  wc.style = style;
  wc.lpfnWndProc = RecordingProc;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_WINDOW + 1));
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = pszClass;
  wc.cbWndExtra = 16;
  RegisterClass(&wc);
}

}  // namespace

void WindowTest::SetUp() {
  ASSERT_TRUE(PxTestBeginSession(kScreenWidth, kScreenHeight, 32));
  Register(kClass, 0);
  Register(kDblClass, CS_DBLCLKS);
  PxRunUntilIdle();
  g_handler = nullptr;
  g_log.clear();
}

void WindowTest::TearDown() {
  g_handler = nullptr;
  PxTestEndSession();
  UnregisterClass(kClass, nullptr);
  UnregisterClass(kDblClass, nullptr);
  g_log.clear();
}

HWND WindowTest::MakePopup(int x, int y, int cx, int cy, DWORD dwStyle, const char* pszClass) {
  return CreateWindowEx(0, pszClass, "popup", dwStyle, x, y, cx, cy, nullptr, nullptr, nullptr, nullptr);
}

HWND WindowTest::MakeChild(HWND hwndParent, int x, int y, int cx, int cy, int nId, DWORD dwStyle) {
  return CreateWindowEx(0, kClass, "child", dwStyle, x, y, cx, cy, hwndParent,
                        reinterpret_cast<HMENU>(static_cast<intptr_t>(nId)), nullptr, nullptr);
}

std::vector<UINT> WindowTest::MessagesOf(HWND hwnd) const {
  std::vector<UINT> messages;
  for (const LoggedMessage& m : g_log) {
    if (m.hwnd == hwnd && !IsNoise(m.message)) messages.push_back(m.message);
  }
  return messages;
}

int WindowTest::CountOf(HWND hwnd, UINT message) const {
  return static_cast<int>(std::count_if(g_log.begin(), g_log.end(), [&](const LoggedMessage& m) {
    return m.hwnd == hwnd && m.message == message;
  }));
}

std::optional<LoggedMessage> WindowTest::FirstOf(HWND hwnd, UINT message) const {
  for (const LoggedMessage& m : g_log) {
    if (m.hwnd == hwnd && m.message == message) return m;
  }
  return std::nullopt;
}

void WindowTest::ClearLog() { g_log.clear(); }

void WindowTest::SetHandler(MessageHandler handler) { g_handler = std::move(handler); }

std::vector<LoggedMessage>& WindowTest::Log() { return g_log; }

std::optional<LRESULT> PaintSolid(HWND hwnd, COLORREF color) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  RECT rc;
  GetClientRect(hwnd, &rc);
  HBRUSH hbr = CreateSolidBrush(color);
  FillRect(hdc, &rc, hbr);
  DeleteObject(hbr);
  EndPaint(hwnd, &ps);
  return 0;
}
