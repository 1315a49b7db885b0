// Localized strings: languages are blocks of string ids, and g_nLanguage is the block's
// offset that every lookup adds (with 1000, id 5 loads string 1005).
#pragma once

#include "platform/base/wintypes.h"

extern int g_nLanguage;

// String id + g_nLanguage of the module, in one buffer shared by every call (up to 999
// bytes, always terminated): the next call overwrites it. Null when the string is missing
// or empty.
char* LoadStringA(HINSTANCE hInstance, UINT nID);
int GetLanguage();
void SetLanguage(int nLanguage);
