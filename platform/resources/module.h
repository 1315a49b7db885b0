// The module registry: the executable and every shared library that carries resources,
// registered under their file names (lookups by name are case-insensitive).
#pragma once

#include "platform/base/wintypes.h"

#ifndef ERROR_MOD_NOT_FOUND
#define ERROR_MOD_NOT_FOUND 126
#endif
#ifndef ERROR_INSUFFICIENT_BUFFER
#define ERROR_INSUFFICIENT_BUFFER 122
#endif

// NULL: the executable. Otherwise the module registered under that file name ("Pellix.dll"),
// with or without a folder; NULL when no such module is registered.
HMODULE GetModuleHandleA(LPCSTR lpModuleName);
inline HMODULE GetModuleHandle(LPCSTR lpModuleName) { return GetModuleHandleA(lpModuleName); }
// Full path of the module's file (the executable's for NULL), truncated to nSize - 1
// characters and always terminated; returns the characters copied, 0 on failure.
DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize);
inline DWORD GetModuleFileName(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
  return GetModuleFileNameA(hModule, lpFilename, nSize);
}

// Registers (or finds) a module by name with the path of its file; returns its handle.
HMODULE PxRegisterModule(LPCSTR pszName, LPCSTR pszFilePath);
// Registers a loaded module under another file name (a host that loaded the library under a
// name of its own); its handle and resources stay. FALSE for an unknown handle, an empty name
// or a name another module has.
BOOL PxRenameModule(HMODULE hModule, LPCSTR pszNewName);
