// The test extension module: a shared library with its own classes and resources that joins
// the program's search chain at load, as the library itself does.
#pragma once

#include "platform/framework/afxwin.h"

class CExtWidget : public CObject {
  DECLARE_DYNCREATE(CExtWidget)
 public:
  CExtWidget() = default;
};

// TRUE when the module's static object was made after the pre-entry and before DllMain's
// attach, and the attach found its classes in the record.
BOOL ExtLoadOrderWasRight();
AFX_EXTENSION_MODULE& ExtModuleRecord();
