#include "platform/graphics/internal/palette_object.h"

#include <cstring>

namespace px {

const PALETTEENTRY kStaticColors[20] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
};

int PaletteObject::GetObjectData(int cb, void* pv) const {
  if (!pv) return int(sizeof(WORD));
  if (cb < int(sizeof(WORD))) return 0;
  WORD count = WORD(m_entries.size());
  std::memcpy(pv, &count, sizeof count);
  return int(sizeof(WORD));
}

UINT PaletteObject::Nearest(COLORREF color) const {
  int r = int(GetRValue(color)), g = int(GetGValue(color)), b = int(GetBValue(color));
  int best = 0x7FFFFFFF;
  UINT bestIndex = 0;
  for (size_t i = 0; i < m_entries.size(); ++i) {
    const PALETTEENTRY& e = m_entries[i];
    int dr = int(e.peRed) - r, dg = int(e.peGreen) - g, db = int(e.peBlue) - b;
    int d = dr * dr + dg * dg + db * db;
    if (d < best) {
      best = d;
      bestIndex = UINT(i);
      if (d == 0) break;
    }
  }
  return bestIndex;
}

COLORREF PaletteObject::Color(UINT index) const {
  if (index >= m_entries.size()) return 0;
  const PALETTEENTRY& e = m_entries[index];
  return RGB(e.peRed, e.peGreen, e.peBlue);
}

}  // namespace px
