/*
 * Finds the message map entry for a (message, code, id) through three layers: the calling thread's
 * slot table, a shared map under a mutex, and a walk of the map chain. An answer found lower down
 * is stored in the layers above, and "no entry" is stored as null just like a match. Clearing
 * raises the generation number, which makes each thread's slots stale without touching them.
 */
#include "platform/framework/window/internal/message_map_cache.h"

#include <functional>

#include "platform/framework/window/internal/thread_state.h"

namespace px {

MessageMapCache& MessageMapCache::Instance() {
  // Never destroyed: windows may still dispatch while static objects go away.
  static MessageMapCache* cache = new MessageMapCache;
  return *cache;
}

size_t MessageMapCache::KeyHash::operator()(const Key& key) const noexcept {
  size_t h = std::hash<const void*>()(key.pMap);
  for (UINT part : {key.nMessage, key.nCode, key.nID}) h = h * 1000003u ^ part;
  return h;
}

const AFX_MSGMAP_ENTRY* MessageMapCache::Walk(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID) {
  for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
    // A row ends the table when its message is 0 and its thunk is null, so an entry for message 0
    // with a handler does not cut the table short.
    for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->nMessage != 0 || pEntry->pfnThunk; ++pEntry) {
      if (pEntry->nMessage == nMessage && pEntry->nCode == nCode && nID >= pEntry->nID && nID <= pEntry->nLastID) {
        return pEntry;
      }
    }
  }
  return nullptr;
}

const AFX_MSGMAP_ENTRY* MessageMapCache::FindShared(const Key& key) {
  std::lock_guard lock(m_mutex);
  auto it = m_entries.find(key);
  if (it != m_entries.end()) return it->second;
  const AFX_MSGMAP_ENTRY* pEntry = Walk(key.pMap, key.nMessage, key.nCode, key.nID);
  m_entries.emplace(key, pEntry);
  return pEntry;
}

namespace {

constexpr size_t kSlots = 256;  // a power of two

// Outside the cache object, so that the fast path does not need it.
std::atomic<uint64_t> g_generation{0};

// The thread's table, deleted when the thread ends.
MessageMapSlot* ThreadSlots() {
  FrameworkThreadState& state = ThreadState();
  if (!state.pMapSlots) {
    state.pMapSlots = new MessageMapSlot[kSlots];
    // Constructed when control first gets here, so a thread that never looks anything up has
    // nothing to free.
    thread_local struct Cleanup {
      ~Cleanup() {
        FrameworkThreadState& threadState = ThreadState();
        delete[] threadState.pMapSlots;
        threadState.pMapSlots = nullptr;
      }
    } cleanup;
    (void)cleanup;
  }
  return state.pMapSlots;
}

}  // namespace

const AFX_MSGMAP_ENTRY* MessageMapCache::Find(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID) {
  // The mask keeps the low 8 bits, a slot from 0 to 255, and works as a modulo because kSlots is a
  // power of two.
  size_t nSlot = ((reinterpret_cast<uintptr_t>(pMap) >> 4) ^ (nMessage * 0x9E3779B1u) ^ (nCode * 0x85EBCA6Bu) ^ nID) & (kSlots - 1);
  MessageMapSlot& slot = ThreadSlots()[nSlot];
  // Read before the lookup: if Clear runs in between, the slot keeps the older number and is
  // looked up again next time.
  uint64_t generation = g_generation.load(std::memory_order_acquire);
  if (slot.generation != generation || slot.pMap != pMap || slot.nMessage != nMessage || slot.nCode != nCode ||
      slot.nID != nID) {
    const AFX_MSGMAP_ENTRY* pEntry = Instance().FindShared(Key{pMap, nMessage, nCode, nID});
    slot = MessageMapSlot{pMap, nMessage, nCode, nID, pEntry, generation};
  }
  return slot.pEntry;
}

void MessageMapCache::Clear() {
  std::lock_guard lock(m_mutex);
  m_entries.clear();
  g_generation.fetch_add(1, std::memory_order_release);
}

}  // namespace px
