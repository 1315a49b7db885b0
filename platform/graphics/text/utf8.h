// UTF-8 decoding for text output: code points with the byte range each came from.
#pragma once

#include <cstdint>
#include <vector>

namespace px {

struct Utf8Char {
  uint32_t codepoint;  // U+FFFD for a malformed sequence (which then spans one byte)
  int offset;          // first byte in the string
  int length;          // bytes
};

std::vector<Utf8Char> DecodeUtf8(const char* text, int nBytes);

}  // namespace px
