// A device context: the drawing state (selected objects, colors, modes, origins, clip) over a
// surface — a memory DC's selected bitmap or the screen. Every primitive maps logical to
// device coordinates, intersects with Clip() and returns early when nothing is visible.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/coord_limits.h"
#include "platform/base/handle_table.h"
#include "platform/graphics/region/region.h"
#include "platform/graphics/internal/surface.h"

namespace px {

class BrushObject;
class PenObject;
class PaletteObject;

// Device and surface coordinates are kept within the accepted range so that no arithmetic on
// them (sizes, line slopes, stretch factors) can overflow; nothing that far out is visible.
// a + b, clamped into the range.
inline int AddCoord(int a, int64_t b) { return PxClampCoord(int64_t(a) + b); }

// The part of a DC that SaveDC keeps and RestoreDC brings back.
struct DcState {
  HBITMAP hBitmap = nullptr;
  HBRUSH hBrush = nullptr;
  HPEN hPen = nullptr;
  HFONT hFont = nullptr;
  HPALETTE hPalette = nullptr;
  bool bForceBackground = false;
  COLORREF textColor = 0x000000;
  COLORREF bkColor = 0xFFFFFF;
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int stretchMode = BLACKONWHITE;
  UINT textAlign = TA_LEFT | TA_TOP;
  POINT viewportOrg{0, 0};
  POINT windowOrg{0, 0};
  POINT brushOrg{0, 0};
  POINT penPos{0, 0};
  bool bHasClip = false;
  Region clip;  // application clip, device coordinates
};

class DeviceContext {
 public:
  explicit DeviceContext(bool memory) : m_bMemory(memory) {}
  ~DeviceContext();

  // The surface drawn on: a screen DC always follows the current screen.
  Surface* GetSurface() const;
  std::shared_ptr<Surface> SharedSurface() const;

  POINT ToDevice(int x, int y) const {
    return POINT{PxClampCoord(int64_t(x) - m_state.windowOrg.x + m_state.viewportOrg.x),
                 PxClampCoord(int64_t(y) - m_state.windowOrg.y + m_state.viewportOrg.y)};
  }
  // Logical rectangle to surface coordinates (normalized so left <= right).
  RECT ToSurface(const RECT& rcLogical) const;
  POINT ToSurfacePoint(int x, int y) const {
    POINT pt = ToDevice(x, y);
    return POINT{PxClampCoord(int64_t(pt.x) + m_origin.x), PxClampCoord(int64_t(pt.y) + m_origin.y)};
  }
  // Surface ∩ system region ∩ application clip, in surface coordinates (cached).
  const Region& Clip() const;
  void ClipChanged() { m_bClipValid = false; }

  // Resolves a COLORREF (plain, PALETTEINDEX or PALETTERGB) to 0x00RRGGBB through the
  // selected palette.
  uint32_t ResolveRgb(COLORREF color) const;
  // The pixel value of a color on this DC's surface.
  uint32_t ColorToValue(COLORREF color) const;

  BrushObject* Brush() const;
  PenObject* Pen() const;
  PaletteObject* Palette() const;

  // Selection bookkeeping: objects named by the current or a saved state count as selected.
  void Retain(const DcState& state);
  void Release(const DcState& state);
  // Puts a new object of one kind into the current state (slot is one of m_state's handles)
  // and returns the old one, keeping the counts right.
  template <typename H>
  H Exchange(H& slot, H handle, HandleType type) {
    H old = slot;
    Count(handle, type, +1);  // first, so reselecting the same object never drops it to zero
    slot = handle;
    Count(old, type, -1);
    return old;
  }

  bool m_bMemory;
  std::shared_ptr<Surface> m_surface;  // memory DCs: the selected bitmap's surface
  POINT m_origin{0, 0};                // surface position of device (0, 0)
  bool m_bHasSystemRegion = false;
  Region m_systemRegion;          // surface coordinates
  DcState m_state;
  std::vector<DcState> m_saved;

 private:
  void Count(const void* handle, HandleType type, int delta);

  mutable Region m_clipCache;
  mutable bool m_bClipValid = false;
  mutable const Surface* m_clipSurface = nullptr;
  mutable int m_clipWidth = 0, m_clipHeight = 0;
};

DeviceContext* LookupDC(HDC hdc);
HDC RegisterDC(std::unique_ptr<DeviceContext> dc);

// Marks a drawn surface rectangle (surface coordinates); screen drawing feeds the dirty rect.
void NoteDrawn(const Surface& surface, const RECT& rcSurface);

}  // namespace px
