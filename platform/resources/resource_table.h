// The tables of compiled resources that generated code hands to the module registry at load
// time: one table per compiled script, registered by a static object of the generated source.
#pragma once

#include "platform/base/wintypes.h"

// One resource: type and name are each an integer id (MAKEINTRESOURCE) or a string.
struct PxResourceEntry {
  LPCSTR type;
  LPCSTR name;
  const BYTE* data;
  DWORD size;
};

// Adds a table to a module: NULL for the executable, otherwise the module of that name
// ("Pellix.dll"), registered on first use with the path of the shared object that holds the
// table. The table must stay alive until PxUnregisterResources. Entries added later win over
// earlier ones of the same type and name.
BOOL PxRegisterResources(LPCSTR pszModuleName, const PxResourceEntry* pEntries, size_t cEntries);
// Removes a table registered before (a shared library being unloaded).
void PxUnregisterResources(const PxResourceEntry* pEntries);
