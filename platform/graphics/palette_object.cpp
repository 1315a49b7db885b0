#include "platform/graphics/internal/palette_object.h"

#include <algorithm>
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
  if (m_entries.empty()) return 0;
  if (m_byGreen.empty()) {
    m_byGreen.reserve(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i) {
      const PALETTEENTRY& e = m_entries[i];
      m_byGreen.push_back(Entry{e.peGreen, e.peRed, e.peBlue, UINT(i)});
    }
    std::stable_sort(m_byGreen.begin(), m_byGreen.end(), [](const Entry& a, const Entry& b) { return a.green < b.green; });
  }
  const int r = int(GetRValue(color)), g = int(GetGValue(color)), b = int(GetBValue(color));
  int best = 0x7FFFFFFF;
  UINT bestIndex = 0;
  auto consider = [&](const Entry& e) {
    const int dr = e.red - r, dg = e.green - g, db = e.blue - b;
    const int d = dr * dr + dg * dg + db * db;
    if (d < best || (d == best && e.index < bestIndex)) best = d, bestIndex = e.index;
  };
  // Outwards from the query's green in both directions; a side stops at the first entry whose
  // green difference alone exceeds the best distance, as every entry beyond it does too.
  const auto start = std::lower_bound(m_byGreen.begin(), m_byGreen.end(), g,
                                      [](const Entry& e, int green) { return e.green < green; });
  ptrdiff_t up = start - m_byGreen.begin(), down = up - 1;
  const ptrdiff_t n = ptrdiff_t(m_byGreen.size());
  while (up < n || down >= 0) {
    if (up < n) {
      const int dg = m_byGreen[size_t(up)].green - g;
      if (dg * dg > best) up = n;
      else consider(m_byGreen[size_t(up++)]);
    }
    if (down >= 0) {
      const int dg = g - m_byGreen[size_t(down)].green;
      if (dg * dg > best) down = -1;
      else consider(m_byGreen[size_t(down--)]);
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
