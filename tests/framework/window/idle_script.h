// A test's user, played while code under test waits in a loop of its own (a modal dialog, a
// menu): each idle turn runs the next step; when the steps are over the loop is told that
// nothing more will come.
#pragma once

#include <functional>
#include <utility>
#include <vector>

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

// Clicks the middle of a window with the left button, as the user would.
inline void ClickWindow(HWND hWnd) {
  RECT rcScreen;
  ::GetWindowRect(hWnd, &rcScreen);
  PxTestClick((rcScreen.left + rcScreen.right) / 2, (rcScreen.top + rcScreen.bottom) / 2, PX_BUTTON_LEFT);
}

// Presses and releases a key for the loop that runs to take (PxTestKeyPress would run the
// keys through a plain dispatch, past the loop's dialog keyboard interface).
inline void PressKey(int nVirtKey) {
  PxTestKeyDown(nVirtKey);
  PxTestKeyUp(nVirtKey);
}

}  // namespace fwtest
