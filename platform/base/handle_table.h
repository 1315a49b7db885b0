// Table of live platform objects behind opaque handles. A handle packs a slot index, the
// slot's generation and a type tag, so a stale, forged or wrong-kind handle looks up to null
// instead of a dangling object.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace px {

enum class HandleType : uint8_t {
  None = 0,
  Bitmap,
  Palette,
  Brush,
  Pen,
  Font,
  Region,
  DC,
  MemDC,
  ImageList,
  Icon,
  Window,
  Menu,
  Module,
  Resource,
  Hook,
  Accel,
  Cursor,
  GlobalMemory,
  Count
};

// Live objects per handle type: a debug snapshot that tests compare before and after an
// operation to prove it released what it made.
struct HandleCounts {
  std::array<size_t, static_cast<size_t>(HandleType::Count)> live{};

  size_t operator[](HandleType type) const { return live[static_cast<size_t>(type)]; }
  bool operator==(const HandleCounts&) const = default;
};
// The type's name as tests print it ("Bitmap", "DC", ...).
const char* HandleTypeName(HandleType type);
// The types whose counts differ, as "Bitmap 3 -> 4, DC 1 -> 0"; empty when equal.
std::string DescribeHandleChanges(const HandleCounts& before, const HandleCounts& after);

class HandleTable {
 public:
  // Registers an object; returns its handle value (never 0).
  uintptr_t Insert(HandleType type, void* object);
  // The object behind a handle of the given type, or null when stale, freed or of another type.
  void* Lookup(uintptr_t handle, HandleType type) const;
  // The type of a live handle, or HandleType::None.
  HandleType TypeOf(uintptr_t handle) const;
  // Any live object regardless of type (for DeleteObject and GetObject), or null.
  void* LookupAny(uintptr_t handle, HandleType* type) const;
  // Frees the slot; later lookups of the handle fail. Returns false for a handle not live.
  bool Remove(uintptr_t handle);
  size_t LiveCount() const { return m_nLive; }
  // Live objects of each type.
  const HandleCounts& CountsByType() const { return m_counts; }

 private:
  struct Slot {
    void* object = nullptr;
    uint32_t generation = 1;
    HandleType type = HandleType::None;
  };
  bool Decode(uintptr_t handle, uint32_t* index) const;

  std::vector<Slot> m_slots;
  std::vector<uint32_t> m_free;
  size_t m_nLive = 0;
  HandleCounts m_counts;
};

// The process's one table, shared by graphics, windows and resources.
HandleTable& Handles();

template <typename H>
inline H ToHandle(uintptr_t value) {
  return reinterpret_cast<H>(value);
}
template <typename H>
inline uintptr_t FromHandle(H handle) {
  return reinterpret_cast<uintptr_t>(handle);
}

}  // namespace px
