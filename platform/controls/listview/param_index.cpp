/*
 * Maps an item data value to one row by hashing it to a slot and stepping on to the next until the
 * value or an empty slot turns up. Insert keeps at least half the slots empty, which bounds that
 * walk and guarantees that it ends. Erased slots keep a marker, because an empty one would cut off
 * values stored beyond it; Grow drops the markers.
 */
#include "platform/controls/listview/param_index.h"

#include <cstdint>

namespace px::controls {
namespace {

ListRow* const kTombstone = reinterpret_cast<ListRow*>(uintptr_t{1});

size_t Mix(LPARAM key) {
  // splitmix64's finalizer: item data are often small counters or aligned pointers.
  uint64_t x = static_cast<uint64_t>(key);
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  x ^= x >> 31;
  return static_cast<size_t>(x);
}

}  // namespace

size_t ParamIndex::SlotOf(LPARAM key) const {
  if (m_slots.empty()) return SIZE_MAX;
  // The slot count is a power of two, so the mask wraps the index.
  size_t mask = m_slots.size() - 1;
  for (size_t i = Mix(key) & mask;; i = (i + 1) & mask) {
    const Slot& slot = m_slots[i];
    if (!slot.pRow) return SIZE_MAX;
    if (slot.pRow != kTombstone && slot.key == key) return i;
  }
}

ListRow* ParamIndex::Find(LPARAM key) const {
  size_t i = SlotOf(key);
  return i == SIZE_MAX ? nullptr : m_slots[i].pRow;
}

void ParamIndex::Grow() {
  std::vector<Slot> old = std::move(m_slots);
  size_t live = 0;
  for (const Slot& slot : old)
    if (slot.pRow && slot.pRow != kTombstone) ++live;
  // Sized by live entries only: 8 live need 36, so 64 slots; 2 live among many erased stay at 16.
  // The Insert calls below therefore never grow again.
  size_t capacity = 16;
  while (capacity < 4 * (live + 1)) capacity *= 2;
  m_slots.assign(capacity, Slot{0, nullptr});
  m_used = 0;
  for (const Slot& slot : old)
    if (slot.pRow && slot.pRow != kTombstone) Insert(slot.key, slot.pRow);
}

bool ParamIndex::Insert(LPARAM key, ListRow* pRow) {
  if (SlotOf(key) != SIZE_MAX) return false;
  // At most half the slots in use, erased ones included, keeps the probes short.
  if (2 * (m_used + 1) > m_slots.size()) Grow();
  size_t mask = m_slots.size() - 1;
  size_t i = Mix(key) & mask;
  while (m_slots[i].pRow && m_slots[i].pRow != kTombstone) i = (i + 1) & mask;
  // Reusing an erased slot adds nothing, since m_used counts it already.
  if (!m_slots[i].pRow) ++m_used;
  m_slots[i] = Slot{key, pRow};
  return true;
}

void ParamIndex::Replace(LPARAM key, ListRow* pRow) {
  size_t i = SlotOf(key);
  if (i != SIZE_MAX) m_slots[i].pRow = pRow;
}

void ParamIndex::Erase(LPARAM key) {
  size_t i = SlotOf(key);
  if (i != SIZE_MAX) m_slots[i].pRow = kTombstone;
}

void ParamIndex::Clear() {
  m_slots.clear();
  m_used = 0;
}

}  // namespace px::controls
