/*
 * Wraps the GDI palette calls around the handle kept in the base class. CreatePalette hands a new
 * handle to Attach; the other members work on m_hObject and return a failure value without calling
 * GDI when there is none.
 */
#include "platform/framework/palette.h"

IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

CPalette* CPalette::FromHandle(HPALETTE hPalette) {
  return dynamic_cast<CPalette*>(CGdiObject::FromHandle(hPalette));
}

BOOL CPalette::CreatePalette(const LOGPALETTE* lpLogPalette) { return Attach(::CreatePalette(lpLogPalette)); }

int CPalette::GetEntryCount() const {
  WORD nEntries = 0;
  // For a palette, GetObject writes only the entry count, as a WORD.
  if (!m_hObject || GetObject(sizeof(WORD), &nEntries) == 0) return 0;
  return nEntries;
}

UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const {
  return m_hObject ? ::GetPaletteEntries(*this, nStartIndex, nNumEntries, lpPaletteColors) : 0;
}

UINT CPalette::SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, const PALETTEENTRY* lpPaletteColors) {
  return m_hObject ? ::SetPaletteEntries(*this, nStartIndex, nNumEntries, lpPaletteColors) : 0;
}

UINT CPalette::GetNearestPaletteIndex(COLORREF crColor) const {
  // Failure is CLR_INVALID and not 0, because 0 is a valid palette index.
  return m_hObject ? ::GetNearestPaletteIndex(*this, crColor) : CLR_INVALID;
}

BOOL CPalette::ResizePalette(UINT nNumEntries) { return m_hObject ? ::ResizePalette(*this, nNumEntries) : FALSE; }
