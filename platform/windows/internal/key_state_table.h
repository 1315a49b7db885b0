// The key-state tables behind GetKeyState and GetAsyncKeyState, and how the input path and the
// queue feed them.
#pragma once

#include "platform/base/wintypes.h"

namespace px {

struct KeyStateTables {
  BYTE keys[256] = {};        // as of the message being processed (GetKeyState)
  BYTE asyncKeys[256] = {};   // the physical state now (GetAsyncKeyState)
  bool pressedSinceAsync[256] = {};
};

}  // namespace px

// The physical state follows a press or release as the event arrives; the message state
// follows when the key's message is taken from the queue.
void PxKeyStateRawEvent(int nVirtKey, BOOL bDown);
void PxKeyStateMessageEvent(int nVirtKey, BOOL bDown);
// The physical state of a key (0x80 down, 0x01 toggled) without clearing what
// GetAsyncKeyState reports as "pressed since the last call".
BYTE PxAsyncKeyBits(int nVirtKey);
