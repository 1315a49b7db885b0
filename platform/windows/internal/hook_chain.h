// The thread's hooks as the queue calls them.
#pragma once

#include <vector>

#include "platform/windows/hook.h"
#include "platform/windows/messages.h"

namespace px {

struct Hook {
  int idHook;
  HOOKPROC proc;
  HHOOK hhook;
  bool bRemoved = false;
};

// One thread's hooks, newest first: the last hook installed is called first. Removed hooks
// stay in the list (marked) until no call walks it any more.
struct HookChain {
  HookChain() = default;
  ~HookChain();  // unhooks what is left
  HookChain(const HookChain&) = delete;
  HookChain& operator=(const HookChain&) = delete;

  std::vector<Hook*> hooks;
  Hook* pCurrent = nullptr;  // the hook whose procedure runs now
  int nCalling = 0;          // calls under way: removals wait until the chain is no longer walked
};

// WH_KEYBOARD for a keyboard message being taken: true when a hook swallowed it.
bool CallKeyboardHooks(UINT message, WPARAM vk, LPARAM keyFlags, bool bRemove);
// WH_GETMESSAGE for a message about to be returned (it may change it).
void CallGetMessageHooks(MSG* pMsg, bool bRemove);
// WH_CBT: true when a hook refuses what the code announces.
bool CallCbtHooks(int code, WPARAM wParam, LPARAM lParam);

}  // namespace px
