/*
 * Works out what drawing through a DC needs: the surface it draws to, the visible part of that
 * surface, and the pixel value a COLORREF becomes there. A memory DC uses its own m_surface, any
 * other DC the current screen surface, fetched anew on each call. The current state and the saved
 * ones hold separate counts on the objects they name, so code that copies a DcState into a DC or
 * drops one must pair Retain with Release. Clip() caches its result in surface coordinates, and
 * code that edits the application clip must call ClipChanged before asking again.
 */
#include "platform/graphics/internal/device_context.h"

#include <algorithm>

#include "platform/graphics/internal/bitmap_object.h"
#include "platform/graphics/internal/brush_object.h"
#include "platform/graphics/internal/palette_object.h"
#include "platform/graphics/internal/pen_object.h"
#include "platform/graphics/internal/screen_state.h"

namespace px {

DeviceContext::~DeviceContext() {
  Release(m_state);
  for (const DcState& saved : m_saved) Release(saved);
}

// Adjusts the select count of one object. A null handle, or one the lookup doesn't find under this
// type, is skipped, and the count stops at zero.
void DeviceContext::Count(const void* handle, HandleType type, int delta) {
  GdiObject* object = handle ? LookupGdi<GdiObject>(handle, type) : nullptr;
  if (!object) return;
  object->m_nSelectCount = std::max(0, object->m_nSelectCount + delta);
  // A bitmap no DC state names any more is free to go into another DC.
  if (type == HandleType::Bitmap && object->m_nSelectCount == 0) {
    // A bitmap named by the current state and one saved state counts 2. Releasing the current
    // state alone leaves 1, so the bitmap stays tied to this DC until the saved state goes too.
    auto* bitmap = static_cast<BitmapObject*>(object);
    if (bitmap->m_pOwnerDC == this) bitmap->m_pOwnerDC = nullptr;
  }
}

void DeviceContext::Retain(const DcState& state) {
  Count(state.hBitmap, HandleType::Bitmap, +1);
  Count(state.hBrush, HandleType::Brush, +1);
  Count(state.hPen, HandleType::Pen, +1);
  Count(state.hFont, HandleType::Font, +1);
  Count(state.hPalette, HandleType::Palette, +1);
}

void DeviceContext::Release(const DcState& state) {
  Count(state.hBitmap, HandleType::Bitmap, -1);
  Count(state.hBrush, HandleType::Brush, -1);
  Count(state.hPen, HandleType::Pen, -1);
  Count(state.hFont, HandleType::Font, -1);
  Count(state.hPalette, HandleType::Palette, -1);
}

Surface* DeviceContext::GetSurface() const { return m_bMemory ? m_surface.get() : ScreenSurface().get(); }

// Gives the caller a share in the surface, so it survives another bitmap being selected meanwhile;
// the raw pointer from GetSurface gives no such hold.
std::shared_ptr<Surface> DeviceContext::SharedSurface() const { return m_bMemory ? m_surface : ScreenSurface(); }

RECT DeviceContext::ToSurface(const RECT& rc) const {
  POINT a = ToSurfacePoint(rc.left, rc.top);
  POINT b = ToSurfacePoint(rc.right, rc.bottom);
  // Sorting the corners keeps left <= right and top <= bottom: corners mapped to (30,5) and
  // (10,20) give {10,5,30,20}.
  return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

const Region& DeviceContext::Clip() const {
  const Surface* surface = GetSurface();
  int width = surface ? surface->m_width : 0, height = surface ? surface->m_height : 0;
  // Comparing the surface and its size as well as the flag rebuilds the clip when the screen
  // surface is replaced or resized without a ClipChanged on this DC.
  if (m_bClipValid && m_clipSurface == surface && m_clipWidth == width && m_clipHeight == height) return m_clipCache;
  m_clipCache = Region(RECT{0, 0, width, height});
  if (m_bHasSystemRegion) m_clipCache.Intersect(m_systemRegion);
  if (m_state.bHasClip) {
    // The application clip is stored relative to the DC's origin, so a copy is shifted: with
    // origin (100,50), {0,0,20,10} becomes {100,50,120,60}. The system region is intersected
    // unshifted.
    Region app = m_state.clip;
    app.Offset(m_origin.x, m_origin.y);
    m_clipCache.Intersect(app);
  }
  m_bClipValid = true;
  m_clipSurface = surface;
  m_clipWidth = width;
  m_clipHeight = height;
  return m_clipCache;
}

BrushObject* DeviceContext::Brush() const { return m_state.hBrush ? LookupBrush(m_state.hBrush) : nullptr; }
PenObject* DeviceContext::Pen() const { return m_state.hPen ? LookupPen(m_state.hPen) : nullptr; }
PaletteObject* DeviceContext::Palette() const { return m_state.hPalette ? LookupPalette(m_state.hPalette) : nullptr; }

uint32_t DeviceContext::ResolveRgb(COLORREF color) const {
  // The top byte picks the form: 1 carries a palette index in the low 16 bits, 2 an RGB to match
  // to the nearest palette entry, and other values count as plain RGB. 0x01000005 is entry 5, or
  // entry 0 if the palette has no more than five.
  BYTE kind = BYTE(color >> 24);
  if (kind == 1 || kind == 2) {
    if (PaletteObject* palette = Palette(); palette && !palette->m_entries.empty()) {
      UINT index = kind == 1 ? UINT(color & 0xFFFF) : palette->Nearest(color & 0xFFFFFF);
      if (index >= palette->m_entries.size()) index = 0;
      return ColorRefToRgb(palette->Color(index));
    }
    if (kind == 1) return 0;  // an index without a palette: the first entry, black
  }
  return ColorRefToRgb(color & 0xFFFFFF);
}

uint32_t DeviceContext::ColorToValue(COLORREF color) const {
  Surface* surface = GetSurface();
  if (!surface) return 0;
  BYTE kind = BYTE(color >> 24);
  // On the palettized screen a palette color draws with the system entry it was realized to.
  if (kind == 1 || kind == 2) {
    PaletteObject* palette = Palette();
    // The size check leaves out a palette whose system indices don't cover its entries; such a
    // color, like an index past the end, goes through RGB below.
    if (surface->m_bScreen && surface->m_bpp == 8 && palette && !palette->m_entries.empty() &&
        palette->m_systemIndex.size() == palette->m_entries.size()) {
      UINT index = kind == 1 ? UINT(color & 0xFFFF) : palette->Nearest(color & 0xFFFFFF);
      if (index < palette->m_systemIndex.size()) return palette->m_systemIndex[index];
    }
  }
  return surface->RgbToValue(ResolveRgb(color));
}

DeviceContext* LookupDC(HDC hdc) {
  uintptr_t h = FromHandle(hdc);
  // A DC is registered under one of two types and a lookup asks for one, so both are tried.
  if (void* p = Handles().Lookup(h, HandleType::MemDC)) return static_cast<DeviceContext*>(p);
  return static_cast<DeviceContext*>(Handles().Lookup(h, HandleType::DC));
}

void NoteDrawn(const Surface& surface, const RECT& rc) {
  if (surface.m_bScreen) AddScreenDirty(rc);
}

}  // namespace px
