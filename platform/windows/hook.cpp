/*
 * Keeps each thread's hooks of all kinds in one list, newest first, and runs them. CallChain
 * starts at the front, and CallFrom calls just the first hook of the right kind; the others run
 * only if that hook passes the call on through CallNextHookEx. Removal has two stages: the handle
 * dies at once, but the object stays in the list until the outermost CallChain has returned.
 */
#include "platform/windows/hook.h"

#include <vector>

#include "platform/base/handle_table.h"
#include "platform/windows/internal/hook_chain.h"
#include "platform/windows/internal/window_system.h"
#include "platform/windows/message_queue.h"

namespace px {
namespace {

HookChain& ThreadHooks() { return WindowSystem::Current().ThisThread().hooks; }

std::vector<Hook*>& Chain() { return ThreadHooks().hooks; }

// Calls the hooks of one kind from the one after hhkAfter (null: from the newest).
LRESULT CallFrom(int idHook, HHOOK hhkAfter, int code, WPARAM wParam, LPARAM lParam) {
  std::vector<Hook*>& chain = Chain();
  size_t i = 0;
  if (hhkAfter) {
    while (i < chain.size() && chain[i]->hhook != hhkAfter) ++i;
    // The hook to continue after is no longer in the list, so nothing follows it.
    if (i == chain.size()) return 0;
    ++i;
  }
  for (; i < chain.size(); ++i) {
    Hook* pHook = chain[i];
    if (pHook->idHook == idHook && !pHook->bRemoved) {
      Hook*& pCurrent = ThreadHooks().pCurrent;
      // Hook procedures can nest, so the outer hook is put back afterwards; CallNextHookEx relies
      // on pCurrent.
      Hook* pOuter = pCurrent;
      pCurrent = pHook;
      // The procedure may add hooks and shift the list, so neither chain nor i is used after this
      // call.
      LRESULT result = pHook->proc(code, wParam, lParam);
      ThreadHooks().pCurrent = pOuter;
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

// Calls the chain from the newest hook; removals made meanwhile take effect once no call walks it.
LRESULT CallChain(int idHook, int code, WPARAM wParam, LPARAM lParam) {
  ++ThreadHooks().nCalling;
  LRESULT result = CallFrom(idHook, nullptr, code, wParam, lParam);
  // Nested calls only lower the count; the outermost one frees the removed hooks.
  if (--ThreadHooks().nCalling == 0) Collect();
  return result;
}

}  // namespace

HookChain::~HookChain() {
  for (Hook* pHook : hooks) {
    // A removed hook has already given up its handle in UnhookWindowsHookEx.
    if (!pHook->bRemoved) Handles().Remove(FromHandle(pHook->hhook));
    delete pHook;
  }
}

bool CallKeyboardHooks(UINT message, WPARAM vk, LPARAM keyFlags, bool bRemove) {
  LRESULT result = CallChain(WH_KEYBOARD, bRemove ? HC_ACTION : HC_NOREMOVE, vk, keyFlags);
  // A mere peek can't swallow the key, whatever the hook answers.
  return bRemove && result != 0;
}

void CallGetMessageHooks(MSG* pMsg, bool bRemove) {
  CallChain(WH_GETMESSAGE, HC_ACTION, bRemove ? PM_REMOVE : PM_NOREMOVE, reinterpret_cast<LPARAM>(pMsg));
}

bool CallCbtHooks(int code, WPARAM wParam, LPARAM lParam) { return CallChain(WH_CBT, code, wParam, lParam) != 0; }

}  // namespace px

HHOOK SetWindowsHookEx(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId) {
  // Only hooks of the calling thread exist; system-wide hooks would need other processes.
  if (!lpfn || (idHook != WH_KEYBOARD && idHook != WH_GETMESSAGE && idHook != WH_CBT) ||
      (dwThreadId != 0 && dwThreadId != GetCurrentThreadId())) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* pHook = new px::Hook{idHook, lpfn, nullptr};
  // The table needs the object's address first, so the handle is filled in afterwards.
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
  // The running procedure may be unhooking itself; its entry must stay so that CallFrom can still
  // find its place.
  pHook->bRemoved = true;
  if (px::ThreadHooks().nCalling == 0) px::Collect();
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam) {
  // hhk may be null or stale: the chain continues after the hook that is running now.
  for (px::Hook* pHook : px::Chain()) {
    if (pHook->hhook == hhk && !pHook->bRemoved) return px::CallFrom(pHook->idHook, hhk, nCode, wParam, lParam);
  }
  if (px::Hook* pCurrent = px::ThreadHooks().pCurrent)
    return px::CallFrom(pCurrent->idHook, pCurrent->hhook, nCode, wParam, lParam);
  return 0;
}
