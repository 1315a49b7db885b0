// A static object of the module and its class: both must exist by the time DllMain attaches.
#include "extension_module.h"

IMPLEMENT_DYNCREATE(CExtWidget, CObject)

bool g_bStaticMade = false;

namespace {

struct StaticObject {
  StaticObject() { g_bStaticMade = true; }
} g_staticObject;

}  // namespace
