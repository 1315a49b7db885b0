#include "platform/framework/runtime_class.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

struct ClassRegistry {
  std::mutex mutex;
  std::vector<CRuntimeClass*> classes;
};

// Never destroyed: records of other modules unregister during static destruction, in an
// order relative to this file that nothing fixes.
ClassRegistry& Registry() {
  static ClassRegistry* registry = new ClassRegistry;
  return *registry;
}

}  // namespace

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  if (!pBaseClass) return FALSE;
  for (const CRuntimeClass* pClass = this; pClass; pClass = pClass->m_pBaseClass) {
    if (pClass == pBaseClass) return TRUE;
  }
  return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
  if (!lpszClassName) return nullptr;
  ClassRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  for (CRuntimeClass* pClass : registry.classes) {
    if (std::strcmp(pClass->m_lpszClassName, lpszClassName) == 0) return pClass;
  }
  return nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
  CRuntimeClass* pClass = FromName(lpszClassName);
  return pClass ? pClass->CreateObject() : nullptr;
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) : m_pClass(pNewClass) {
  ClassRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  registry.classes.push_back(pNewClass);
}

AFX_CLASSINIT::~AFX_CLASSINIT() {
  ClassRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  auto it = std::find(registry.classes.begin(), registry.classes.end(), m_pClass);
  if (it != registry.classes.end()) registry.classes.erase(it);
}
