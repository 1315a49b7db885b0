// Little-endian byte output for resource data: words, double words, UTF-16 strings and the
// name-or-ordinal fields of templates.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

// A resource name, class or text that is an ordinal (an id), a string, or absent.
struct NameOrId {
  enum class Kind { None, Id, Name };
  Kind kind = Kind::None;
  uint16_t id = 0;
  std::u32string name;

  static NameOrId Id(uint16_t value) { return NameOrId{Kind::Id, value, {}}; }
  static NameOrId Name(std::u32string value) { return NameOrId{Kind::Name, 0, std::move(value)}; }
};

class BinaryWriter {
 public:
  void Byte(uint8_t v) { m_bytes.push_back(v); }
  void Word(uint16_t v) {
    Byte(static_cast<uint8_t>(v));
    Byte(static_cast<uint8_t>(v >> 8));
  }
  void Dword(uint32_t v) {
    Word(static_cast<uint16_t>(v));
    Word(static_cast<uint16_t>(v >> 16));
  }
  void Bytes(const std::vector<uint8_t>& bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
  // UTF-16 code units of the text (surrogate pairs above U+FFFF), without a terminator.
  void Utf16(const std::u32string& text) {
    for (char32_t cp : text) {
      if (cp >= 0x10000 && cp <= 0x10FFFF) {
        cp -= 0x10000;
        Word(static_cast<uint16_t>(0xD800 + (cp >> 10)));
        Word(static_cast<uint16_t>(0xDC00 + (cp & 0x3FF)));
      } else {
        Word(static_cast<uint16_t>(cp > 0x10FFFF ? 0xFFFD : cp));
      }
    }
  }
  void Utf16z(const std::u32string& text) {
    Utf16(text);
    Word(0);
  }
  // 0x0000 for none, 0xFFFF and the ordinal for an id, else the zero-terminated string.
  void NameOrOrdinal(const NameOrId& value) {
    if (value.kind == NameOrId::Kind::None) {
      Word(0);
    } else if (value.kind == NameOrId::Kind::Id) {
      Word(0xFFFF);
      Word(value.id);
    } else {
      Utf16z(value.name);
    }
  }
  void AlignDword() {
    while (m_bytes.size() % 4 != 0) Byte(0);
  }
  static size_t Utf16Length(const std::u32string& text) {
    size_t n = 0;
    for (char32_t cp : text) n += (cp >= 0x10000 && cp <= 0x10FFFF) ? 2 : 1;
    return n;
  }

  size_t Size() const { return m_bytes.size(); }
  std::vector<uint8_t> Take() { return std::move(m_bytes); }

 private:
  std::vector<uint8_t> m_bytes;
};

}  // namespace rc
