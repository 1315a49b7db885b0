// A logical palette and, once realized on the 8-bit screen, where its entries landed in the
// system palette.
#pragma once

#include <vector>

#include "platform/graphics/internal/gdi_object.h"

namespace px {

class PaletteObject : public GdiObject {
 public:
  explicit PaletteObject(std::vector<PALETTEENTRY> entries) : m_entries(std::move(entries)) {}
  int GetObjectData(int cb, void* pv) const override;  // the entry count as a WORD
  // Nearest entry (Euclidean RGB, first index wins ties); 0 for an empty palette.
  UINT Nearest(COLORREF color) const;
  COLORREF Color(UINT index) const;
  // To be called after m_entries changed.
  void EntriesChanged() { m_channels.clear(); }

  std::vector<PALETTEENTRY> m_entries;
  std::vector<BYTE> m_systemIndex;  // system palette index of each entry after RealizePalette
  unsigned m_realizedSystemVersion = 0;  // system palette version that mapping was made for

 private:
  // Red, green and blue of the entries as three rows of ints, each padded to a multiple of 16
  // with a color far outside the cube; made on the first search after a change.
  mutable std::vector<int> m_channels;
  size_t PaddedCount() const { return (m_entries.size() + 15) / 16 * 16; }
};

inline PaletteObject* LookupPalette(HPALETTE h) { return LookupGdi<PaletteObject>(h, HandleType::Palette); }

// The 20 static colors: the first 10 and last 10 entries of a 256-color system palette.
extern const PALETTEENTRY kStaticColors[20];

}  // namespace px
