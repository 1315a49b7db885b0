#include "platform/windows/hook.h"

#include <vector>

#include "platform/base/handle_table.h"
#include "platform/windows/internal/hook_chain.h"
#include "platform/windows/message_queue.h"

namespace px {
namespace {

struct Hook {
  int idHook;
  HOOKPROC proc;
  HHOOK hhook;
  bool bRemoved = false;
};

// Newest first: the last hook installed is called first.
std::vector<Hook*>& Chain() {
  thread_local std::vector<Hook*> chain;
  return chain;
}

thread_local Hook* g_pCurrent = nullptr;  // the hook whose procedure runs now

// Calls the hooks of one kind from the one after hhkAfter (null: from the newest).
LRESULT CallFrom(int idHook, HHOOK hhkAfter, int code, WPARAM wParam, LPARAM lParam) {
  std::vector<Hook*>& chain = Chain();
  size_t i = 0;
  if (hhkAfter) {
    while (i < chain.size() && chain[i]->hhook != hhkAfter) ++i;
    if (i == chain.size()) return 0;
    ++i;
  }
  for (; i < chain.size(); ++i) {
    Hook* pHook = chain[i];
    if (pHook->idHook == idHook && !pHook->bRemoved) {
      Hook* pOuter = g_pCurrent;
      g_pCurrent = pHook;
      LRESULT result = pHook->proc(code, wParam, lParam);
      g_pCurrent = pOuter;
      return result;
    }
  }
  return 0;
}

void Collect() {
  std::erase_if(Chain(), [](Hook* pHook) {
    if (!pHook->bRemoved) return false;
    delete pHook;
    return true;
  });
}

thread_local int g_nCalling = 0;  // hooks being called: removals wait until the chain is no longer walked

}  // namespace

bool CallKeyboardHooks(UINT message, WPARAM vk, LPARAM keyFlags, bool bRemove) {
  ++g_nCalling;
  LRESULT result = CallFrom(WH_KEYBOARD, nullptr, bRemove ? HC_ACTION : HC_NOREMOVE, vk, keyFlags);
  if (--g_nCalling == 0) Collect();
  return bRemove && result != 0;
}

void CallGetMessageHooks(MSG* pMsg, bool bRemove) {
  ++g_nCalling;
  CallFrom(WH_GETMESSAGE, nullptr, HC_ACTION, bRemove ? PM_REMOVE : PM_NOREMOVE, reinterpret_cast<LPARAM>(pMsg));
  if (--g_nCalling == 0) Collect();
}

bool CallCbtHooks(int code, WPARAM wParam, LPARAM lParam) {
  ++g_nCalling;
  LRESULT result = CallFrom(WH_CBT, nullptr, code, wParam, lParam);
  if (--g_nCalling == 0) Collect();
  return result != 0;
}

void RemoveAllHooks() {
  for (Hook* pHook : Chain()) {
    if (!pHook->bRemoved) Handles().Remove(FromHandle(pHook->hhook));
    pHook->bRemoved = true;
  }
  if (g_nCalling == 0) Collect();
}

}  // namespace px

HHOOK SetWindowsHookEx(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId) {
  // Only hooks of the calling thread exist; system-wide hooks would need other processes.
  if (!lpfn || (idHook != WH_KEYBOARD && idHook != WH_GETMESSAGE && idHook != WH_CBT) ||
      (dwThreadId != 0 && dwThreadId != GetCurrentThreadId())) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* pHook = new px::Hook{idHook, lpfn, nullptr};
  pHook->hhook = px::ToHandle<HHOOK>(px::Handles().Insert(px::HandleType::Hook, pHook));
  auto& chain = px::Chain();
  chain.insert(chain.begin(), pHook);
  return pHook->hhook;
}

BOOL UnhookWindowsHookEx(HHOOK hhk) {
  auto* pHook = static_cast<px::Hook*>(px::Handles().Lookup(px::FromHandle(hhk), px::HandleType::Hook));
  if (!pHook) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  px::Handles().Remove(px::FromHandle(hhk));
  pHook->bRemoved = true;
  if (px::g_nCalling == 0) px::Collect();
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam) {
  // hhk may be null or stale: the chain continues after the hook that is running now.
  for (px::Hook* pHook : px::Chain()) {
    if (pHook->hhook == hhk && !pHook->bRemoved) return px::CallFrom(pHook->idHook, hhk, nCode, wParam, lParam);
  }
  if (px::g_pCurrent) return px::CallFrom(px::g_pCurrent->idHook, px::g_pCurrent->hhook, nCode, wParam, lParam);
  return 0;
}
