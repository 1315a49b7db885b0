// The entry point of a shared library that is an extension module, run as a loader runs it:
//
//   load:   the pre-entry (AfxExtensionPreEntry), then the module's static objects, then
//           DllMain(DLL_PROCESS_ATTACH); a FALSE result fails the load (the process stops).
//   unload: DllMain(DLL_PROCESS_DETACH) before the module's static objects are destroyed,
//           while the platform's handle tables are still alive.
//
// A module writes its DllMain and names it with PX_EXTENSION_DLL_ENTRY in the source file
// that is linked last into the module (static objects run in link order, and the attach must
// follow all of them).
#pragma once

#include "platform/framework/module/extension_module.h"

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

typedef BOOL (*PX_DLLMAIN)(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved);

// Registers the module under pszModuleName, calls pfnDllMain(DLL_PROCESS_ATTACH) and arranges
// DLL_PROCESS_DETACH ahead of the destructors of the module's static objects (pDsoHandle:
// the module's __dso_handle).
void PxAttachDll(LPCSTR pszModuleName, PX_DLLMAIN pfnDllMain, void* pDsoHandle);

// Runs the pre-entry of the module that expands it, ahead of every static object of it.
#define PX_EXTENSION_DLL_PRE_ENTRY()                                                      \
  namespace {                                                                             \
  __attribute__((constructor(101))) void PxDllPreEntry() { AfxExtensionPreEntry(DLL_PROCESS_ATTACH); } \
  }

// Runs DllMain once the module's static objects exist (see above).
extern "C" void* __dso_handle;
#define PX_EXTENSION_DLL_ENTRY(pszModuleName, DllMainFunction)                                  \
  namespace {                                                                                   \
  __attribute__((constructor)) void PxDllAttach() { PxAttachDll(pszModuleName, &DllMainFunction, &__dso_handle); } \
  }
