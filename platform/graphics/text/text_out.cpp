// Text output and measurement on a DC: TextOut, ExtTextOut, GetTextExtentPoint32,
// GetTextExtentExPoint, GetTextMetrics, GetTextFace.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/base/coord_limits.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/text/font_object.h"
#include "platform/graphics/text/text_painter.h"
#include "platform/graphics/text/text_run.h"

namespace {

// Sets the last error only when the DC yields no font; a font that could not be opened gives null
// without one.
px::FontObject* UsableFont(HDC hdc) {
  px::FontObject* font = px::FontOfDC(hdc);
  if (font == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return font->IsUsable() ? font : nullptr;
}

// Callers may pass a rectangle with its edges swapped, which would otherwise count as empty when
// intersected.
RECT Normalized(const RECT& rc) {
  return RECT{std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
              std::max(rc.top, rc.bottom)};
}

}  // namespace

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString, UINT c, const INT* lpDx) {
  px::FontObject* font = px::FontOfDC(hdc);
  if (font == nullptr || (c > 0 && lpString == nullptr) || c > static_cast<UINT>(INT32_MAX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  RECT rc{};
  if (lprect != nullptr) rc = Normalized(*lprect);
  bool bClipped = lprect != nullptr && (options & ETO_CLIPPED) != 0;
  // Filled before the checks below, so a call with no characters, or with a font that cannot draw,
  // still paints the rectangle.
  if (lprect != nullptr && (options & ETO_OPAQUE) != 0) px::FillSolidRect(hdc, rc, GetBkColor(hdc));
  if (c == 0) return TRUE;
  if (!font->IsUsable()) return FALSE;

  px::TextRun run(font, lpString, static_cast<int>(c), lpDx);
  const TEXTMETRIC& tm = font->Metrics();
  UINT align = GetTextAlign(hdc);
  // Exact positions; what becomes a coordinate is clamped into the range.
  int64_t left = x;
  // TA_CENTER contains the TA_RIGHT bit, so the masked value is compared as a whole. For x 100 and
  // a run 40 wide, centred text starts at 80 and right-aligned text at 60.
  if ((align & TA_CENTER) == TA_CENTER) {
    left = x - run.Width() / 2;
  } else if ((align & TA_CENTER) == TA_RIGHT) {
    left = x - run.Width();
  }
  int64_t top = y;
  // TA_BASELINE likewise contains the TA_BOTTOM bit. For y 50, ascent 18 and height 24, the top is
  // 32 for baseline and 26 for bottom alignment.
  if ((align & TA_BASELINE) == TA_BASELINE) {
    top = int64_t(y) - tm.tmAscent;
  } else if ((align & TA_BASELINE) == TA_BOTTOM) {
    top = int64_t(y) - tm.tmHeight;
  }

  if (GetBkMode(hdc) == OPAQUE) {
    RECT cell = px::ClampedRect(left, top, left + run.Width(), top + tm.tmHeight);
    // IntersectRect also shrinks the cell to the clip rectangle, so the background stays inside
    // it; when they do not meet, nothing is filled.
    if (!bClipped || IntersectRect(&cell, &cell, &rc)) px::FillSolidRect(hdc, cell, GetBkColor(hdc));
  }
  return px::PaintTextRun(hdc, run, left, top, bClipped ? &rc : nullptr);
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR lpString, int c) {
  // A negative count must be caught before it is converted to an unsigned one.
  if (c < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return ExtTextOut(hdc, x, y, 0, nullptr, lpString, static_cast<UINT>(c), nullptr);
}

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl) {
  px::FontObject* font = UsableFont(hdc);
  if (font == nullptr || psizl == nullptr || c < 0 || (c > 0 && lpString == nullptr)) return FALSE;
  px::TextRun run(font, lpString, c);
  psizl->cx = PxClampCoord(run.Width());
  psizl->cy = font->Metrics().tmHeight;
  return TRUE;
}

// Fills the extents for the whole string, including characters beyond the fit. The fit is counted
// in bytes of the string, not in characters.
BOOL GetTextExtentExPoint(HDC hdc, LPCSTR lpszString, int cchString, int nMaxExtent, LPINT lpnFit, LPINT lpnDx,
                          LPSIZE lpSize) {
  px::FontObject* font = UsableFont(hdc);
  if (font == nullptr || lpSize == nullptr || cchString < 0 || (cchString > 0 && lpszString == nullptr)) return FALSE;
  px::TextRun run(font, lpszString, cchString);
  int nFit = 0;
  bool bFitting = true;
  for (const px::RunChar& ch : run.Chars()) {
    int64_t extent = ch.x + ch.advance;
    if (lpnDx != nullptr) {
      // Each byte of a multi-byte character receives the extent of the whole character, so two
      // bytes at offset 3 set entries 3 and 4 alike.
      for (int i = 0; i < ch.length; ++i) lpnDx[ch.offset + i] = PxClampCoord(extent);
    }
    // Once one character is too far right, no later one can count again. Advances of 5, 5 and 5
    // with a limit of 12 give extents 5, 10 and 15, so two fit.
    bFitting = bFitting && extent <= nMaxExtent;
    if (bFitting) nFit = ch.offset + ch.length;
  }
  if (lpnFit != nullptr) *lpnFit = nFit;
  lpSize->cx = PxClampCoord(run.Width());
  lpSize->cy = font->Metrics().tmHeight;
  return TRUE;
}

// Fails for a font that could not be opened instead of handing out its zeroed metrics.
BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm) {
  px::FontObject* font = UsableFont(hdc);
  if (font == nullptr || lptm == nullptr) return FALSE;
  *lptm = font->Metrics();
  return TRUE;
}

int GetTextFace(HDC hdc, int c, LPSTR lpName) {
  // Does not require a usable font; one that could not be opened reports an empty name.
  px::FontObject* font = px::FontOfDC(hdc);
  if (font == nullptr) return 0;
  const std::string& name = font->FaceName();
  // A null buffer asks for the size needed, terminator included.
  if (lpName == nullptr) return static_cast<int>(name.size()) + 1;
  if (c <= 0) return 0;
  // Leaves room for the terminator: "DejaVu Sans" with c 8 copies 7 characters and returns 8.
  size_t n = std::min(name.size(), static_cast<size_t>(c - 1));
  std::memcpy(lpName, name.data(), n);
  lpName[n] = 0;
  return static_cast<int>(n) + 1;
}
