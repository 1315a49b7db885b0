// ShellExecuteA: hands a file, folder or link ("mailto:", "http:", ...) to the desktop's
// opener. The opener is xdg-open, or the program named by PELLIX_OPENER when it is set; it
// is started with posix_spawn and an argument vector holding exactly the opener and the one
// item, never through a shell, and is not waited for.
#pragma once

#include "platform/base/wintypes.h"

#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_SHARE 26
#define SE_ERR_ASSOCINCOMPLETE 27
#define SE_ERR_DDETIMEOUT 28
#define SE_ERR_DDEFAIL 29
#define SE_ERR_DDEBUSY 30
#define SE_ERR_NOASSOC 31
#define SE_ERR_DLLNOTFOUND 32

// lpOperation: NULL, "open" or "explore". lpParameters are not passed on: the item is opened,
// not run. lpDirectory, when given, is the opener's working directory. Returns a value above
// 32 on success, otherwise one of the SE_ERR_ codes.
HINSTANCE ShellExecuteA(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                        INT nShowCmd);
#define ShellExecute ShellExecuteA

// Waits for every opener this process started and has not reaped yet; returns how many
// ended. (Openers that end by themselves are reaped at the next ShellExecuteA.)
int PxWaitForShellChildren();
