// Registered window messages: one number per name for the process, shared by the windows
// that talk with it (the common dialogs and their hooks, for instance).
#pragma once

#include "platform/base/wintypes.h"

// The same name (compared case-insensitively) always gives the same number, from 0xC000 to
// 0xFFFF; 0 for a null or empty name or when the numbers are used up.
UINT RegisterWindowMessageA(LPCSTR lpString);
#define RegisterWindowMessage RegisterWindowMessageA
