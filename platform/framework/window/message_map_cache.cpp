#include "platform/framework/window/internal/message_map_cache.h"

#include <functional>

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
    for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->nMessage != 0 || pEntry->pfnThunk; ++pEntry) {
      if (pEntry->nMessage == nMessage && pEntry->nCode == nCode && nID >= pEntry->nID && nID <= pEntry->nLastID) {
        return pEntry;
      }
    }
  }
  return nullptr;
}

const AFX_MSGMAP_ENTRY* MessageMapCache::Find(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID) {
  Key key{pMap, nMessage, nCode, nID};
  std::lock_guard lock(m_mutex);
  auto it = m_entries.find(key);
  if (it != m_entries.end()) return it->second;
  const AFX_MSGMAP_ENTRY* pEntry = Walk(pMap, nMessage, nCode, nID);
  m_entries.emplace(key, pEntry);
  return pEntry;
}

void MessageMapCache::Clear() {
  std::lock_guard lock(m_mutex);
  m_entries.clear();
}

}  // namespace px
