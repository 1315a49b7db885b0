// A bitmap: a surface behind an HBITMAP, either a DIB section (addressable bits, a DIB header
// to report) or a device bitmap (screen format or monochrome, bits not addressable).
#pragma once

#include <memory>

#include "platform/graphics/internal/gdi_object.h"
#include "platform/graphics/internal/surface.h"

namespace px {

class DeviceContext;

class BitmapObject : public GdiObject {
 public:
  BitmapObject(std::shared_ptr<Surface> surface, bool dib) : m_surface(std::move(surface)), m_bDib(dib) {}
  int GetObjectData(int cb, void* pv) const override;

  std::shared_ptr<Surface> m_surface;
  bool m_bDib;
  BITMAPINFOHEADER m_dibHeader{};    // DIB sections: the header as created
  DWORD m_bitfields[3] = {0, 0, 0};  // BI_BITFIELDS masks
  const DeviceContext* m_pOwnerDC = nullptr;  // the memory DC it is selected into (one at a time)
};

inline BitmapObject* LookupBitmap(HBITMAP h) { return LookupGdi<BitmapObject>(h, HandleType::Bitmap); }

// Registers a bitmap object and returns its handle (null when surface is null).
HBITMAP RegisterBitmap(std::unique_ptr<BitmapObject> bitmap);

}  // namespace px
