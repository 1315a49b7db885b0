/*
 * Holds the single screen surface together with its dirty rectangle, optional write counts per
 * pixel and the palette hook. Callers report changed areas through AddScreenDirty, which updates
 * the counts and widens the dirty rectangle until PxTakeScreenDirtyRect hands it out and resets
 * it. PxInitScreen creates or replaces the surface; if nobody has called it, ScreenSurface makes a
 * default one on first use.
 */
#include "platform/graphics/screen.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/graphics/internal/device_context.h"
#include "platform/graphics/internal/palette_object.h"
#include "platform/graphics/internal/region_object.h"
#include "platform/graphics/internal/screen_state.h"

namespace px {

namespace {

struct ScreenState {
  // Shared, so code still holding the previous surface keeps it alive after MakeScreen installs
  // another.
  std::shared_ptr<Surface> surface;
  bool bDirty = false;
  // Meaningful only while bDirty is set. It is one bounding box and can therefore cover pixels
  // that nobody reported.
  RECT rcDirty{0, 0, 0, 0};
  PxPaletteChangedHook hook = nullptr;
  bool bCountWrites = false;
  // Has width * height entries whenever bCountWrites is set and is empty otherwise.
  std::vector<uint16_t> writeCounts;  // per pixel, row by row, while counting
};

ScreenState& State() {
  static ScreenState s_state;
  return s_state;
}

// The twenty static colors go to both ends of the table: the first ten to entries 0..9 and the
// last ten to 246..255, so kStaticColors[19] lands in entry 255. The entries between stay black.
std::shared_ptr<ColorTable> NewSystemPalette() {
  std::vector<RGBQUAD> entries(256, RGBQUAD{0, 0, 0, 0});
  for (int i = 0; i < 10; ++i) {
    const PALETTEENTRY& low = kStaticColors[i];
    const PALETTEENTRY& high = kStaticColors[10 + i];
    entries[size_t(i)] = RGBQUAD{low.peBlue, low.peGreen, low.peRed, 0};
    entries[size_t(246 + i)] = RGBQUAD{high.peBlue, high.peGreen, high.peRed, 0};
  }
  return std::make_shared<ColorTable>(std::move(entries));
}

bool MakeScreen(int width, int height, int bitsPerPixel) {
  if (bitsPerPixel != 32 && bitsPerPixel != 8) return false;
  auto colors = bitsPerPixel == 8 ? NewSystemPalette() : nullptr;
  auto surface = Surface::Create(width, height, bitsPerPixel, true, 4, std::move(colors));
  // The state is touched only after this test, so a failed call keeps the previous screen.
  if (!surface) return false;
  surface->m_bScreen = true;
  ScreenState& s = State();
  s.surface = std::move(surface);
  // The counts were sized for the old surface, so counting stops until PxCountScreenWrites turns
  // it on again.
  s.bCountWrites = false;
  s.writeCounts.clear();
  s.bDirty = true;
  s.rcDirty = RECT{0, 0, width, height};
  return true;
}

}  // namespace

std::shared_ptr<Surface> ScreenSurface() {
  ScreenState& s = State();
  // If this fails the pointer stays null, which callers must test, and the next call tries again.
  if (!s.surface) MakeScreen(1024, 768, 32);
  return s.surface;
}

namespace {

void CountWrites(ScreenState& s, const RECT& rc) {
  if (!s.bCountWrites || !s.surface) return;
  const int width = s.surface->m_width;
  RECT rcOnScreen;
  const RECT rcScreen{0, 0, width, s.surface->m_height};
  // Clipping keeps the index below inside writeCounts; parts off the screen are not counted.
  if (!IntersectRect(&rcOnScreen, &rc, &rcScreen)) return;
  for (int y = rcOnScreen.top; y < rcOnScreen.bottom; ++y)
    for (int x = rcOnScreen.left; x < rcOnScreen.right; ++x) {
      uint16_t& n = s.writeCounts[size_t(y) * size_t(width) + size_t(x)];
      // Stops at 65535, since wrapping to 0 would make a busy pixel look untouched.
      if (n != UINT16_MAX) ++n;
    }
}

void MarkDirty(ScreenState& s, const RECT& rc) {
  // After a take, rcDirty still holds the old rectangle, so the first report replaces it and does
  // not extend it.
  if (!s.bDirty) {
    s.rcDirty = rc;
    s.bDirty = true;
    return;
  }
  // Reports of (0, 0, 10, 10) and (50, 50, 60, 60) give (0, 0, 60, 60).
  s.rcDirty.left = std::min(s.rcDirty.left, rc.left);
  s.rcDirty.top = std::min(s.rcDirty.top, rc.top);
  s.rcDirty.right = std::max(s.rcDirty.right, rc.right);
  s.rcDirty.bottom = std::max(s.rcDirty.bottom, rc.bottom);
}

}  // namespace

void AddScreenDirty(const RECT& rc) {
  // An empty rectangle changes no pixel, yet its edges would still stretch the bounding box.
  if (rc.right <= rc.left || rc.bottom <= rc.top) return;
  ScreenState& s = State();
  CountWrites(s, rc);
  MarkDirty(s, rc);
}

void NotifyPaletteChanged(HDC hdcRealizing) {
  ScreenState& s = State();
  // New system colors change how pixels look, not the pixels: not a write.
  if (s.surface) MarkDirty(s, RECT{0, 0, s.surface->m_width, s.surface->m_height});
  // Called after the marking, so the hook can already take the dirty rectangle.
  if (s.hook) s.hook(hdcRealizing);
}

}  // namespace px

BOOL PxInitScreen(int width, int height, int bitsPerPixel) {
  return px::MakeScreen(width, height, bitsPerPixel) ? TRUE : FALSE;
}

BOOL PxGetScreenInfo(PxScreenInfo* pInfo) {
  if (!pInfo) return FALSE;
  std::shared_ptr<px::Surface> screen = px::ScreenSurface();
  if (!screen) return FALSE;
  pInfo->width = screen->m_width;
  pInfo->height = screen->m_height;
  pInfo->bitsPerPixel = screen->m_bpp;
  pInfo->stride = screen->m_stride;
  pInfo->bits = screen->m_bits;
  // Points into the screen's color table, so it must not be used once that table is gone; null for
  // a screen without one.
  pInfo->systemPalette = screen->m_colors ? screen->m_colors->Entries().data() : nullptr;
  pInfo->paletteVersion = screen->m_colors ? screen->m_colors->Version() : 0;
  return TRUE;
}

BOOL PxTakeScreenDirtyRect(RECT* prcScreen) {
  px::ScreenState& s = px::State();
  if (!s.bDirty) return FALSE;
  // A null pointer is allowed and just discards the pending rectangle.
  if (prcScreen) *prcScreen = s.rcDirty;
  s.bDirty = false;
  return TRUE;
}

HDC PxCreateScreenDC() {
  if (!px::ScreenSurface()) return nullptr;
  return px::RegisterDC(std::make_unique<px::DeviceContext>(false));
}

BOOL PxSetDCSystemRegion(HDC hdc, int xOriginScreen, int yOriginScreen, HRGN hrgnVisibleScreen) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc || dc->m_bMemory) return FALSE;
  px::RegionObject* region = nullptr;
  if (hrgnVisibleScreen) {
    region = px::LookupRegion(hrgnVisibleScreen);
    // Checked before any field changes, so a bad handle leaves the DC as it was. A null handle is
    // valid and removes the system region.
    if (!region) return FALSE;
  }
  dc->m_origin = POINT{xOriginScreen, yOriginScreen};
  dc->m_bHasSystemRegion = region != nullptr;
  if (region) dc->m_systemRegion = region->m_region;
  else dc->m_systemRegion.Clear();
  // Comes last so that it finds the new origin and region both in place.
  dc->ClipChanged();
  return TRUE;
}

void PxCountScreenWrites(BOOL bOn) {
  px::ScreenState& s = px::State();
  // Fetched before the counting fields are set, because creating the screen here resets them.
  std::shared_ptr<px::Surface> screen = px::ScreenSurface();
  // Turning counting on again zeroes all counts; turning it off empties the vector.
  s.writeCounts.assign(bOn && screen ? size_t(screen->m_width) * size_t(screen->m_height) : 0, 0);
  s.bCountWrites = bOn && screen;
}

int PxScreenWriteCount(int xScreen, int yScreen) {
  const px::ScreenState& s = px::State();
  // Returns -1 when not counting or off the screen, which keeps those cases apart from a pixel
  // with no writes.
  if (!s.bCountWrites || !s.surface || xScreen < 0 || yScreen < 0 || xScreen >= s.surface->m_width ||
      yScreen >= s.surface->m_height)
    return -1;
  return s.writeCounts[size_t(yScreen) * size_t(s.surface->m_width) + size_t(xScreen)];
}

void PxSetPaletteChangedHook(PxPaletteChangedHook hook) { px::State().hook = hook; }
