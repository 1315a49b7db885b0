#include "platform/framework/handle_map.h"

#include <vector>

namespace {

// One thread's temporary wrappers, per map. Maps are never destroyed (they are leaked
// singletons), so they outlive every thread's table.
struct ThreadTemps {
  struct Policy {
    CHandleMap::ReleaseTempFn pfnRelease;
    CHandleMap::IsLiveFn pfnIsLive;
  };
  int nLockCount = 0;
  std::unordered_map<const CHandleMap*, std::unordered_map<void*, CObject*>> maps;
  std::unordered_map<const CHandleMap*, Policy> policies;

  // bKeepLive: wrappers whose handles still name live objects stay (idle time); otherwise
  // every wrapper goes (the thread ends).
  void DeleteTemps(bool bKeepLive) {
    do {
      // Deleting a wrapper may run code that makes new temporaries; collect first.
      std::vector<std::pair<CObject*, CHandleMap::ReleaseTempFn>> doomed;
      for (auto itMap = maps.begin(); itMap != maps.end();) {
        const Policy& policy = policies[itMap->first];
        auto& temporaries = itMap->second;
        for (auto it = temporaries.begin(); it != temporaries.end();) {
          if (bKeepLive && policy.pfnIsLive && policy.pfnIsLive(it->first)) {
            ++it;
          } else {
            doomed.emplace_back(it->second, policy.pfnRelease);
            it = temporaries.erase(it);
          }
        }
        itMap = temporaries.empty() ? maps.erase(itMap) : std::next(itMap);
      }
      for (auto& [pObject, pfnRelease] : doomed) {
        pfnRelease(pObject);
        delete pObject;
      }
    } while (!bKeepLive && !maps.empty());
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
      pTemps->DeleteTemps(false);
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

CHandleMap::CHandleMap(CreateTempFn pfnCreateTemp, ReleaseTempFn pfnReleaseTemp, IsLiveFn pfnIsLive)
    : m_pfnCreateTemp(pfnCreateTemp), m_pfnReleaseTemp(pfnReleaseTemp), m_pfnIsLive(pfnIsLive) {}

CObject* CHandleMap::FromHandle(void* handle) {
  if (!handle) return nullptr;
  if (CObject* pObject = LookupPermanent(handle)) return pObject;
  ThreadTemps& temps = Temps();
  auto& temporaries = temps.maps[this];
  auto it = temporaries.find(handle);
  if (it != temporaries.end()) return it->second;
  temps.policies[this] = {m_pfnReleaseTemp, m_pfnIsLive};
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
  if (temps.nLockCount == 0) temps.DeleteTemps(true);
}

void AfxLockTempMaps() { ++Temps().nLockCount; }

BOOL AfxUnlockTempMaps(BOOL bDeleteTemps) {
  ThreadTemps& temps = Temps();
  if (temps.nLockCount > 0) --temps.nLockCount;
  if (temps.nLockCount > 0) return FALSE;
  if (bDeleteTemps) temps.DeleteTemps(true);
  return TRUE;
}
