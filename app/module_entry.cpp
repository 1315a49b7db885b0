// The library's start-up as an extension module. Loading runs the pre-entry, then the
// library's static objects, then DllMain's attach, which joins the library's classes and
// resources to the program's search chain; unloading runs the detach before the static
// objects' destructors. Linked last into the library, so that the attach follows every
// static object (see platform/framework/module/dll_entry.h).
#include "platform/framework/module/dll_entry.h"

namespace {

AFX_EXTENSION_MODULE g_extensionModule = {};

BOOL PellixDllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID) {
  if (dwReason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(g_extensionModule, hInstance)) return 0;
    // Joins the program's resource and class search; the library never deletes it itself.
    new CDynLinkLibrary(g_extensionModule);
  } else if (dwReason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(g_extensionModule, FALSE);
  }
  return 1;
}

}  // namespace

PX_EXTENSION_DLL_PRE_ENTRY()
PX_EXTENSION_DLL_ENTRY("Pellix.dll", PellixDllMain)
