/*
 * Answers Win32-style resource queries from the module registry without copying any resource
 * bytes. FindResourceA and PxGetResourceData both go through Find, which turns type and name into
 * keys and asks the registry for a record. LoadResource and SizeofResource start from the handle
 * that FindResourceA returned, and look the record up again by that handle alone.
 */
#include "platform/resources/internal/module_registry.h"
#include "platform/resources/resources.h"

namespace {

// Takes type before name, the reverse of FindResourceA. A type or name that makes no key fails
// here with ERROR_INVALID_PARAMETER; otherwise the registry supplies the error. Success leaves the
// last error untouched.
const px::ResourceRecord* Find(HMODULE hModule, LPCSTR lpType, LPCSTR lpName) {
  px::ResourceKey type, name;
  if (!px::ResourceKey::From(lpType, &type) || !px::ResourceKey::From(lpName, &name)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  DWORD error = ERROR_SUCCESS;
  const px::ResourceRecord* pRecord =
      px::ModuleRegistry::Instance().FindResource(reinterpret_cast<uintptr_t>(hModule), type, name, &error);
  if (pRecord == nullptr) SetLastError(error);
  return pRecord;
}

}  // namespace

HRSRC FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType) {
  const px::ResourceRecord* pRecord = Find(hModule, lpType, lpName);
  return pRecord != nullptr ? reinterpret_cast<HRSRC>(pRecord->handle) : nullptr;
}

HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo) {
  const px::ResourceRecord* pRecord = px::ModuleRegistry::Instance().FromHandle(reinterpret_cast<uintptr_t>(hResInfo));
  if (pRecord == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // An empty resource still loads to a valid (never dereferenced) address.
  static const BYTE s_empty = 0;
  return const_cast<BYTE*>(pRecord->size != 0 ? pRecord->data : &s_empty);
}

LPVOID LockResource(HGLOBAL hResData) { return hResData; }

DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo) {
  const px::ResourceRecord* pRecord = px::ModuleRegistry::Instance().FromHandle(reinterpret_cast<uintptr_t>(hResInfo));
  if (pRecord == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // An empty resource also returns 0, but only a bad handle sets the last error.
  return pRecord->size;
}

BOOL FreeResource(HGLOBAL) { return FALSE; }

BOOL EnumResourceNamesA(HMODULE hModule, LPCSTR lpType, ENUMRESNAMEPROCA lpEnumFunc, LONG_PTR lParam) {
  px::ResourceKey type;
  if (lpEnumFunc == nullptr || !px::ResourceKey::From(lpType, &type)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<px::ResourceKey> names;
  if (!px::ModuleRegistry::Instance().NamesOfType(reinterpret_cast<uintptr_t>(hModule), type, &names)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (names.empty()) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return FALSE;
  }
  // Callbacks run on a snapshot, outside the registry's lock, so they may look resources up.
  for (px::ResourceKey& name : names)
    if (!lpEnumFunc(hModule, lpType, const_cast<LPSTR>(name.AsName()), lParam)) break;
  // TRUE also when the callback stopped the enumeration early.
  return TRUE;
}

BOOL PxGetResourceData(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, const BYTE** ppData, DWORD* pcbData) {
  if (ppData == nullptr || pcbData == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const px::ResourceRecord* pRecord = Find(hModule, lpType, lpName);
  // Find has already set the last error, and the outputs stay unwritten. On success an empty
  // resource gives the record's own pointer, not the stand-by byte of LoadResource.
  if (pRecord == nullptr) return FALSE;
  *ppData = pRecord->data;
  *pcbData = pRecord->size;
  return TRUE;
}
