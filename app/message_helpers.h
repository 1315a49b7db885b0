// Messages for the user: an error box, the status bar's text, a window's text, all
// formatted with printf rules.
#pragma once

#include "platform/framework/afxwin.h"

// A message box with the text, caption "Error", OK and the exclamation icon, owned by the
// window that has the focus.
void Error(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
// The text of the main window's status bar (child AFX_IDW_STATUS_BAR); nothing without a
// thread, main window or status bar.
void StatusMessage(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
void SetWindowFormattedText(CWnd* pWnd, const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
