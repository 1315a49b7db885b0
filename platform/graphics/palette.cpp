// Logical palettes: creation and editing, nearest-color queries, selection and realization.
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/graphics/gdi.h"
#include "platform/graphics/internal/device_context.h"
#include "platform/graphics/internal/palette_object.h"
#include "platform/graphics/internal/screen_state.h"

namespace {

// Upper limit for both CreatePalette and ResizePalette. It also keeps every accepted count within
// the WORD that PaletteObject::GetObjectData reports.
constexpr size_t kMaxPaletteEntries = 1024;

}  // namespace

HPALETTE CreatePalette(const LOGPALETTE* plpal) {
  if (!plpal || plpal->palVersion != 0x300 || plpal->palNumEntries == 0 || plpal->palNumEntries > kMaxPaletteEntries)
    return nullptr;
  // The colors are copied, so the caller's structure need not outlive the call, but it must really
  // hold palNumEntries entries in a row.
  std::vector<PALETTEENTRY> entries(plpal->palPalEntry, plpal->palPalEntry + plpal->palNumEntries);
  auto palette = std::make_unique<px::PaletteObject>(std::move(entries));
  uintptr_t h = px::RegisterGdiObject(px::HandleType::Palette, palette.get());
  if (!h) return nullptr;
  // The unique_ptr owns the object until registration succeeds; a zero handle returns early and
  // frees it. Only here does ownership pass to the handle.
  palette.release();
  return px::ToHandle<HPALETTE>(h);
}

UINT GetPaletteEntries(HPALETTE hpal, UINT iStart, UINT cEntries, LPPALETTEENTRY pPalEntries) {
  px::PaletteObject* palette = px::LookupPalette(hpal);
  if (!palette) return 0;
  size_t size = palette->m_entries.size();
  // A null buffer asks for the total count, and iStart is ignored.
  if (!pPalEntries) return UINT(size);
  if (iStart >= size) return 0;
  // The check above keeps size - iStart from wrapping, and clamping this way avoids an overflowing
  // iStart + cEntries. With 256 entries, iStart 250 and cEntries 10, n is 6.
  UINT n = UINT(std::min<size_t>(cEntries, size - iStart));
  std::copy_n(palette->m_entries.begin() + iStart, n, pPalEntries);
  return n;
}

UINT SetPaletteEntries(HPALETTE hpal, UINT iStart, UINT cEntries, const PALETTEENTRY* pPalEntries) {
  px::PaletteObject* palette = px::LookupPalette(hpal);
  if (!palette || !pPalEntries || palette->m_bStock) return 0;
  size_t size = palette->m_entries.size();
  if (iStart >= size) return 0;
  UINT n = UINT(std::min<size_t>(cEntries, size - iStart));
  std::copy_n(pPalEntries, n, palette->m_entries.begin() + iStart);
  // Has to follow the write: Nearest() may be holding m_channels built from the old colors.
  palette->EntriesChanged();
  palette->m_realizedSystemVersion = 0;
  return n;
}

BOOL ResizePalette(HPALETTE hpal, UINT n) {
  px::PaletteObject* palette = px::LookupPalette(hpal);
  if (!palette || palette->m_bStock || n == 0 || n > kMaxPaletteEntries) return FALSE;
  // Growing appends black entries, shrinking drops the tail, and the entries that remain keep
  // their colors and indices.
  palette->m_entries.resize(n, PALETTEENTRY{0, 0, 0, 0});
  palette->EntriesChanged();
  // SetPaletteEntries leaves the entry count alone and keeps m_systemIndex; a resize changes the
  // count, so the table is emptied as well.
  palette->m_systemIndex.clear();
  palette->m_realizedSystemVersion = 0;
  return TRUE;
}

UINT GetNearestPaletteIndex(HPALETTE h, COLORREF color) {
  px::PaletteObject* palette = px::LookupPalette(h);
  if (!palette || palette->m_entries.empty()) return CLR_INVALID;
  // The top byte, where PALETTEINDEX and PALETTERGB put their marker, is dropped. PALETTEINDEX(5),
  // 0x01000005, is therefore matched as the color 0x000005, red 5, and not as entry 5.
  return palette->Nearest(color & 0xFFFFFF);
}

COLORREF GetNearestColor(HDC hdc, COLORREF color) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc) return CLR_INVALID;
  px::Surface* surface = dc->GetSurface();
  if (!surface) return CLR_INVALID;
  // Converting to the surface's pixel value and back yields the color the surface can actually
  // hold for this request.
  return px::RgbToColorRef(surface->ValueToRgb(dc->ColorToValue(color)));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE hPal, BOOL bForceBkgd) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  px::PaletteObject* palette = px::LookupPalette(hPal);
  if (!dc || !palette) return nullptr;
  // Stored in the DC state because RealizePalette reads it later; any nonzero BOOL counts as true.
  dc->m_state.bForceBackground = bForceBkgd != FALSE;
  return dc->Exchange(dc->m_state.hPalette, hPal, px::HandleType::Palette);
}

UINT RealizePalette(HDC hdc) {
  px::DeviceContext* dc = px::LookupDC(hdc);
  if (!dc) return GDI_ERROR;
  px::PaletteObject* palette = dc->Palette();
  // Memory DCs never reach the screen palette: they report 0 changed entries, while a bad DC
  // handle reports GDI_ERROR.
  if (!palette || dc->m_bMemory) return 0;
  UINT changed = px::RealizeOnScreen(*palette, dc->m_state.bForceBackground);
  if (changed > 0) px::NotifyPaletteChanged(hdc);
  return changed;
}

UINT GetSystemPaletteEntries(HDC hdc, UINT iStart, UINT cEntries, LPPALETTEENTRY pPalEntries) {
  if (!px::LookupDC(hdc)) return 0;
  // Holding the shared_ptr keeps the surface alive while its color table is read below.
  std::shared_ptr<px::Surface> screen = px::ScreenSurface();
  if (!screen || screen->m_bpp != 8 || !screen->m_colors) return 0;
  const std::vector<RGBQUAD>& entries = screen->m_colors->Entries();
  if (!pPalEntries) return UINT(entries.size());
  if (iStart >= entries.size()) return 0;
  UINT n = UINT(std::min<size_t>(cEntries, entries.size() - iStart));
  for (UINT i = 0; i < n; ++i) {
    const RGBQUAD& q = entries[iStart + i];
    // Copied field by field because RGBQUAD stores blue first and PALETTEENTRY red first.
    pPalEntries[i] = PALETTEENTRY{q.rgbRed, q.rgbGreen, q.rgbBlue, 0};
  }
  return n;
}
