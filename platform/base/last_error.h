// A readable text for the last failure, kept next to the thread's error code: the code says
// what kind of failure it was, the text what failed, in words a program can show its user.
#pragma once

#include "platform/base/wintypes.h"

// Sets the last error and the text that says what failed (printf-style).
void PxSetLastErrorText(DWORD dwError, const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
// The calling thread's last failure in words: the text PxSetLastErrorText gave, else what the
// code of GetLastError means ("" for ERROR_SUCCESS). Valid until the next error is set.
const char* PxGetErrorText();
