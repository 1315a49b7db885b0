// The key-state table: for every virtual key a "down" bit and a "toggled" bit, fed by the
// platform's input path (display events and the test API) as key and button events arrive.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/windows/virtual_keys.h"

// Key state as of the message being processed: high bit (the result is negative) when the
// key is down, low bit when it is toggled (flips on every press).
SHORT GetKeyState(int nVirtKey);
// The physical state now: high bit when down; low bit when pressed since the last call.
SHORT GetAsyncKeyState(int vKey);
// Copies the 256-entry table (0x80 down, 0x01 toggled) / replaces it.
BOOL GetKeyboardState(BYTE* lpKeyState);
BOOL SetKeyboardState(BYTE* lpKeyState);

// Input path: records a key (or mouse button) press or release. A press of a key that was up
// flips its toggle bit. Left/right Shift, Control and Alt also drive the generic key.
// PxKeyStateEvent records it in both tables at once; the window system records the physical
// state as the event arrives (PxKeyStateRawEvent, GetAsyncKeyState) and the message state as
// the key's message is taken from the queue (PxKeyStateMessageEvent, GetKeyState).
void PxKeyStateEvent(int nVirtKey, BOOL bDown);
void PxKeyStateRawEvent(int nVirtKey, BOOL bDown);
void PxKeyStateMessageEvent(int nVirtKey, BOOL bDown);
// The physical state of a key (0x80 down, 0x01 toggled) without clearing what
// GetAsyncKeyState reports as "pressed since the last call".
BYTE PxAsyncKeyBits(int nVirtKey);
// Releases every key and clears every toggle (tests start from a known state).
void PxKeyStateReset();
