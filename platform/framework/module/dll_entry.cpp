#include "platform/framework/module/dll_entry.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

#include "platform/resources/module.h"

extern "C" int __cxa_atexit(void (*pfnFunc)(void*), void* pArg, void* pDsoHandle);

namespace {

struct AttachedDll {
  HINSTANCE hInstance;
  PX_DLLMAIN pfnDllMain;
};

void DetachDll(void* pArg) {
  auto* pDll = static_cast<AttachedDll*>(pArg);
  pDll->pfnDllMain(pDll->hInstance, DLL_PROCESS_DETACH, nullptr);
  delete pDll;
}

}  // namespace

void PxAttachDll(LPCSTR pszModuleName, PX_DLLMAIN pfnDllMain, void* pDsoHandle) {
  Dl_info info{};
  const char* pszPath = dladdr(reinterpret_cast<void*>(pfnDllMain), &info) && info.dli_fname ? info.dli_fname : "";
  HINSTANCE hInstance = PxRegisterModule(pszModuleName, pszPath);
  if (!pfnDllMain(hInstance, DLL_PROCESS_ATTACH, nullptr)) {
    std::fprintf(stderr, "%s: the module refused to load\n", pszModuleName);
    std::abort();
  }
  // Exit handlers run newest first, at exit and when the module is unloaded: registered now,
  // after the module's static objects, the detach runs before their destructors.
  __cxa_atexit(&DetachDll, new AttachedDll{hInstance, pfnDllMain}, pDsoHandle);
}
