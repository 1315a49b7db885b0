// Logical palettes for tests: count entries, entry i of color(i).
#pragma once

#include <functional>
#include <vector>

#include "platform/graphics/gdi.h"

namespace test_support {

// The default entries: red = i keeps all 256 of them distinct.
inline COLORREF TestColor(int i) { return RGB(i, (i * 37) & 0xFF, 255 - i); }

class TestPalette {
 public:
  explicit TestPalette(int count = 256, const std::function<COLORREF(int)>& color = TestColor)
      : m_block(sizeof(LOGPALETTE) + static_cast<size_t>(count) * sizeof(PALETTEENTRY)) {
    auto* pLog = reinterpret_cast<LOGPALETTE*>(m_block.data());
    pLog->palVersion = 0x300;
    pLog->palNumEntries = static_cast<WORD>(count);
    for (int i = 0; i < count; ++i) {
      const COLORREF c = color(i);
      pLog->palPalEntry[i] = PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), 0};
    }
  }

  const LOGPALETTE* Log() const { return reinterpret_cast<const LOGPALETTE*>(m_block.data()); }
  // A palette object of these entries; the caller deletes it.
  HPALETTE Create() const { return CreatePalette(Log()); }

 private:
  std::vector<unsigned char> m_block;
};

}  // namespace test_support
