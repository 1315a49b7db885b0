// CDib: drawing to device contexts, capturing from them, and the palette side of the model.
#include <cstdint>
#include <cstring>
#include <vector>

#include "bitmap/dib.h"
#include "bitmap/internal/selected_bitmap_dc.h"
#include "platform/framework/dc.h"
#include "platform/framework/palette.h"

namespace {

// Blits cx x cy pixels of the bitmap at (xSrc, ySrc) to (x, y) of hdc, shown through the
// palette when there is one; the device's previous palette is put back (as background).
void BlitBitmap(HDC hdc, HBITMAP hBitmap, CPalette* pPalette, int x, int y, int cx, int cy, int xSrc, int ySrc) {
  if (!hdc || !hBitmap) return;
  dib::SelectedBitmapDC source(hBitmap, hdc);
  if (!source) return;
  const HPALETTE hPalette = pPalette ? HPALETTE(*pPalette) : nullptr;
  if (hPalette) {
    HPALETTE hOldPalette = SelectPalette(hdc, hPalette, FALSE);
    RealizePalette(hdc);
    BitBlt(hdc, x, y, cx, cy, source.hdc(), xSrc, ySrc, SRCCOPY);
    if (hOldPalette) SelectPalette(hdc, hOldPalette, TRUE);
  } else {
    BitBlt(hdc, x, y, cx, cy, source.hdc(), xSrc, ySrc, SRCCOPY);
  }
}

// Gives the bitmap selected in hdc the palette's first 256 colors (black past its end) as its
// color table; table receives them too.
void TableFromPalette(HDC hdc, CPalette* pPalette, RGBQUAD* table) {
  PALETTEENTRY entries[256] = {};
  const UINT n = pPalette->GetPaletteEntries(0, 256, entries);
  for (UINT i = 0; i < 256; ++i) {
    const PALETTEENTRY e = i < n ? entries[i] : PALETTEENTRY{};
    table[i] = RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0};
  }
  SetDIBColorTable(hdc, 0, 256, table);
}

// DrawTransparent composes in one bitmap kept from call to call: a new one per call costs more
// than the drawing (fresh memory for every pixel). Never destroyed: it lives as long as the
// handle tables it is registered in.
CDib& Composition() {
  static CDib* s_pComposition = new CDib;
  return *s_pComposition;
}

}  // namespace

void CDib::Draw(CDC* pDC, CPoint pt) {
  if (pDC) BlitBitmap(pDC->GetSafeHdc(), *this, m_pPalette, pt.x, pt.y, Width(), Height(), 0, 0);
}

void CDib::DrawPartial(CDC* pDC, CPoint pt, int cx, int cy) {
  if (pDC) BlitBitmap(pDC->GetSafeHdc(), *this, m_pPalette, pt.x, pt.y, cx, cy, 0, 0);
}

void CDib::DrawPartial(CDC* pDC, CPoint pt, CRect& rect) {
  if (pDC) BlitBitmap(pDC->GetSafeHdc(), *this, m_pPalette, pt.x, pt.y, rect.Width(), rect.Height(), rect.left, rect.top);
}

void CDib::DrawTransparent(CDC* pDC, CPoint pt, int nIndex) {
  // Compose over a copy of what the device shows there, then put it back in one opaque blit.
  if (!m_pPalette || !m_pPalette->GetSafeHandle()) return;
  CDib& composed = Composition();
  if (composed.Width() != Width() || composed.Height() != Height() || composed.GetPalette() != m_pPalette) {
    if (!composed.Create(m_pPalette, Width(), Height())) return;
  } else {
    // The same palette may hold other colors by now.
    dib::SelectedBitmapDC dc(composed.m_hObject);
    if (!dc) return;
    TableFromPalette(dc.hdc(), m_pPalette, composed.GetBitmapInfo()->bmiColors);
  }
  // The device shows through the transparent pixels (none for index 0). Capturing under this
  // bitmap converts only those; where that cannot be done, capture everything and copy over.
  const unsigned char transparent = (unsigned char)nIndex;
  if (!CaptureUnder(pDC, &composed, pt, transparent)) {
    if (!Capture(pDC, &composed, m_pPalette, pt.x, pt.y)) return;
    CopyBits(&composed, 0, 0, 0, 0, 0, 0, transparent);
  }
  composed.Draw(pDC, pt);
}

void CDib::DrawTransparent(CDC* pDC, CPoint pt, COLORREF clrTransparent) {
  const UINT index = m_pPalette ? m_pPalette->GetNearestPaletteIndex(clrTransparent) : CLR_INVALID;
  if (index == CLR_INVALID)
    Draw(pDC, pt);
  else
    DrawTransparent(pDC, pt, int(index));
}

BOOL CDib::SaveBackground(CDC* pDC, CDib* pDib, CPalette* pPalette, int x, int y, int cx, int cy) {
  if (!pDib || !pDib->Create(pPalette, cx, cy)) return FALSE;
  return Capture(pDC, pDib, pPalette, x, y);
}

BOOL CDib::Capture(CDC* pDC, CDib* pDib, CPalette* pPalette, int x, int y) {
  const HDC hdcDevice = pDC ? pDC->GetSafeHdc() : nullptr;
  dib::SelectedBitmapDC capture(pDib->m_hObject, hdcDevice);
  if (!capture) return FALSE;
  HPALETTE hOldPalette = SelectPalette(capture.hdc(), *pPalette, FALSE);
  RealizePalette(capture.hdc());
  // The platform converts the device's pixels to the nearest indices of the palette.
  if (hdcDevice) BitBlt(capture.hdc(), 0, 0, pDib->Width(), pDib->Height(), hdcDevice, x, y, SRCCOPY);
  if (hOldPalette) SelectPalette(capture.hdc(), hOldPalette, TRUE);
  return TRUE;
}

BOOL CDib::CaptureUnder(CDC* pDC, CDib* pComposed, CPoint pt, unsigned char nTransparent) {
  const HDC hdcDevice = pDC ? pDC->GetSafeHdc() : nullptr;
  if (!hdcDevice) return FALSE;
  dib::SelectedBitmapDC cover(m_hObject, hdcDevice);
  dib::SelectedBitmapDC capture(pComposed->m_hObject, hdcDevice);
  if (!cover || !capture) return FALSE;
  HPALETTE hOldPalette = SelectPalette(capture.hdc(), *m_pPalette, FALSE);
  RealizePalette(capture.hdc());
  const BOOL done = PxCopyUnderCover(capture.hdc(), 0, 0, Width(), Height(), hdcDevice, pt.x, pt.y, cover.hdc(), 0, 0,
                                     nTransparent == 0 ? 256u : nTransparent);
  if (hOldPalette) SelectPalette(capture.hdc(), hOldPalette, TRUE);
  return done;
}

BOOL CDib::SaveBackground(CDC* pDC, CDib* pDib, CPalette* pPalette, CRect* pRect) {
  if (!pRect) return FALSE;
  return SaveBackground(pDC, pDib, pPalette, pRect->left, pRect->top, pRect->Width(), pRect->Height());
}

CDC* CDib::GetMemDC(CDC* pDC) {
  CDC* pMemDC = new CDC;
  if (!pMemDC->CreateCompatibleDC(pDC)) {
    delete pMemDC;
    return nullptr;
  }
  pMemDC->SaveDC();
  pMemDC->SelectObject(static_cast<CBitmap*>(this));
  if (m_pPalette && m_pPalette->GetSafeHandle()) {
    pMemDC->SelectPalette(m_pPalette, FALSE);
    pMemDC->RealizePalette();
  }
  return pMemDC;
}

void CDib::ReleaseMemDC(CDC* pMemDC) {
  if (!pMemDC) return;
  pMemDC->RestoreDC(-1);
  delete pMemDC;  // deletes the device context
}

void CDib::TextOut(CDC* pDC, CPoint pt, const char* pszText, COLORREF clrText, int bShadow, COLORREF clrShadow) {
  if (!pszText || !*pszText) return;
  CDC* pMemDC = GetMemDC(pDC);
  if (!pMemDC) return;
  const int length = int(std::strlen(pszText));
  pMemDC->SetBkMode(TRANSPARENT);
  if (bShadow) {
    pMemDC->SetTextColor(clrShadow);
    pMemDC->TextOut(pt.x + 1, pt.y + 1, pszText, length);
  }
  pMemDC->SetTextColor(clrText);
  pMemDC->TextOut(pt.x, pt.y, pszText, length);
  ReleaseMemDC(pMemDC);
}

// --- Palettes ------------------------------------------------------------------------------

BOOL CDib::CreatePalette(CPalette& palette, int bSetAsPalette) {
  palette.DeleteObject();
  RGBQUAD table[256] = {};
  UINT n = 0;
  if (m_hObject) {
    dib::SelectedBitmapDC dc(m_hObject);
    if (dc) n = GetDIBColorTable(dc.hdc(), 0, 256, table);
  }
  BOOL result = TRUE;
  if (n > 0) {
    std::vector<unsigned char> block(sizeof(LOGPALETTE) + n * sizeof(PALETTEENTRY));
    LOGPALETTE* logPalette = reinterpret_cast<LOGPALETTE*>(block.data());
    logPalette->palVersion = 0x300;
    logPalette->palNumEntries = WORD(n);
    for (UINT i = 0; i < n; ++i)
      logPalette->palPalEntry[i] = PALETTEENTRY{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
    result = palette.CreatePalette(logPalette);
  }
  if (bSetAsPalette) SetPalette(&palette);
  return result;
}

BOOL CDib::MapColorsToPalette(CPalette* pPalette) {
  const dib::PixelBuffer px = Pixels();
  if (!pPalette || !pPalette->GetSafeHandle() || px.Empty()) return FALSE;
  BITMAPINFO* info = GetBitmapInfo();
  // The new table must reach the bitmap, or remapped pixels would show the old colors.
  dib::SelectedBitmapDC dc(m_hObject);
  if (!dc) return FALSE;
  RGBQUAD* table = info->bmiColors;
  unsigned char map[256];
  for (int i = 0; i < 256; ++i)
    map[i] = (unsigned char)pPalette->GetNearestPaletteIndex(RGB(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue));
  dib::MapIndices(px, map);
  TableFromPalette(dc.hdc(), pPalette, table);
  return TRUE;
}

void CDib::SetPalette(CPalette* pPalette) { m_pPalette = pPalette; }
CPalette* CDib::GetPalette() const { return m_pPalette; }
void CDib::SetGlobalPalette(CPalette* pPalette) { cm_pPalette = pPalette; }
CPalette* CDib::GetGlobalPalette() { return cm_pPalette; }
