// Bounded little-endian reading of resource templates (menus, dialogs, accelerators): every
// read past the end fails the reader instead of touching memory beyond the template.
#pragma once

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <string>

#include "platform/base/utf8_append.h"
#include "platform/base/wintypes.h"

namespace px {

class TemplateReader {
 public:
  TemplateReader(const void* pData, size_t cbData) : m_p(static_cast<const BYTE*>(pData)), m_size(pData ? cbData : 0) {}

  bool Ok() const { return m_ok; }
  bool AtEnd() const { return m_pos >= m_size; }
  size_t Position() const { return m_pos; }
  void Fail() { m_ok = false; }

  uint8_t Byte() {
    if (!Need(1)) return 0;
    return m_p[m_pos++];
  }
  uint16_t Word() {
    if (!Need(2)) return 0;
    uint16_t v = static_cast<uint16_t>(m_p[m_pos] | (m_p[m_pos + 1] << 8));
    m_pos += 2;
    return v;
  }
  uint32_t Dword() {
    uint32_t lo = Word();
    uint32_t hi = Word();
    return lo | (hi << 16);
  }
  void Skip(size_t cb) {
    if (Need(cb)) m_pos += cb;
  }
  // Moves to the next multiple of four from the template's start.
  void AlignDword() {
    size_t aligned = (m_pos + 3) & ~static_cast<size_t>(3);
    if (aligned > m_size) aligned = m_size;
    m_pos = aligned;
  }
  // A zero-terminated UTF-16 string, as UTF-8 (unpaired surrogates become U+FFFD).
  std::string Utf16z() {
    std::string out;
    for (;;) {
      uint16_t unit = Word();
      if (!m_ok || unit == 0) return out;
      uint32_t cp = unit;
      if (unit >= 0xD800 && unit < 0xDC00 && m_pos + 2 <= m_size) {
        uint16_t low = static_cast<uint16_t>(m_p[m_pos] | (m_p[m_pos + 1] << 8));
        if (low >= 0xDC00 && low < 0xE000) {
          m_pos += 2;
          cp = 0x10000 + ((unit - 0xD800u) << 10) + (low - 0xDC00u);
        } else {
          cp = 0xFFFD;
        }
      } else if (unit >= 0xD800 && unit < 0xE000) {
        cp = 0xFFFD;
      }
      AppendUtf8(&out, cp);
    }
  }
  // A name-or-ordinal field: 0 (none), 0xFFFF and an ordinal, or a string.
  struct NameOrOrdinal {
    bool bPresent = false;
    bool bOrdinal = false;
    uint16_t ordinal = 0;
    std::string name;
  };
  NameOrOrdinal ReadNameOrOrdinal() {
    NameOrOrdinal out;
    if (!Need(2)) return out;
    uint16_t first = static_cast<uint16_t>(m_p[m_pos] | (m_p[m_pos + 1] << 8));
    if (first == 0) {
      m_pos += 2;
      return out;
    }
    out.bPresent = true;
    if (first == 0xFFFF) {
      m_pos += 2;
      out.bOrdinal = true;
      out.ordinal = Word();
      return out;
    }
    out.name = Utf16z();
    return out;
  }

 private:
  bool Need(size_t cb) {
    if (!m_ok || cb > m_size - std::min(m_pos, m_size)) {
      m_ok = false;
      return false;
    }
    return true;
  }
  const BYTE* m_p;
  size_t m_size;
  size_t m_pos = 0;
  bool m_ok = true;
};

}  // namespace px
