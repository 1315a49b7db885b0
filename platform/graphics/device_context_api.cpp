// Creating and deleting DCs, selecting objects, saving and restoring state, device caps.
#include <cstdint>

#include "platform/graphics/gdi.h"
#include "platform/graphics/internal/bitmap_object.h"
#include "platform/graphics/internal/device_context.h"
#include "platform/graphics/internal/palette_object.h"
#include "platform/graphics/internal/region_object.h"
#include "platform/graphics/internal/screen_state.h"
#include "platform/graphics/internal/stock_objects.h"

namespace px {

// Takes ownership of the DC, gives it the default objects and returns its handle. hFont isn't set
// here: SelectObject and GetCurrentObject report a null font as the system font. If the stock
// bitmap can't be found, the unique_ptr destroys the DC and the result is null.
HDC RegisterDC(std::unique_ptr<DeviceContext> dc) {
  DcState& state = dc->m_state;
  if (dc->m_bMemory) {
    BitmapObject* bitmap = LookupBitmap(StockBitmap());
    if (!bitmap) return nullptr;
    state.hBitmap = StockBitmap();
    dc->m_surface = bitmap->m_surface;
  }
  state.hBrush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  state.hPen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
  state.hPalette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  // Counts the defaults just stored; the destructor or a later RestoreDC gives these counts back,
  // so the handles must be set before this call.
  dc->Retain(state);
  HandleType type = dc->m_bMemory ? HandleType::MemDC : HandleType::DC;
  // From here the handle table's raw pointer stands for the DC, and DeleteDC is what frees it.
  DeviceContext* raw = dc.release();
  return ToHandle<HDC>(Handles().Insert(type, raw));
}

}  // namespace px

namespace {

HGDIOBJ SelectBitmap(px::DeviceContext* dc, HBITMAP hbm) {
  // Only a memory DC draws to a bitmap; any other DC takes the screen surface whatever its state
  // names.
  if (!dc->m_bMemory) return nullptr;
  px::BitmapObject* bitmap = px::LookupBitmap(hbm);
  if (!bitmap) return nullptr;
  // A bitmap is selected into one memory DC at a time (the stock bitmap into any number).
  if (!bitmap->m_bStock && bitmap->m_pOwnerDC && bitmap->m_pOwnerDC != dc) return nullptr;
  HBITMAP old = dc->Exchange(dc->m_state.hBitmap, hbm, px::HandleType::Bitmap);
  if (!bitmap->m_bStock) bitmap->m_pOwnerDC = dc;
  // The surface isn't part of DcState, so it has to be switched along with the handle. The DC
  // shares it with the bitmap object, which keeps the pixels alive while either holds them.
  dc->m_surface = bitmap->m_surface;
  dc->ClipChanged();
  return old;
}

}  // namespace

HDC CreateCompatibleDC(HDC hdc) {
  // A null hdc is accepted, a non-null one must name a DC. It is only checked: the new DC takes
  // nothing from it and starts on the stock bitmap.
  if (hdc && !px::LookupDC(hdc)) return nullptr;
  return px::RegisterDC(std::make_unique<px::DeviceContext>(true));
}

BOOL DeleteDC(HDC hdc) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc) return FALSE;
  // The handle leaves the table before the object is destroyed, so it can't be looked up to a
  // freed DC. The destructor then gives back the counts of the current and saved states.
  px::Handles().Remove(px::FromHandle(hdc));
  delete dc;
  return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc || !h) return nullptr;
  switch (px::Handles().TypeOf(px::FromHandle(h))) {
    case px::HandleType::Bitmap:
      return SelectBitmap(dc, static_cast<HBITMAP>(h));
    case px::HandleType::Brush:
      return dc->Exchange(dc->m_state.hBrush, static_cast<HBRUSH>(h), px::HandleType::Brush);
    case px::HandleType::Pen:
      return dc->Exchange(dc->m_state.hPen, static_cast<HPEN>(h), px::HandleType::Pen);
    case px::HandleType::Font: {
      HFONT old = dc->Exchange(dc->m_state.hFont, static_cast<HFONT>(h), px::HandleType::Font);
      // Null stands for the system font, so the caller gets a real handle that it can select again
      // later.
      return old ? old : GetStockObject(SYSTEM_FONT);
    }
    case px::HandleType::Region: {
      int kind = SelectClipRgn(hdc, static_cast<HRGN>(h));
      // For a region the result is the kind of the resulting clip cast to a handle type, not an
      // object to select back.
      return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(kind));
    }
    default:
      return nullptr;  // palettes go through SelectPalette
  }
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_BITMAP:
      return dc->m_bMemory ? dc->m_state.hBitmap : nullptr;
    case OBJ_BRUSH:
      return dc->m_state.hBrush;
    case OBJ_PEN:
      return dc->m_state.hPen;
    case OBJ_FONT:
      return dc->m_state.hFont ? dc->m_state.hFont : GetStockObject(SYSTEM_FONT);
    case OBJ_PAL:
      return dc->m_state.hPalette;
    default:
      return nullptr;
  }
}

int SaveDC(HDC hdc) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc) return 0;
  dc->m_saved.push_back(dc->m_state);
  // The saved copy names the same objects as the current state and needs its own counts, since
  // either can be dropped first. The returned number is the level RestoreDC takes, 1 for the first
  // save.
  dc->Retain(dc->m_saved.back());
  return int(dc->m_saved.size());
}

BOOL RestoreDC(HDC hdc, int nSavedDC) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc || nSavedDC == 0) return FALSE;
  int depth = int(dc->m_saved.size());
  // Negative values count back from the newest save: at depth 3, -1 is level 3 and -3 is level 1,
  // while -4 gives 0 and fails.
  int level = nSavedDC < 0 ? depth + 1 + nSavedDC : nSavedDC;
  if (level < 1 || level > depth) return FALSE;
  // The state saved at `level` becomes current (its selections stay counted); the current
  // state and every state saved after it are dropped.
  dc->Release(dc->m_state);
  // Restoring level 2 of 3 releases index 2, makes index 1 current and leaves one saved state.
  for (int i = depth - 1; i >= level; --i) dc->Release(dc->m_saved[size_t(i)]);
  dc->m_state = std::move(dc->m_saved[size_t(level - 1)]);
  // Cuts off the moved-from entry as well. It isn't released, because its counts now belong to
  // m_state.
  dc->m_saved.resize(size_t(level - 1));
  // DcState holds only the bitmap handle, so the surface must be fetched again to match the
  // restored selection.
  if (dc->m_bMemory) {
    if (px::BitmapObject* bitmap = px::LookupBitmap(dc->m_state.hBitmap)) {
      dc->m_surface = bitmap->m_surface;
      if (!bitmap->m_bStock) bitmap->m_pOwnerDC = dc;
    }
  }
  dc->ClipChanged();
  return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
  // The handle only has to name a DC; the answers describe the screen, for memory DCs too.
  if (!px::LookupDC(hdc)) return 0;
  std::shared_ptr<px::Surface> screen = px::ScreenSurface();
  if (!screen) return 0;
  bool palettized = screen->m_bpp == 8;
  switch (index) {
    case HORZRES:
      return screen->m_width;
    case VERTRES:
      return screen->m_height;
    case BITSPIXEL:
      return screen->m_bpp;
    case PLANES:
      return 1;
    case NUMCOLORS:
      // An 8-bit screen reports 20 colors here and 256 under SIZEPALETTE; -1 says that the depth
      // is too great for a count.
      return palettized ? 20 : -1;
    case LOGPIXELSX:
    case LOGPIXELSY:
      return 96;
    case SIZEPALETTE:
      return palettized ? 256 : 0;
    case NUMRESERVED:
      return 20;
    case RASTERCAPS:
      return RC_BITBLT | RC_DI_BITMAP | RC_STRETCHBLT | (palettized ? RC_PALETTE : 0);
    default:
      return 0;
  }
}
