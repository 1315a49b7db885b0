// Window classes whose procedure logs every message it gets, in order, and lets the test's
// handler answer any of them before DefWindowProc does. One log for all windows of a process;
// tests clear it when they start.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/windows/user.h"

namespace test_support {

struct LoggedMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  RECT rcProposed;  // WM_MOVING and WM_SIZING: the rectangle lParam pointed at; empty otherwise
};

// Answers a message instead of DefWindowProc when it returns a value.
using MessageHandler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

class RecordingWindow {
 public:
  // Registers a class of the recording procedure; classes outlive sessions, so registering
  // the same name again is harmless.
  static void Register(const char* pszClass, UINT style = 0) {
    WNDCLASS wc = {};
    wc.style = style;
    wc.lpfnWndProc = Procedure;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_WINDOW + 1));
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = pszClass;
    wc.cbWndExtra = 16;
    RegisterClass(&wc);
  }

  // Forgets the log and the handler.
  static void Reset() {
    State().log.clear();
    State().handler = nullptr;
  }
  static void SetHandler(MessageHandler handler) { State().handler = std::move(handler); }
  static std::vector<LoggedMessage>& Log() { return State().log; }
  static void ClearLog() { State().log.clear(); }

  // The messages one window got, in order.
  static std::vector<UINT> MessagesOf(HWND hwnd) {
    std::vector<UINT> messages;
    for (const LoggedMessage& m : Log()) {
      if (m.hwnd == hwnd) messages.push_back(m.message);
    }
    return messages;
  }
  static int CountOf(HWND hwnd, UINT message) {
    return static_cast<int>(std::count_if(Log().begin(), Log().end(), [&](const LoggedMessage& m) {
      return m.hwnd == hwnd && m.message == message;
    }));
  }
  // The first message of that kind the window got; a test failure (and a zeroed record)
  // when it got none.
  static LoggedMessage FirstOf(HWND hwnd, UINT message) {
    for (const LoggedMessage& m : Log()) {
      if (m.hwnd == hwnd && m.message == message) return m;
    }
    ADD_FAILURE() << "window " << hwnd << " got no message 0x" << std::hex << message;
    return LoggedMessage{};
  }

 private:
  struct Recording {
    std::vector<LoggedMessage> log;
    MessageHandler handler;
  };
  static Recording& State() {
    static Recording recording;
    return recording;
  }

  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LoggedMessage logged = {hwnd, message, wParam, lParam, {}};
    if ((message == WM_MOVING || message == WM_SIZING) && lParam != 0) logged.rcProposed = *reinterpret_cast<RECT*>(lParam);
    State().log.push_back(logged);
    if (State().handler) {
      // A copy: the handler may replace itself.
      MessageHandler handler = State().handler;
      if (std::optional<LRESULT> result = handler(hwnd, message, wParam, lParam)) return *result;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
};

}  // namespace test_support
