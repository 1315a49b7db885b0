// Making bitmaps (DIB sections, device bitmaps, monochrome bitmaps) and the color table of
// the DIB selected into a memory DC.
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/graphics/gdi.h"
#include "platform/graphics/internal/bitmap_object.h"
#include "platform/graphics/internal/device_context.h"
#include "platform/graphics/internal/dib_format.h"
#include "platform/graphics/internal/screen_state.h"

namespace {

// The object gets its header and masks before registration, and *ppvBits is written only once a
// handle exists, so a failed call hands out no pixel pointer.
HBITMAP MakeDib(const px::DibFormat& f, void** ppvBits) {
  auto surface = px::Surface::Create(f.width, f.height, f.bitsPerPixel, f.topDown, 4, f.colors, f.channels);
  if (!surface) return nullptr;
  // The surface pointer is copied here, not moved, because m_bits is still read from it after the
  // object has been moved away.
  auto bitmap = std::make_unique<px::BitmapObject>(surface, true);
  bitmap->m_dibHeader = f.header;
  std::memcpy(bitmap->m_bitfields, f.masks, sizeof f.masks);
  HBITMAP h = px::RegisterBitmap(std::move(bitmap));
  if (h && ppvBits) *ppvBits = surface->m_bits;
  return h;
}

HBITMAP MakeDeviceBitmap(int cx, int cy, int bpp, std::shared_ptr<px::ColorTable> colors) {
  auto surface = px::Surface::Create(cx, cy, bpp, true, 4, std::move(colors));
  if (!surface) return nullptr;
  return px::RegisterBitmap(std::make_unique<px::BitmapObject>(std::move(surface), false));
}

// Succeeds only for a memory DC whose selected bitmap is a DIB section with a color table. Callers
// must test the returned DC and not *bitmap, which can be set even when the result is null, for
// example for a device bitmap.
px::DeviceContext* MemoryDCWithDib(HDC hdc, px::BitmapObject** bitmap) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc || !dc->m_bMemory) return nullptr;
  *bitmap = px::LookupBitmap(dc->m_state.hBitmap);
  if (!*bitmap || !(*bitmap)->m_bDib || !(*bitmap)->m_surface->m_colors) return nullptr;
  return dc;
}

}  // namespace

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE hSection,
                         DWORD offset) {
  // Cleared before the first check, so that every failure below leaves the caller with a null
  // pointer.
  if (ppvBits) *ppvBits = nullptr;
  // Only process memory backs DIB sections here; file-mapping sections are not supported.
  if (hSection || offset) return nullptr;
  px::DeviceContext* dc = hdc ? px::LookupDC(hdc) : nullptr;
  // With DIB_PAL_COLORS the table holds indices into the DC's palette, so a DC is required. Other
  // usages work with a null hdc.
  if (usage == DIB_PAL_COLORS && !dc) return nullptr;
  px::DibFormat format;
  if (!px::ReadDibFormat(pbmi, usage, dc, &format)) return nullptr;
  return MakeDib(format, ppvBits);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc || cx < 0 || cy < 0) return nullptr;
  if (cx == 0 || cy == 0) return CreateBitmap(1, 1, 1, 1, nullptr);
  if (dc->m_bMemory) {
    px::BitmapObject* selected = px::LookupBitmap(dc->m_state.hBitmap);
    const px::Surface* s = selected ? selected->m_surface.get() : nullptr;
    // Tested ahead of the DIB case, so a monochrome selection gives a 1-bit device bitmap even
    // when it is a DIB section.
    if (s && s->Monochrome()) return MakeDeviceBitmap(cx, cy, 1, nullptr);
    if (s && selected->m_bDib) {
      // A DC holding a DIB section makes DIB sections of the same format.
      px::DibFormat f;
      f.width = cx;
      f.height = cy;
      f.bitsPerPixel = s->m_bpp;
      f.stride = px::Surface::StrideFor(cx, s->m_bpp, 4);
      // The new bitmap gets its own table with the same entries. Sharing the object would let
      // SetDIBColorTable on one bitmap recolor the other.
      if (s->m_colors) f.colors = std::make_shared<px::ColorTable>(s->m_colors->Entries());
      f.header = selected->m_dibHeader;
      f.header.biWidth = cx;
      f.header.biHeight = cy;
      // The product is formed in 64 bits. At 24 bits, a width of 101 takes 303 bytes, rounded up
      // to a stride of 304, so 50 rows give 15200.
      f.header.biSizeImage = DWORD(int64_t(f.stride) * cy);
      f.compression = f.header.biCompression;
      std::memcpy(f.masks, selected->m_bitfields, sizeof f.masks);
      f.channels = s->m_masks;
      return MakeDib(f, nullptr);
    }
  }
  std::shared_ptr<px::Surface> screen = px::ScreenSurface();
  if (!screen) return nullptr;
  return MakeDeviceBitmap(cx, cy, screen->m_bpp, screen->m_colors);
}

HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits) {
  if (nWidth < 0 || nHeight < 0 || nPlanes != 1) return nullptr;
  // An empty size becomes a 1x1 monochrome bitmap before the depth is checked, so it succeeds
  // whatever nBitCount was, and the caller's bits are ignored.
  if (nWidth == 0 || nHeight == 0) {
    nWidth = nHeight = 1;
    nBitCount = 1;
    lpBits = nullptr;
  }
  if (nBitCount != 1 && nBitCount != 24 && nBitCount != 32) return nullptr;
  HBITMAP h = MakeDeviceBitmap(nWidth, nHeight, int(nBitCount), nullptr);
  if (h && lpBits) {
    // Caller rows are WORD-aligned and top-down.
    px::Surface& s = *px::LookupBitmap(h)->m_surface;
    // Source stride and copied bytes differ: 3 pixels at 24 bits fill 9 bytes, the caller's rows
    // lie 10 apart and the surface's 12. Copying just 9 avoids reading padding after the caller's
    // last row.
    size_t srcStride = size_t(px::Surface::StrideFor(nWidth, int(nBitCount), 2));
    size_t rowBytes = size_t(px::Surface::StrideFor(nWidth, int(nBitCount), 1));
    const BYTE* src = static_cast<const BYTE*>(lpBits);
    for (int y = 0; y < nHeight; ++y) std::memcpy(s.Row(y), src + size_t(y) * srcStride, rowBytes);
  }
  return h;
}

UINT GetDIBColorTable(HDC hdc, UINT iStart, UINT cEntries, RGBQUAD* prgbq) {
  px::BitmapObject* bitmap = nullptr;
  if (!MemoryDCWithDib(hdc, &bitmap) || !prgbq) return 0;
  const std::vector<RGBQUAD>& entries = bitmap->m_surface->m_colors->Entries();
  if (iStart >= entries.size()) return 0;
  // The check above keeps this subtraction from wrapping. With 256 entries, iStart 250 and
  // cEntries 16, 6 entries are copied.
  UINT n = UINT(std::min<size_t>(cEntries, entries.size() - iStart));
  std::copy_n(entries.begin() + iStart, n, prgbq);
  return n;
}

UINT SetDIBColorTable(HDC hdc, UINT iStart, UINT cEntries, const RGBQUAD* prgbq) {
  px::BitmapObject* bitmap = nullptr;
  if (!MemoryDCWithDib(hdc, &bitmap) || !prgbq) return 0;
  // Set cuts the range to the table's size and returns the number stored. It gives the table a new
  // version if an entry changed, which makes NearestMap rebuild.
  return UINT(bitmap->m_surface->m_colors->Set(iStart, cEntries, prgbq));
}
