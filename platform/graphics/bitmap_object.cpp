/*
 * Describes a bitmap to callers in the layout GetObject uses, and turns a finished BitmapObject
 * into a handle.
 */
#include "platform/graphics/internal/bitmap_object.h"

#include <cstring>

namespace px {

// A null pv asks for the size needed. A DIB section queried with room for BITMAP but not for
// DIBSECTION gets just the BITMAP part, and anything smaller yields 0.
int BitmapObject::GetObjectData(int cb, void* pv) const {
  const Surface& s = *m_surface;
  int needed = m_bDib ? int(sizeof(DIBSECTION)) : int(sizeof(BITMAP));
  if (!pv) return needed;
  if (cb < int(sizeof(BITMAP))) return 0;
  BITMAP bm{};
  bm.bmType = 0;
  bm.bmWidth = s.m_width;
  bm.bmHeight = s.m_height;
  // Device bitmaps report WORD-aligned rows; DIB sections their real DWORD-aligned stride.
  bm.bmWidthBytes = m_bDib ? s.m_stride : Surface::StrideFor(s.m_width, s.m_bpp, 2);
  bm.bmPlanes = 1;
  bm.bmBitsPixel = WORD(s.m_bpp);
  bm.bmBits = m_bDib ? s.m_bits : nullptr;
  if (m_bDib && cb >= int(sizeof(DIBSECTION))) {
    DIBSECTION ds{};
    ds.dsBm = bm;
    ds.dsBmih = m_dibHeader;
    std::memcpy(ds.dsBitfields, m_bitfields, sizeof ds.dsBitfields);
    ds.dshSection = nullptr;
    ds.dsOffset = 0;
    std::memcpy(pv, &ds, sizeof ds);
    return int(sizeof(DIBSECTION));
  }
  std::memcpy(pv, &bm, sizeof bm);
  return int(sizeof(BITMAP));
}

HBITMAP RegisterBitmap(std::unique_ptr<BitmapObject> bitmap) {
  if (!bitmap || !bitmap->m_surface) return nullptr;
  uintptr_t h = RegisterGdiObject(HandleType::Bitmap, bitmap.get());
  if (!h) return nullptr;
  // Ownership is given up only after a handle exists; on the failure return above, the unique_ptr
  // still frees the object.
  bitmap.release();
  return ToHandle<HBITMAP>(h);
}

}  // namespace px
