/*
 * Keeps one process-wide list of extension-module libraries and answers resource searches from it.
 * At load, the pre-entry puts the program's class list aside, the init call takes the classes
 * registered since then into the module's record, and a CDynLinkLibrary built on that record joins
 * both the class lists and the resource list. A mutex guards the resource list, and searches walk
 * a copied chain of handles.
 */
#include "platform/framework/module/extension_module.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/framework/module/dll_entry.h"
#include "platform/framework/module/internal/class_lists.h"
#include "platform/framework/resource_handle.h"
#include "platform/resources/resources.h"

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CCmdTarget)

namespace {

struct LibraryList {
  std::mutex mutex;
  std::vector<CDynLinkLibrary*> libraries;  // most recent first
};

LibraryList& Libraries() {
  // Allocated once and not deleted, so the list and its mutex still exist when modules detach from
  // exit handlers.
  static LibraryList* list = new LibraryList;
  return *list;
}

// The resource modules in search order, copied so that visitors may load freely.
std::vector<HINSTANCE> ResourceChain() {
  std::vector<HINSTANCE> chain{AfxGetResourceHandle()};
  LibraryList& list = Libraries();
  std::lock_guard lock(list.mutex);
  // Two passes put system modules last while keeping newest first within each group: if A, system
  // B and C join in that order, the chain is program, C, A, B.
  for (BOOL bSystem : {FALSE, TRUE}) {
    for (CDynLinkLibrary* pLibrary : list.libraries) {
      if (pLibrary->m_bSystem == bSystem && pLibrary->m_hResource) chain.push_back(pLibrary->m_hResource);
    }
  }
  return chain;
}

}  // namespace

BOOL AfxExtensionPreEntry(DWORD dwReason) {
  if (dwReason == DLL_PROCESS_ATTACH) px::ClassLists::Instance().SaveForModule();
  return TRUE;
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule) {
  // A repeated call stops here because taking the classes also ends the pre-entry's save, which
  // happens once per load.
  if (state.bInitialized) return TRUE;
  state.bInitialized = TRUE;
  state.hModule = hModule;
  state.hResource = hModule;
  state.pFirstSharedClass = px::ClassLists::Instance().TakeModuleClasses();
  state.pFirstSharedFactory = nullptr;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll) {
  if (!state.bInitialized) return;
  std::vector<CDynLinkLibrary*> doomed;
  {
    LibraryList& list = Libraries();
    std::lock_guard lock(list.mutex);
    for (CDynLinkLibrary* pLibrary : list.libraries) {
      if (bAll || pLibrary->m_hModule == state.hModule) doomed.push_back(pLibrary);
    }
  }
  // Deleted only after the lock is released: the destructor locks the same non-recursive mutex and
  // erases from the vector walked above. The objects must therefore come from new.
  for (CDynLinkLibrary* pLibrary : doomed) delete pLibrary;
  // Maps of the module may be cached; they go away with it.
  AfxResetMsgCache();
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_pClassList(state.pFirstSharedClass), m_bSystem(bSystem) {
  JoinChain();
}

CDynLinkLibrary::CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource) : m_hModule(hModule), m_hResource(hResource) {
  JoinChain();
}

void CDynLinkLibrary::JoinChain() {
  // The address of the member is registered, not its value, so the object must stay in place until
  // its destructor withdraws it.
  px::ClassLists::Instance().AddLibrary(&m_pClassList);
  LibraryList& list = Libraries();
  std::lock_guard lock(list.mutex);
  list.libraries.insert(list.libraries.begin(), this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
  px::ClassLists::Instance().RemoveLibrary(&m_pClassList);
  LibraryList& list = Libraries();
  std::lock_guard lock(list.mutex);
  std::erase(list.libraries, this);
}

HINSTANCE AfxSearchResourceChain(BOOL (*pfnVisit)(HINSTANCE hInstance, void* pContext), void* pContext) {
  for (HINSTANCE hInstance : ResourceChain()) {
    if (pfnVisit(hInstance, pContext)) return hInstance;
  }
  return nullptr;
}

HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType) {
  struct Wanted {
    LPCTSTR lpszName, lpszType;
  } wanted{lpszName, lpszType};
  HINSTANCE hFound = AfxSearchResourceChain(
      [](HINSTANCE hInstance, void* pContext) -> BOOL {
        auto* pWanted = static_cast<Wanted*>(pContext);
        return ::FindResourceA(hInstance, pWanted->lpszName, pWanted->lpszType) != nullptr;
      },
      &wanted);
  return hFound ? hFound : AfxGetResourceHandle();
}
