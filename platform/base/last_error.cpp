/*
 * Keeps an error code and an optional text for each thread and puts the failure into words. Both
 * setters replace code and text together, so a text never outlives the code it was given with.
 * Reading falls back to a fixed description of the code when the text is empty.
 */
#include "platform/base/last_error.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

thread_local DWORD t_dwLastError = ERROR_SUCCESS;
thread_local std::string t_text;  // empty: the code's own description

const char* DescribeCode(DWORD dwError) {
  switch (dwError) {
    case ERROR_SUCCESS: return "";
    case ERROR_FILE_NOT_FOUND: return "the file does not exist";
    case ERROR_ACCESS_DENIED: return "access denied";
    case ERROR_INVALID_HANDLE: return "invalid handle";
    case ERROR_NOT_ENOUGH_MEMORY: return "not enough memory";
    case ERROR_BAD_FORMAT: return "bad format";
    case ERROR_INVALID_DATA: return "invalid data";
    case ERROR_NOT_SUPPORTED: return "not supported";
    case ERROR_INVALID_PARAMETER: return "invalid parameter";
    case ERROR_INSUFFICIENT_BUFFER: return "the buffer is too small";
    case ERROR_MOD_NOT_FOUND: return "no such module";
    case ERROR_INVALID_WINDOW_HANDLE: return "invalid window handle";
    case ERROR_TLW_WITH_WSCHILD: return "a child window needs a parent window";
    case ERROR_CANNOT_FIND_WND_CLASS: return "no such window class";
    case ERROR_CLASS_ALREADY_EXISTS: return "the window class already exists";
    case ERROR_CLASS_DOES_NOT_EXIST: return "the window class does not exist";
    case ERROR_CLASS_HAS_WINDOWS: return "the window class still has windows";
    case ERROR_INVALID_INDEX: return "invalid index";
    case ERROR_CONTROL_ID_NOT_FOUND: return "no control with that id";
    case ERROR_RESOURCE_DATA_NOT_FOUND: return "the module has no resources";
    case ERROR_RESOURCE_TYPE_NOT_FOUND: return "no resource of that type";
    case ERROR_RESOURCE_NAME_NOT_FOUND: return "no resource of that name";
    default: {
      // The pointer is returned, so the buffer must outlive the call; the next unlisted code
      // described on this thread overwrites it.
      thread_local char number[32];
      std::snprintf(number, sizeof number, "error %u", static_cast<unsigned>(dwError));
      return number;
    }
  }
}

}  // namespace

DWORD GetLastError() { return t_dwLastError; }

void SetLastError(DWORD dwError) {
  t_dwLastError = dwError;
  t_text.clear();
}

void PxSetLastErrorText(DWORD dwError, const char* pszFormat, ...) {
  t_dwLastError = dwError;
  // Formatting into a local buffer first lets an argument point into the current text, as when a
  // message wraps the result of PxGetErrorText.
  char buffer[512];
  va_list args;
  va_start(args, pszFormat);
  int n = std::vsnprintf(buffer, sizeof buffer, pszFormat, args);
  va_end(args);
  // vsnprintf returns the length it needed, not what it wrote: a 600-character message is cut to
  // 511. A negative result leaves the text empty, so the code's description is shown instead.
  t_text.assign(buffer, n < 0 ? 0 : static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1);
}

const char* PxGetErrorText() { return t_text.empty() ? DescribeCode(t_dwLastError) : t_text.c_str(); }
