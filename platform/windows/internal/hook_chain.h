// The thread's hooks as the queue calls them.
#pragma once

#include "platform/windows/messages.h"

namespace px {

// WH_KEYBOARD for a keyboard message being taken: true when a hook swallowed it.
bool CallKeyboardHooks(UINT message, WPARAM vk, LPARAM keyFlags, bool bRemove);
// WH_GETMESSAGE for a message about to be returned (it may change it).
void CallGetMessageHooks(MSG* pMsg, bool bRemove);
// WH_CBT: true when a hook refuses what the code announces.
bool CallCbtHooks(int code, WPARAM wParam, LPARAM lParam);
void RemoveAllHooks();

}  // namespace px
