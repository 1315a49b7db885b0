// A test's user, played while code under test waits in a loop of its own (a modal dialog, a
// menu): each idle turn runs the next step; when the steps are over the loop is told that
// nothing more will come.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/framework/window/wnd.h"
#include "platform/windows/test_api.h"
#include "platform/windows/user.h"

namespace fwtest {

class IdleScript {
 public:
  explicit IdleScript(std::vector<std::function<void()>> steps) : m_steps(std::move(steps)) {
    PxSetIdleHook(&IdleScript::RunStep, this);
  }
  ~IdleScript() { PxSetIdleHook(nullptr, nullptr); }
  IdleScript(const IdleScript&) = delete;
  IdleScript& operator=(const IdleScript&) = delete;

  size_t StepsRun() const { return m_nNext; }
  bool IsOver() const { return m_nNext >= m_steps.size(); }

  // The program's loop for a test without an application: takes each message, lets the
  // windows from its own up pre-translate it (dialogs, accelerators), dispatches it; ends when
  // the steps are over and the queue is empty.
  void RunProgramLoop() {
    MSG msg;
    for (;;) {
      if (IsOver() && !::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) return;
      if (!::GetMessage(&msg, nullptr, 0, 0)) return;
      if (msg.message == WM_NULL && !msg.hwnd) continue;
      if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
      }
    }
  }

 private:
  static BOOL RunStep(void* pContext) {
    auto* pScript = static_cast<IdleScript*>(pContext);
    if (pScript->m_nNext >= pScript->m_steps.size()) return FALSE;
    pScript->m_steps[pScript->m_nNext++]();
    return TRUE;
  }
  std::vector<std::function<void()>> m_steps;
  size_t m_nNext = 0;
};

// Queues a left click at a screen point for the loop that runs to take (PxTestClick would
// dispatch it at once, past that loop).
inline void ClickAt(int xScreen, int yScreen) {
  PxTestMouseMove(xScreen, yScreen);
  PxTestMouseDown(PX_BUTTON_LEFT);
  PxTestMouseUp(PX_BUTTON_LEFT);
}

inline void ClickRect(const RECT& rcScreen) {
  ClickAt((rcScreen.left + rcScreen.right) / 2, (rcScreen.top + rcScreen.bottom) / 2);
}

// Clicks the middle of a window, as the user would.
inline void ClickWindow(HWND hWnd) {
  RECT rcScreen;
  ::GetWindowRect(hWnd, &rcScreen);
  ClickRect(rcScreen);
}

// Presses and releases a key for the loop that runs to take (PxTestKeyPress would run the
// keys through a plain dispatch, past the loop's dialog keyboard interface).
inline void PressKey(int nVirtKey) {
  PxTestKeyDown(nVirtKey);
  PxTestKeyUp(nVirtKey);
}

}  // namespace fwtest
