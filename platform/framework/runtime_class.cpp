/*
 * Keeps the registered class records in linked lists threaded through m_pNextClass and searches
 * them by name. AFX_CLASSINIT adds a record on construction and removes it on destruction. While
 * an extension module loads, SaveForModule sets the current list aside, the module's records
 * gather in a fresh one, and TakeModuleClasses returns that and restores the first. AddLibrary
 * then makes a module's list searchable. One mutex guards the lists.
 */
#include "platform/framework/runtime_class.h"

#include <cstring>
#include <vector>

#include "platform/framework/module/internal/class_lists.h"

namespace px {

// Created on first use, so static AFX_CLASSINIT objects can register in whatever order they are
// initialized.
ClassLists& ClassLists::Instance() {
  // Never destroyed: records of other modules unregister during static destruction, in an
  // order relative to this file that nothing fixes.
  static ClassLists* lists = new ClassLists;
  return *lists;
}

void ClassLists::Add(CRuntimeClass* pClass) {
  std::lock_guard lock(mutex);
  pClass->m_pNextClass = pHead;
  pHead = pClass;
}

namespace {

bool Unlink(CRuntimeClass** ppHead, CRuntimeClass* pClass) {
  // Walks the links and not the records, so removing the head and removing a later record are the
  // same assignment.
  for (CRuntimeClass** ppLink = ppHead; *ppLink; ppLink = &(*ppLink)->m_pNextClass) {
    if (*ppLink == pClass) {
      *ppLink = pClass->m_pNextClass;
      pClass->m_pNextClass = nullptr;
      return true;
    }
  }
  return false;
}

CRuntimeClass* FindIn(CRuntimeClass* pHead, LPCSTR lpszClassName) {
  for (CRuntimeClass* pClass = pHead; pClass; pClass = pClass->m_pNextClass) {
    // Add puts records at the front, so of two with the same name in one list the later registered
    // is found.
    if (std::strcmp(pClass->m_lpszClassName, lpszClassName) == 0) return pClass;
  }
  return nullptr;
}

}  // namespace

void ClassLists::Remove(CRuntimeClass* pClass) {
  std::lock_guard lock(mutex);
  // A record is in one list at a time, and which one depends on when it is removed, so each is
  // tried until one gives it up.
  if (Unlink(&pHead, pClass) || Unlink(&pSavedHead, pClass)) return;
  for (CRuntimeClass** ppLibraryHead : libraryHeads) {
    if (Unlink(ppLibraryHead, pClass)) return;
  }
}

void ClassLists::SaveForModule() {
  std::lock_guard lock(mutex);
  // A second pre-entry before the first module took its classes keeps the first list.
  if (pSavedHead) return;
  // With B, A registered, the saved list is B, A and pHead is empty. If the module then adds C and
  // D, TakeModuleClasses returns D, C and pHead is B, A again.
  pSavedHead = pHead;
  pHead = nullptr;
}

CRuntimeClass* ClassLists::TakeModuleClasses() {
  std::lock_guard lock(mutex);
  CRuntimeClass* pModuleClasses = pHead;
  // Classes registered before the pre-entry sit at the end of the saved list; the module's
  // own list ends where the saved one began.
  pHead = pSavedHead;
  pSavedHead = nullptr;
  return pModuleClasses;
}

void ClassLists::AddLibrary(CRuntimeClass** ppLibraryHead) {
  std::lock_guard lock(mutex);
  // Stores the address of the library's head, since Remove may have to change that head. It must
  // stay valid until RemoveLibrary. Inserting at the front makes the newest module the first one
  // searched.
  libraryHeads.insert(libraryHeads.begin(), ppLibraryHead);
}

void ClassLists::RemoveLibrary(CRuntimeClass** ppLibraryHead) {
  std::lock_guard lock(mutex);
  std::erase(libraryHeads, ppLibraryHead);
}

CRuntimeClass* ClassLists::Find(LPCSTR lpszClassName) {
  std::lock_guard lock(mutex);
  if (CRuntimeClass* pClass = FindIn(pHead, lpszClassName)) return pClass;
  if (CRuntimeClass* pClass = FindIn(pSavedHead, lpszClassName)) return pClass;
  for (CRuntimeClass** ppLibraryHead : libraryHeads) {
    if (CRuntimeClass* pClass = FindIn(*ppLibraryHead, lpszClassName)) return pClass;
  }
  return nullptr;
}

}  // namespace px

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  if (!pBaseClass) return FALSE;
  for (const CRuntimeClass* pClass = this; pClass; pClass = pClass->m_pBaseClass) {
    // Compares record addresses, not names, so classes of the same name in different modules stay
    // distinct.
    if (pClass == pBaseClass) return TRUE;
  }
  return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
  return lpszClassName ? px::ClassLists::Instance().Find(lpszClassName) : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
  CRuntimeClass* pClass = FromName(lpszClassName);
  // The list lock was released when the lookup returned, so the factory runs without it.
  return pClass ? pClass->CreateObject() : nullptr;
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) : m_pClass(pNewClass) { px::ClassLists::Instance().Add(pNewClass); }

AFX_CLASSINIT::~AFX_CLASSINIT() { px::ClassLists::Instance().Remove(m_pClass); }
