// Rows by item data: an open-addressing hash table of (item data, row) pairs in one flat
// array, so that a lookup among 100,000 rows touches one or two cache lines, not a chain of
// nodes. One row per value; the list keeps rows that share a value elsewhere.
#pragma once

#include <vector>

#include "platform/base/wintypes.h"

namespace px::controls {

struct ListRow;

class ParamIndex {
 public:
  ListRow* Find(LPARAM key) const;
  bool Insert(LPARAM key, ListRow* pRow);  // false when the key is there already
  void Replace(LPARAM key, ListRow* pRow);  // the key must be there
  void Erase(LPARAM key);
  void Clear();

 private:
  struct Slot {
    LPARAM key;
    ListRow* pRow;  // null: empty; kTombstone: erased
  };
  size_t SlotOf(LPARAM key) const;  // the slot holding key, or SIZE_MAX
  void Grow();

  std::vector<Slot> m_slots;
  size_t m_used = 0;  // live and erased slots
};

}  // namespace px::controls
