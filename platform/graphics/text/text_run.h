// A string laid out in one font: the code points of a UTF-8 string with their pen
// positions. Control characters take no room; tabs expand when a tab width is given.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/wintypes.h"
#include "platform/graphics/text/font_object.h"

namespace px {

struct RunChar {
  uint32_t codepoint;
  int offset;   // first byte in the string
  int length;   // bytes
  int64_t x;        // pen position relative to the run's start
  int64_t advance;  // exact sums: callers clamp what they turn into coordinates
  const Glyph* glyph;  // null for characters that draw nothing
};

class TextRun {
 public:
  // lpDx, when given, holds one advance per byte (a multi-byte character advances by the
  // sum of its bytes' entries), as ExtTextOut takes it.
  TextRun(FontObject* font, const char* text, int nBytes, const INT* lpDx = nullptr, int nTabWidth = 0);

  FontObject* Font() const { return m_pFont; }
  const std::vector<RunChar>& Chars() const { return m_chars; }
  int64_t Width() const { return m_nWidth; }

 private:
  FontObject* m_pFont;  // not owned
  std::vector<RunChar> m_chars;
  int64_t m_nWidth = 0;
};

}  // namespace px
