// The lookup cache of message maps: for each class's map and each (message, code, id) asked
// for, the first matching entry of the chain (or none), found by one walk and kept.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "platform/framework/window/message_map.h"

namespace px {

// One remembered lookup of a thread.
struct MessageMapSlot {
  const AFX_MSGMAP* pMap = nullptr;
  UINT nMessage = 0, nCode = 0, nID = 0;
  const AFX_MSGMAP_ENTRY* pEntry = nullptr;
  uint64_t generation = ~uint64_t{0};
};

class MessageMapCache {
 public:
  static MessageMapCache& Instance();

  // The calling thread's remembered answer, else the shared one.
  static const AFX_MSGMAP_ENTRY* Find(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID);
  void Clear();

 private:
  struct Key {
    const AFX_MSGMAP* pMap;
    UINT nMessage, nCode, nID;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const noexcept;
  };

  static const AFX_MSGMAP_ENTRY* Walk(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID);
  const AFX_MSGMAP_ENTRY* FindShared(const Key& key);

  // The shared answers; each thread keeps the latest ones in a small table of its own, valid
  // while the cache's generation is unchanged (Clear changes it).
  std::mutex m_mutex;
  std::unordered_map<Key, const AFX_MSGMAP_ENTRY*, KeyHash> m_entries;
};

}  // namespace px
