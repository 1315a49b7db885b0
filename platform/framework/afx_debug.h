// Diagnostic macros of the framework: ASSERT and VERIFY check conditions (ASSERT only in
// debug builds, VERIFY always evaluates its argument), TRACE writes printf-style messages to
// standard error in debug builds.
#pragma once

#include "platform/base/wintypes.h"

// Reports a failed assertion with its place and ends the process.
[[noreturn]] void AfxAssertFailedLine(LPCSTR lpszFileName, int nLine);
// Writes a formatted diagnostic message to standard error.
void AfxTrace(LPCSTR lpszFormat, ...) __attribute__((format(printf, 1, 2)));

#ifdef NDEBUG
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#define TRACE(...) ((void)0)
#else
#define ASSERT(f) ((f) ? (void)0 : AfxAssertFailedLine(__FILE__, __LINE__))
#define VERIFY(f) ASSERT(f)
#define TRACE(...) AfxTrace(__VA_ARGS__)
#endif
