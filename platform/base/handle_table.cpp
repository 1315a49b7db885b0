/*
 * Hands out handle values for object pointers and turns them back, refusing a value whose slot was
 * freed or reused since. Insert fills a slot, Decode is the check that the lookups and Remove
 * share, and Remove advances the slot's generation so that old handles stop matching. The table
 * stores bare pointers and destroys no object.
 */
#include "platform/base/handle_table.h"

#include <iterator>

namespace px {

// Layout of a handle value: bits 0-7 type, bits 8-31 slot index + 1, bits 32-63 generation.
namespace {
constexpr uintptr_t kTypeBits = 8;
constexpr uintptr_t kIndexBits = 24;
// Keeps index + 1 within its 24 bits: the last index is 2^24 - 3, stored as 2^24 - 2.
constexpr uint32_t kMaxSlots = (1u << kIndexBits) - 2;
}  // namespace

uintptr_t HandleTable::Insert(HandleType type, void* object) {
  uint32_t index;
  // The slot freed last is reused first and keeps the generation Remove gave it.
  if (!m_free.empty()) {
    index = m_free.back();
    m_free.pop_back();
  } else {
    // A full table answers 0, which Decode refuses because its slot field is 0.
    if (m_slots.size() >= kMaxSlots) return 0;
    index = static_cast<uint32_t>(m_slots.size());
    m_slots.emplace_back();
  }
  Slot& slot = m_slots[index];
  slot.object = object;
  slot.type = type;
  ++m_nLive;
  ++m_counts.live[static_cast<size_t>(type)];
  // A Brush (3) in slot 0 at generation 1 becomes 3 + 0x100 + 0x100000000 = 0x100000103.
  return static_cast<uintptr_t>(type) | (static_cast<uintptr_t>(index + 1) << kTypeBits) |
         (static_cast<uintptr_t>(slot.generation) << (kTypeBits + kIndexBits));
}

bool HandleTable::Decode(uintptr_t handle, uint32_t* index) const {
  uintptr_t slotPlusOne = (handle >> kTypeBits) & ((uintptr_t(1) << kIndexBits) - 1);
  if (slotPlusOne == 0 || slotPlusOne > m_slots.size()) return false;
  uint32_t i = static_cast<uint32_t>(slotPlusOne - 1);
  const Slot& slot = m_slots[i];
  // A free slot has type None, so without this test a value with type byte 0 and the slot's
  // current generation would pass.
  if (slot.type == HandleType::None) return false;
  if (static_cast<uint8_t>(handle & 0xff) != static_cast<uint8_t>(slot.type)) return false;
  if (static_cast<uint32_t>(handle >> (kTypeBits + kIndexBits)) != slot.generation) return false;
  *index = i;
  return true;
}

void* HandleTable::Lookup(uintptr_t handle, HandleType type) const {
  uint32_t i;
  if (!Decode(handle, &i) || m_slots[i].type != type) return nullptr;
  return m_slots[i].object;
}

HandleType HandleTable::TypeOf(uintptr_t handle) const {
  uint32_t i;
  return Decode(handle, &i) ? m_slots[i].type : HandleType::None;
}

void* HandleTable::LookupAny(uintptr_t handle, HandleType* type) const {
  uint32_t i;
  // On failure *type is left as it was.
  if (!Decode(handle, &i)) return nullptr;
  if (type) *type = m_slots[i].type;
  return m_slots[i].object;
}

bool HandleTable::Remove(uintptr_t handle) {
  uint32_t i;
  if (!Decode(handle, &i)) return false;
  Slot& slot = m_slots[i];
  --m_counts.live[static_cast<size_t>(slot.type)];
  slot.object = nullptr;
  slot.type = HandleType::None;
  // Wraps to 1, so no slot ever has generation 0.
  slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
  m_free.push_back(i);
  --m_nLive;
  return true;
}

const char* HandleTypeName(HandleType type) {
  static const char* const kNames[] = {"None", "Bitmap", "Palette", "Brush", "Pen", "Font", "Region",
                                       "DC", "MemDC", "ImageList", "Icon", "Window", "Menu", "Module",
                                       "Resource", "Hook", "Accel", "Cursor", "GlobalMemory"};
  // The names are indexed by the enum's value; a type added without a name stops the build here,
  // but a wrong order does not.
  static_assert(std::size(kNames) == static_cast<size_t>(HandleType::Count));
  size_t i = static_cast<size_t>(type);
  return i < std::size(kNames) ? kNames[i] : "?";
}

std::string DescribeHandleChanges(const HandleCounts& before, const HandleCounts& after) {
  std::string out;
  for (size_t i = 0; i < before.live.size(); ++i) {
    if (before.live[i] == after.live[i]) continue;
    if (!out.empty()) out += ", ";
    out += HandleTypeName(static_cast<HandleType>(i));
    out += " " + std::to_string(before.live[i]) + " -> " + std::to_string(after.live[i]);
  }
  return out;
}

HandleTable& Handles() {
  static HandleTable* table = new HandleTable;  // never destroyed: outlives static objects
  return *table;
}

}  // namespace px
