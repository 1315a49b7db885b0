// Base of every GDI object kept in the handle table (bitmaps, palettes, brushes, pens, fonts,
// regions). DeleteObject and GetObject work through it whatever module made the object.
#pragma once

#include "platform/base/handle_table.h"
#include "platform/graphics/gdi_types.h"

namespace px {

class GdiObject {
 public:
  virtual ~GdiObject() = default;
  // GetObject: fills up to cb bytes of the kind's record (or returns the size needed when
  // the buffer is null); 0 on failure.
  virtual int GetObjectData(int cb, void* pv) const = 0;

  int m_nSelectCount = 0;  // DCs it is selected into; DeleteObject fails while > 0
  bool m_bStock = false;   // stock objects ignore DeleteObject
};

// Registers a new object under a fresh handle of the given type (the table owns nothing:
// DeleteObject deletes the object through its virtual destructor).
uintptr_t RegisterGdiObject(HandleType type, GdiObject* object);

template <typename T>
T* LookupGdi(const void* handle, HandleType type) {
  return static_cast<T*>(static_cast<GdiObject*>(Handles().Lookup(reinterpret_cast<uintptr_t>(handle), type)));
}

}  // namespace px
