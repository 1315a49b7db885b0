/*
 * Reads the key's down state from the sign of GetKeyState's result.
 */
#include "app/key_helpers.h"

#include "platform/windows/key_state.h"

int IsPressed(int nVirtKey) { return GetKeyState(nVirtKey) < 0 ? 1 : 0; }
