// Extension modules: shared libraries whose classes and resources join the program's. A
// module's entry point initializes its AFX_EXTENSION_MODULE record and makes a
// CDynLinkLibrary on it; from then on AfxFindResourceHandle, the framework's resource loads
// (CString::LoadString, CBitmap::LoadBitmap, CImageList::Create, dialog templates) and
// CRuntimeClass::FromName search it after the program's own resources and classes.
#pragma once

#include "platform/framework/window/cmd_target.h"

// Exports a class of a shared library whole: its virtual table, message map, run-time class
// record and static data members reach the programs that load it.
#define AFX_EXT_CLASS __attribute__((visibility("default")))
#define AFX_EXT_API AFX_EXT_CLASS
#define AFX_EXT_DATA AFX_EXT_CLASS

struct AFX_EXTENSION_MODULE {
  BOOL bInitialized;
  HMODULE hModule;
  HMODULE hResource;
  CRuntimeClass* pFirstSharedClass;  // the module's classes, linked by m_pNextClass
  void* pFirstSharedFactory;         // the module's object factories (none on this platform)
};

// Takes the module's classes (registered since its pre-entry) into the record; TRUE (also for
// a record initialized before).
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
// Removes the module's CDynLinkLibrary objects (bAll: every extension module's) from the
// search and deletes them.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

class CDynLinkLibrary : public CCmdTarget {
  DECLARE_DYNAMIC(CDynLinkLibrary)
 public:
  // Joins the search ahead of the modules that joined before; system modules are searched
  // after all others.
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
  CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource);
  ~CDynLinkLibrary() override;

  HMODULE m_hModule = nullptr;
  HMODULE m_hResource = nullptr;
  CRuntimeClass* m_pClassList = nullptr;  // the module's classes
  BOOL m_bSystem = FALSE;

 private:
  void JoinChain();  // ahead of the libraries that joined before
};

// The module that holds the resource: the program's resource module first, then each
// extension module, most recently registered first (system modules last). When none has it,
// the program's resource module: never NULL.
HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);

// Visits the program's resource module, then each extension module in search order, until the
// visitor returns TRUE; returns that module, or NULL.
HINSTANCE AfxSearchResourceChain(BOOL (*pfnVisit)(HINSTANCE hInstance, void* pContext), void* pContext);

// The pre-entry of an extension module: at process attach, before the module's static
// objects, the program's class list is put aside so that the module's classes register into
// a list of their own (taken by AfxInitExtensionModule). Other reasons do nothing. TRUE.
BOOL AfxExtensionPreEntry(DWORD dwReason);
