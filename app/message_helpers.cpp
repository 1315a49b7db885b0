/*
 * Formats printf-style arguments into a string through one shared helper and hands the text to a
 * message box, the status bar or a window. Each variadic function brackets its FormatArgs call
 * with its own va_start and va_end.
 */
#include "app/message_helpers.h"

#include <cstdarg>

#include "platform/dialogs/message_box.h"
#include "platform/framework/docview/frame_wnd.h"
#include "support/u_string.h"

namespace {

// The 0 says that the arguments arrive as a va_list, so the compiler checks just the format
// string.
CUString FormatArgs(const char* pszFormat, va_list args) __attribute__((format(printf, 1, 0)));
CUString FormatArgs(const char* pszFormat, va_list args) {
  CUString text;
  text.FormatWithArgList(pszFormat, args);
  return text;
}

}  // namespace

void Error(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const CUString text = FormatArgs(pszFormat, args);
  va_end(args);
  ::MessageBoxA(::GetFocus(), text, "Error", MB_OK | MB_ICONEXCLAMATION);
}

void StatusMessage(const char* pszFormat, ...) {
  CWinThread* pThread = AfxGetThread();
  CWnd* pMainWnd = pThread ? pThread->GetMainWnd() : nullptr;
  HWND hWndStatusBar = pMainWnd ? ::GetDlgItem(pMainWnd->GetSafeHwnd(), AFX_IDW_STATUS_BAR) : nullptr;
  // Returns before va_start, so nothing is formatted when there is no place to show it.
  if (!hWndStatusBar) return;
  va_list args;
  va_start(args, pszFormat);
  const CUString text = FormatArgs(pszFormat, args);
  va_end(args);
  ::SetWindowTextA(hWndStatusBar, text);
}

// pWnd must not be null.
void SetWindowFormattedText(CWnd* pWnd, const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const CUString text = FormatArgs(pszFormat, args);
  va_end(args);
  pWnd->SetWindowText(text);
}
