/*
 * Lays out decoded characters left to right in one pass, adding each advance to a 64-bit pen
 * position whose final value is the run's width.
 */
#include "platform/graphics/text/text_run.h"

#include "platform/graphics/text/utf8.h"

namespace px {

TextRun::TextRun(FontObject* font, const char* text, int nBytes, const INT* lpDx, int nTabWidth) : m_pFont(font) {
  std::vector<Utf8Char> decoded = DecodeUtf8(text, nBytes);
  m_chars.reserve(decoded.size());
  int64_t x = 0;
  for (const Utf8Char& c : decoded) {
    RunChar rc{c.codepoint, c.offset, c.length, x, 0, nullptr};
    bool isControl = c.codepoint < 0x20 || c.codepoint == 0x7F;
    if (!isControl) {
      rc.glyph = &font->GetGlyph(c.codepoint);
      rc.advance = rc.glyph->advance;
    } else if (c.codepoint == '\t' && nTabWidth > 0) {
      // Advances to the next tab stop: at x = 10 with stops every 8, 2 * 8 - 10 = 6; exactly on a
      // stop, a full tab width.
      rc.advance = (x / nTabWidth + 1) * nTabWidth - x;
    }
    if (lpDx != nullptr) {
      rc.advance = 0;
      for (int i = 0; i < c.length; ++i) rc.advance += lpDx[c.offset + i];
    }
    x += rc.advance;
    m_chars.push_back(rc);
  }
  m_nWidth = x;
}

}  // namespace px
