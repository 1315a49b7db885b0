// Realizing logical palettes into the 8-bit screen's system palette.
#include <vector>

#include "platform/graphics/internal/palette_object.h"
#include "platform/graphics/internal/screen_state.h"

namespace px {

namespace {

constexpr int kFirstFree = 10;
constexpr int kEndFree = 246;

bool IsStatic(int index) { return index < kFirstFree || index >= kEndFree; }

int ExactMatch(const std::vector<RGBQUAD>& system, const PALETTEENTRY& e) {
  for (int i = 0; i < int(system.size()); ++i) {
    const RGBQUAD& q = system[size_t(i)];
    if (q.rgbRed == e.peRed && q.rgbGreen == e.peGreen && q.rgbBlue == e.peBlue) return i;
  }
  return -1;
}

}  // namespace

UINT RealizeOnScreen(PaletteObject& palette, bool background) {
  std::shared_ptr<Surface> screen = ScreenSurface();
  if (!screen || screen->m_bpp != 8 || !screen->m_colors) return 0;
  ColorTable& table = *screen->m_colors;
  std::vector<RGBQUAD> system = table.Entries();
  size_t n = palette.m_entries.size();
  std::vector<BYTE> mapping(n, 0);
  UINT changed = 0;

  if (background) {
    // Only what the system palette already holds.
    for (size_t i = 0; i < n; ++i) {
      const PALETTEENTRY& e = palette.m_entries[i];
      mapping[i] = (e.peFlags & PC_EXPLICIT) ? BYTE(e.peRed) : table.Nearest(ColorRefToRgb(RGB(e.peRed, e.peGreen, e.peBlue)));
    }
  } else {
    // The foreground palette owns every free entry: first keep exact matches (static colors,
    // or free entries already holding the color), then give the rest the unclaimed entries.
    std::vector<bool> claimed(256, false);
    std::vector<bool> placed(n, false);
    for (size_t i = 0; i < n; ++i) {
      const PALETTEENTRY& e = palette.m_entries[i];
      if (e.peFlags & PC_EXPLICIT) {
        mapping[i] = BYTE(e.peRed);
        placed[i] = true;
        continue;
      }
      if (e.peFlags & (PC_NOCOLLAPSE | PC_RESERVED)) continue;
      int match = ExactMatch(system, e);
      if (match < 0) continue;
      mapping[i] = BYTE(match);
      placed[i] = true;
      if (!IsStatic(match)) claimed[size_t(match)] = true;
    }
    int next = kFirstFree;
    for (size_t i = 0; i < n; ++i) {
      if (placed[i]) continue;
      const PALETTEENTRY& e = palette.m_entries[i];
      if (!(e.peFlags & (PC_NOCOLLAPSE | PC_RESERVED))) {
        // A color given an entry earlier in this realization shares it.
        int shared = -1;
        for (int k = kFirstFree; k <= next && k < kEndFree && shared < 0; ++k) {
          const RGBQUAD& q = system[size_t(k)];
          if (claimed[size_t(k)] && q.rgbRed == e.peRed && q.rgbGreen == e.peGreen && q.rgbBlue == e.peBlue) shared = k;
        }
        if (shared >= 0) {
          mapping[i] = BYTE(shared);
          placed[i] = true;
          continue;
        }
      }
      while (next < kEndFree && claimed[size_t(next)]) ++next;
      if (next >= kEndFree) continue;  // mapped to the nearest color below
      RGBQUAD& q = system[size_t(next)];
      if (q.rgbRed != e.peRed || q.rgbGreen != e.peGreen || q.rgbBlue != e.peBlue) ++changed;
      q = RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0};
      claimed[size_t(next)] = true;
      mapping[i] = BYTE(next);
      placed[i] = true;
    }
    if (changed > 0) table.Set(0, system.size(), system.data());
    // Entries that found no free slot take the nearest color of the final system palette.
    for (size_t i = 0; i < n; ++i) {
      if (!placed[i]) {
        const PALETTEENTRY& e = palette.m_entries[i];
        mapping[i] = table.Nearest(ColorRefToRgb(RGB(e.peRed, e.peGreen, e.peBlue)));
      }
    }
  }
  palette.m_systemIndex = std::move(mapping);
  palette.m_realizedSystemVersion = table.Version();
  return changed;
}

}  // namespace px
