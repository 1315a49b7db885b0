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

// For tests of code that reads the key state without a queue: records a key (or mouse
// button) press or release in both tables at once, as if its message had been taken. A press
// of a key that was up flips its toggle bit; left/right Shift, Control and Alt also drive the
// generic key. (Input normally comes through platform/windows/input.h.)
void PxKeyStateEvent(int nVirtKey, BOOL bDown);
// Releases every key and clears every toggle (a new session starts so as well).
void PxKeyStateReset();
