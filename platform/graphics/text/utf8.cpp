/*
 * Turns bytes into code points by trying a sequence at each offset and moving on by its length, so
 * that the ranges of the results cover the input without gaps or overlaps.
 */
#include "platform/graphics/text/utf8.h"

#include <cstddef>

namespace px {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// Length and validity of the sequence at p (nLeft bytes available); 0 when malformed.
int SequenceLength(const unsigned char* p, int nLeft, uint32_t* codepoint) {
  unsigned char lead = p[0];
  if (lead < 0x80) {
    *codepoint = lead;
    return 1;
  }
  int length;
  uint32_t value;
  uint32_t minimum;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  if (length > nLeft) return 0;
  for (int i = 1; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    value = (value << 6) | (p[i] & 0x3F);
  }
  // Rejects overlong forms, surrogates and values past U+10FFFF: C0 80 would give 0, below its
  // minimum of 0x80.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *codepoint = value;
  return length;
}

}  // namespace

std::vector<Utf8Char> DecodeUtf8(const char* text, int nBytes) {
  std::vector<Utf8Char> chars;
  if (text == nullptr || nBytes <= 0) return chars;
  chars.reserve(static_cast<size_t>(nBytes));
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  int offset = 0;
  while (offset < nBytes) {
    uint32_t codepoint = kReplacement;
    int length = SequenceLength(bytes + offset, nBytes - offset, &codepoint);
    if (length == 0) {
      codepoint = kReplacement;
      // Skipping just one byte keeps the loop moving and lets a valid character right after a bad
      // lead byte still be decoded.
      length = 1;
    }
    chars.push_back(Utf8Char{codepoint, offset, length});
    offset += length;
  }
  return chars;
}

}  // namespace px
