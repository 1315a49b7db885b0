// Hooks for the calling thread: WH_KEYBOARD is called as keyboard messages are taken from the
// queue (code HC_ACTION); a nonzero result swallows the key. WH_GETMESSAGE sees every message
// GetMessage / PeekMessage returns (lParam: the MSG, which it may change). WH_CBT hears
// HCBT_CREATEWND (wParam the new window, lParam CBT_CREATEWND) before the window's first
// message and HCBT_DESTROYWND before a window is destroyed; nonzero refuses either.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/windows/messages.h"

typedef LRESULT(CALLBACK* HOOKPROC)(int code, WPARAM wParam, LPARAM lParam);

// hmod must be NULL and dwThreadId the calling thread (or 0 for it): only thread hooks exist.
HHOOK SetWindowsHookEx(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId);
BOOL UnhookWindowsHookEx(HHOOK hhk);
LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam);
#define SetWindowsHookExA SetWindowsHookEx
