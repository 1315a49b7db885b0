// The library joins the module registry under its own name when it is loaded, so that
// GetModuleHandleA("Pellix.dll") finds it and its file path is known.
#include <dlfcn.h>

#include "platform/resources/module.h"

namespace {

struct ModuleRegistration {
  ModuleRegistration() {
    Dl_info info{};
    const char* pszPath = dladdr(reinterpret_cast<void*>(&Marker), &info) && info.dli_fname ? info.dli_fname : "";
    PxRegisterModule("Pellix.dll", pszPath);
  }
  static void Marker() {}
};

const ModuleRegistration g_registration;

}  // namespace
