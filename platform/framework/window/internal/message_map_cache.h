// The lookup cache of message maps: for each class's map and each (message, code, id) asked
// for, the first matching entry of the chain (or none), found by one walk and kept.
#pragma once

#include <mutex>
#include <unordered_map>

#include "platform/framework/window/message_map.h"

namespace px {

class MessageMapCache {
 public:
  static MessageMapCache& Instance();

  const AFX_MSGMAP_ENTRY* Find(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID);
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

  std::mutex m_mutex;
  std::unordered_map<Key, const AFX_MSGMAP_ENTRY*, KeyHash> m_entries;
};

}  // namespace px
