// CPalette: a logical palette of color entries.
#pragma once

#include "platform/framework/gdi_object.h"

class CPalette : public CGdiObject {
  DECLARE_DYNAMIC(CPalette)
 public:
  CPalette() = default;

  static CPalette* FromHandle(HPALETTE hPalette);  // null when the handle is not a palette's

  BOOL CreatePalette(const LOGPALETTE* lpLogPalette);
  operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }

  int GetEntryCount() const;  // 0 without a palette
  UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const;
  UINT SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, const PALETTEENTRY* lpPaletteColors);
  UINT GetNearestPaletteIndex(COLORREF crColor) const;
  BOOL ResizePalette(UINT nNumEntries);
};
