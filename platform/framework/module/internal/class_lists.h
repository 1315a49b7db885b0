// The lists of registered run-time classes: the program's list, the list saved by an
// extension module's pre-entry while the module's own classes register, and the list of each
// extension module that joined the search (CDynLinkLibrary).
#pragma once

#include <mutex>
#include <vector>

#include "platform/framework/runtime_class.h"

namespace px {

struct ClassLists {
  static ClassLists& Instance();

  void Add(CRuntimeClass* pClass);     // to the head of the current list
  void Remove(CRuntimeClass* pClass);  // from whichever list holds it
  // Pre-entry: the current list is saved and a new, empty one starts for the module.
  void SaveForModule();
  // The module's classes (registered since the pre-entry); the saved list is current again.
  CRuntimeClass* TakeModuleClasses();
  void AddLibrary(CRuntimeClass** ppLibraryHead);  // searched before libraries added earlier
  void RemoveLibrary(CRuntimeClass** ppLibraryHead);
  CRuntimeClass* Find(LPCSTR lpszClassName);

  std::mutex mutex;
  CRuntimeClass* pHead = nullptr;
  CRuntimeClass* pSavedHead = nullptr;
  std::vector<CRuntimeClass**> libraryHeads;
};

}  // namespace px
