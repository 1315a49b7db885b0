// The module's entry point, linked last.
#include "extension_module.h"

extern bool g_bStaticMade;

namespace {

AFX_EXTENSION_MODULE g_extModule = {};
bool g_bOrderRight = false;

BOOL ExtDllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID) {
  if (dwReason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(g_extModule, hInstance)) return 0;
    // Must follow AfxInitExtensionModule, which fills in pFirstSharedClass. The result is kept for
    // later queries and stays false if the static object was not yet constructed or a class other
    // than CExtWidget heads the list.
    g_bOrderRight = g_bStaticMade && g_extModule.pFirstSharedClass == RUNTIME_CLASS(CExtWidget);
    new CDynLinkLibrary(g_extModule);
  } else if (dwReason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(g_extModule);
  }
  return 1;
}

}  // namespace

BOOL ExtLoadOrderWasRight() { return g_bOrderRight; }
AFX_EXTENSION_MODULE& ExtModuleRecord() { return g_extModule; }

PX_EXTENSION_DLL_PRE_ENTRY()
PX_EXTENSION_DLL_ENTRY("FwTestExt.dll", ExtDllMain)
