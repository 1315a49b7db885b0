// Maps platform handles to the framework objects that wrap them. Permanent wrappers are the
// objects a program made and attached (Attach / Create...); they are shared by all threads.
// FromHandle on a handle nobody wraps makes a temporary wrapper, owned by the calling thread
// and valid until that thread calls AfxDeleteTempObjects(); in a map that can tell live
// handles from dead ones (windows), a temporary lasts as long as its object does, so that a
// pointer kept past idle time still works while its window exists.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "platform/framework/object.h"

class CHandleMap {
 public:
  using CreateTempFn = CObject* (*)(void* handle);  // a new wrapper that holds handle
  using ReleaseTempFn = void (*)(CObject* pObject);  // clears its handles so deleting it frees nothing
  using IsLiveFn = BOOL (*)(void* handle);           // the handle still names an object

  CHandleMap(CreateTempFn pfnCreateTemp, ReleaseTempFn pfnReleaseTemp, IsLiveFn pfnIsLive = nullptr);
  CHandleMap(const CHandleMap&) = delete;
  CHandleMap& operator=(const CHandleMap&) = delete;

  // The permanent wrapper of the handle, else this thread's temporary one (made on first
  // use); null for a null handle.
  CObject* FromHandle(void* handle);
  CObject* LookupPermanent(void* handle) const;

  void SetPermanent(void* handle, CObject* pObject);
  // Forgets the permanent entry of the handle if it is pObject.
  void RemoveHandle(void* handle, CObject* pObject);
  // Changes with every change of the permanent entries: a lookup remembered together with the
  // generation it was made in stays right while the generation is the same.
  uint64_t Generation() const { return m_generation.load(std::memory_order_acquire); }

 private:
  CreateTempFn m_pfnCreateTemp;
  ReleaseTempFn m_pfnReleaseTemp;
  IsLiveFn m_pfnIsLive;
  mutable std::mutex m_mutex;
  std::unordered_map<void*, CObject*> m_permanent;
  std::atomic<uint64_t> m_generation{0};
};

// Deletes the temporary wrappers (CGdiObject, CDC, CImageList, ... from FromHandle) that the
// calling thread holds, unless the thread has them locked; temporary windows go once their
// windows are gone. The message loop calls it when the queue is idle, so a pointer returned
// by FromHandle for anything but a window must not be kept beyond the message being handled.
void AfxDeleteTempObjects();
// Keeps this thread's temporaries alive while locked: a nested message loop (a modal loop
// inside a handler) locks them so that its idle time does not delete what the outer
// handler still uses. Locks nest.
void AfxLockTempMaps();
// Releases one lock; at the last one deletes the temporaries when bDeleteTemps is TRUE.
// TRUE when no lock is left.
BOOL AfxUnlockTempMaps(BOOL bDeleteTemps = TRUE);
