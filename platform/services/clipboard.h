// The clipboard: text (CF_TEXT, UTF-8) in the process, shared with the desktop's clipboard
// while the SDL display runs. Data go in and out as global memory blocks (global_memory.h).
#pragma once

#include "platform/base/wintypes.h"
#include "platform/services/global_memory.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_OEMTEXT 7
#define CF_UNICODETEXT 13

// One opener at a time; hWndNewOwner may be NULL.
BOOL OpenClipboard(HWND hWndNewOwner);
BOOL CloseClipboard();
// Clears the clipboard; the opener becomes its owner. Only while open.
BOOL EmptyClipboard();
// Only while open. The clipboard takes over hMem (the caller must not free it); CF_TEXT
// holds text up to its first zero byte. Returns hMem, or NULL on failure.
HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
// Only while open. The block stays the clipboard's: lock it to read, never free it.
HANDLE GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT format);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
