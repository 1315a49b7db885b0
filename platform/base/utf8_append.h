// Appends one Unicode code point to a string as UTF-8 (resource strings and templates are
// stored as UTF-16 and handed out as UTF-8).
#pragma once

#include <cstdint>
#include <string>

namespace px {

inline void AppendUtf8(std::string* pOut, uint32_t cp) {
  if (cp < 0x80) {
    pOut->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    pOut->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    pOut->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    pOut->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    pOut->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    pOut->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    pOut->push_back(static_cast<char>(0xF0 | (cp >> 18)));
    pOut->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    pOut->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    pOut->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace px
