// A user for code that runs its own modal loop (menus, dialogs, message boxes): each time the
// loop would wait, the next step runs (inject input, post a message); when the steps are used
// up the loop sees that nothing more can arrive.
#pragma once

#include <deque>
#include <functional>
#include <utility>

#include "platform/windows/test_api.h"

// Queued only, for scripts: the loop under test, not the test, takes these from the queue.
inline void QueueClick(int xScreen, int yScreen, int nButton = PX_BUTTON_LEFT) {
  PxTestMouseMove(xScreen, yScreen);
  PxTestMouseDown(nButton);
  PxTestMouseUp(nButton);
}
inline void QueueKey(int nVirtKey) {
  PxTestKeyDown(nVirtKey);
  PxTestKeyUp(nVirtKey);
}

class IdleScript {
 public:
  IdleScript() { PxSetIdleHook(&IdleScript::Step, this); }
  ~IdleScript() { PxSetIdleHook(nullptr, nullptr); }
  IdleScript(const IdleScript&) = delete;
  IdleScript& operator=(const IdleScript&) = delete;

  IdleScript& Then(std::function<void()> step) {
    m_steps.push_back(std::move(step));
    return *this;
  }
  int StepsRun() const { return m_nRun; }
  bool Finished() const { return m_steps.empty(); }

 private:
  static BOOL Step(void* pContext) {
    auto* self = static_cast<IdleScript*>(pContext);
    if (self->m_steps.empty()) return FALSE;
    std::function<void()> step = std::move(self->m_steps.front());
    self->m_steps.pop_front();
    ++self->m_nRun;
    step();
    return TRUE;
  }

  std::deque<std::function<void()>> m_steps;
  int m_nRun = 0;
};
