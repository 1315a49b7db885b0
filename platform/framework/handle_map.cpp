#include "platform/framework/handle_map.h"

namespace {

// One thread's temporary wrappers, per map. Maps are never destroyed (they are leaked
// singletons), so they outlive every thread's table.
struct ThreadTemps {
  int nLockCount = 0;
  std::unordered_map<const CHandleMap*, std::unordered_map<void*, CObject*>> maps;
  std::unordered_map<const CHandleMap*, CHandleMap::ReleaseTempFn> releasers;

  void DeleteAll() {
    // Deleting a wrapper may run code that makes new temporaries; collect first.
    while (!maps.empty()) {
      auto node = maps.extract(maps.begin());
      CHandleMap::ReleaseTempFn release = releasers[node.key()];
      for (auto& [handle, pObject] : node.mapped()) {
        release(pObject);
        delete pObject;
      }
    }
  }
};

// A plain pointer per thread, so that it can still be read after the thread's objects with
// destructors are gone (during exit, static objects may look up handles).
thread_local ThreadTemps* t_pTemps = nullptr;

struct ThreadTempsCleanup {
  ~ThreadTempsCleanup() {
    ThreadTemps* pTemps = t_pTemps;
    t_pTemps = nullptr;
    if (pTemps) {
      pTemps->DeleteAll();
      delete pTemps;
    }
  }
};

ThreadTemps& Temps() {
  if (!t_pTemps) {
    t_pTemps = new ThreadTemps;
    // Deletes this thread's temporaries when the thread ends.
    static thread_local ThreadTempsCleanup cleanup;
    (void)cleanup;
  }
  return *t_pTemps;
}

}  // namespace

CHandleMap::CHandleMap(CreateTempFn pfnCreateTemp, ReleaseTempFn pfnReleaseTemp)
    : m_pfnCreateTemp(pfnCreateTemp), m_pfnReleaseTemp(pfnReleaseTemp) {}

CObject* CHandleMap::FromHandle(void* handle) {
  if (!handle) return nullptr;
  if (CObject* pObject = LookupPermanent(handle)) return pObject;
  ThreadTemps& temps = Temps();
  auto& temporaries = temps.maps[this];
  auto it = temporaries.find(handle);
  if (it != temporaries.end()) return it->second;
  temps.releasers[this] = m_pfnReleaseTemp;
  CObject* pObject = m_pfnCreateTemp(handle);
  temporaries.emplace(handle, pObject);
  return pObject;
}

CObject* CHandleMap::LookupPermanent(void* handle) const {
  std::lock_guard lock(m_mutex);
  auto it = m_permanent.find(handle);
  return it != m_permanent.end() ? it->second : nullptr;
}

void CHandleMap::SetPermanent(void* handle, CObject* pObject) {
  if (!handle) return;
  std::lock_guard lock(m_mutex);
  m_permanent[handle] = pObject;
  m_generation.fetch_add(1, std::memory_order_release);
}

void CHandleMap::RemoveHandle(void* handle, CObject* pObject) {
  if (!handle) return;
  std::lock_guard lock(m_mutex);
  auto it = m_permanent.find(handle);
  if (it != m_permanent.end() && it->second == pObject) {
    m_permanent.erase(it);
    m_generation.fetch_add(1, std::memory_order_release);
  }
}

void AfxDeleteTempObjects() {
  ThreadTemps& temps = Temps();
  if (temps.nLockCount == 0) temps.DeleteAll();
}

void AfxLockTempMaps() { ++Temps().nLockCount; }

BOOL AfxUnlockTempMaps(BOOL bDeleteTemps) {
  ThreadTemps& temps = Temps();
  if (temps.nLockCount > 0) --temps.nLockCount;
  if (temps.nLockCount > 0) return FALSE;
  if (bDeleteTemps) temps.DeleteAll();
  return TRUE;
}
