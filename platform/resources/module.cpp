/*
 * Exposes the module registry through Win32-style functions. Each call converts between HMODULE
 * and the registry's integer handles, forwards the work to the single registry instance and, where
 * that reports failure, sets the last error. No state is kept here.
 */
#include "platform/resources/module.h"

#include <algorithm>
#include <cstring>

#include "platform/resources/internal/module_registry.h"

HMODULE GetModuleHandleA(LPCSTR lpModuleName) {
  px::ModuleRegistry& registry = px::ModuleRegistry::Instance();
  uintptr_t h = lpModuleName == nullptr ? registry.Executable() : registry.Find(lpModuleName);
  if (h == 0) SetLastError(ERROR_MOD_NOT_FOUND);
  return reinterpret_cast<HMODULE>(h);
}

DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
  std::string path;
  if (!px::ModuleRegistry::Instance().PathOf(reinterpret_cast<uintptr_t>(hModule), &path)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  // Also protects the nSize - 1 below, which would wrap around for 0.
  if (lpFilename == nullptr || nSize == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  DWORD n = static_cast<DWORD>(std::min<size_t>(path.size(), nSize - 1));
  std::memcpy(lpFilename, path.data(), n);
  lpFilename[n] = '\0';
  // The last error is set on success too, so a caller can tell a cut path from a full one. A path
  // of 10 characters with nSize 8 copies 7, returns 7 and sets ERROR_INSUFFICIENT_BUFFER.
  SetLastError(n < path.size() ? ERROR_INSUFFICIENT_BUFFER : ERROR_SUCCESS);
  return n;
}

HMODULE PxRegisterModule(LPCSTR pszName, LPCSTR pszFilePath) {
  if (pszName == nullptr || pszName[0] == '\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A missing path is stored as an empty one, which a later registration under the same name can
  // fill in.
  return reinterpret_cast<HMODULE>(px::ModuleRegistry::Instance().Register(pszName, pszFilePath ? pszFilePath : ""));
}

BOOL PxRenameModule(HMODULE hModule, LPCSTR pszNewName) {
  if (pszNewName == nullptr || !px::ModuleRegistry::Instance().Rename(reinterpret_cast<uintptr_t>(hModule), pszNewName)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

BOOL PxRegisterResources(LPCSTR pszModuleName, const PxResourceEntry* pEntries, size_t cEntries) {
  if (!px::ModuleRegistry::Instance().AddTable(pszModuleName, pEntries, cEntries)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

void PxUnregisterResources(const PxResourceEntry* pEntries) { px::ModuleRegistry::Instance().RemoveTable(pEntries); }
