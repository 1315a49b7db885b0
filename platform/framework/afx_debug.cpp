/*
 * Writes assertion failures and trace messages to standard error; a failed assertion then aborts
 * the process, and a null trace format prints nothing.
 */
#include "platform/framework/afx_debug.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

void AfxAssertFailedLine(LPCSTR lpszFileName, int nLine) {
  std::fprintf(stderr, "Assertion failed: %s(%d)\n", lpszFileName ? lpszFileName : "?", nLine);
  std::fflush(stderr);
  std::abort();
}

void AfxTrace(LPCSTR lpszFormat, ...) {
  if (!lpszFormat) return;
  va_list args;
  va_start(args, lpszFormat);
  std::vfprintf(stderr, lpszFormat, args);
  va_end(args);
}
