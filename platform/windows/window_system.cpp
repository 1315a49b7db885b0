#include "platform/windows/internal/window_system.h"

#include <algorithm>
#include <atomic>

#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

namespace px {
namespace {

WindowSystem* g_pCurrent = nullptr;
std::atomic<uint64_t> g_nSessions{0};

// The calling thread's state in the current session, looked up once per session.
struct ThreadStateCache {
  uint64_t nSession = 0;
  ThreadState* pState = nullptr;
};
thread_local ThreadStateCache t_cache;

void DestroyAllWindows() {
  WindowObject* pDesktop = DesktopObject();
  while (!pDesktop->children.empty()) {
    HWND hwnd = pDesktop->children.front();
    if (!DestroyWindow(hwnd)) {
      // A window already on its way out never comes back: drop it from the list.
      std::erase(pDesktop->children, hwnd);
    }
  }
}

}  // namespace

WindowSystem::WindowSystem() : m_nSession(++g_nSessions) {}

WindowSystem::~WindowSystem() = default;

WindowSystem& WindowSystem::Current() {
  if (!g_pCurrent) g_pCurrent = new WindowSystem;
  return *g_pCurrent;
}

void WindowSystem::EndSession() {
  if (!g_pCurrent) return;
  DestroyAllWindows();
  delete g_pCurrent;
  g_pCurrent = nullptr;
}

ThreadState& WindowSystem::ThisThread() {
  if (t_cache.nSession == m_nSession) return *t_cache.pState;
  std::lock_guard<std::mutex> lock(m_threadsLock);
  std::unique_ptr<ThreadState>& pState = m_threads[GetCurrentThreadId()];
  if (!pState) pState = std::make_unique<ThreadState>();
  t_cache = ThreadStateCache{m_nSession, pState.get()};
  return *pState;
}

}  // namespace px
