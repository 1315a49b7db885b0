/*
 * Cuts one line of script text into tokens and converts string text between bytes and code points.
 * Tokenize walks the line once, picks the token kind from the first character and stamps each
 * token with the caller's location. String contents go through DecodeText in runs, with escape
 * values placed between the runs, and ToUtf8 turns code points back into bytes. Malformed input
 * throws CompileError, and nothing here keeps state between calls.
 */
#include "platform/tools/rc/rc_lexer.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace rc {
namespace {

// The cast is needed because the ctype functions are undefined for negative values, which a plain
// char can hold for bytes from 0x80 up.
bool IdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IdentChar(char c) {
  // File names may be written bare (res\logo.bmp, res/logo.bmp).
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '\\' || c == '/';
}

void AppendDecoded(std::u32string* pOut, std::string* pChunk) {
  *pOut += DecodeText(*pChunk);
  pChunk->clear();
}

}  // namespace

// Only the token's side is folded to upper case, so the keyword must be passed in upper case to
// match. A quoted string never matches, whatever its contents.
bool Token::IsKeyword(const char* keyword) const {
  if (kind != TokenKind::Identifier || text.size() != std::strlen(keyword)) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != keyword[i]) return false;
  return true;
}

// Decoding never fails: when a sequence breaks a check, its first byte alone becomes a code point
// and decoding resumes at the next byte. Bytes C3 A9 give U+00E9, and so does a lone E9.
std::u32string DecodeText(const std::string& text) {
  std::u32string out;
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int extra = (c >= 0xC2 && c < 0xE0) ? 1 : (c >= 0xE0 && c < 0xF0) ? 2 : (c >= 0xF0 && c < 0xF5) ? 3 : 0;
    if (extra > 0 && i + extra < n) {
      // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
      // continuation bytes.
      char32_t cp = c & (0x3F >> extra);
      bool valid = true;
      for (int k = 1; k <= extra; ++k) {
        unsigned char cc = static_cast<unsigned char>(text[i + k]);
        valid = valid && (cc & 0xC0) == 0x80;
        cp = (cp << 6) | (cc & 0x3F);
      }
      // Rejects overlong forms. Two-byte sequences need no test, since their only overlong lead
      // bytes, C0 and C1, already got extra = 0.
      bool minimal = extra == 1 || (extra == 2 && cp >= 0x800) || (extra == 3 && cp >= 0x10000);
      if (valid && minimal && cp <= 0x10FFFF && !(cp >= 0xD800 && cp < 0xE000)) {
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
        continue;
      }
    }
    out.push_back(c);  // ASCII, or Latin-1 for bytes that are not UTF-8
    ++i;
  }
  return out;
}

std::vector<Token> Tokenize(const std::string& line, const SourceLocation& where) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    Token t;
    t.where = where;
    // The prefix only sets the flag, and c moves on to the quote so that the string branch handles
    // both forms. An L without a quote right after it starts an identifier.
    if ((c == 'L' || c == 'l') && i + 1 < line.size() && line[i + 1] == '"') {
      t.wide = true;
      c = line[++i];
    }
    if (c == '"') {
      t.kind = TokenKind::String;
      std::string chunk;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char ch = line[i];
        if (ch == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            chunk.push_back('"');
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        // Tested before a quote can close the string, so in "C:\" the last quote counts as escaped
        // and does not end it.
        if (ch == '\\' && i + 1 < line.size()) {
          char e = line[i + 1];
          char32_t cp = 0;
          size_t used = 2;
          switch (e) {
            case 'n': cp = '\n'; break;
            case 't': cp = '\t'; break;
            case 'r': cp = '\r'; break;
            case 'a': cp = '\a'; break;
            case 'b': cp = '\b'; break;
            case 'f': cp = '\f'; break;
            case 'v': cp = '\v'; break;
            case '\\': cp = '\\'; break;
            case '"': cp = '"'; break;
            case '\'': cp = '\''; break;
            case 'x':
            case 'X': {
              size_t k = i + 2;
              // Takes at most four hex digits: \x12345 gives 0x1234 followed by the character 5.
              while (k < line.size() && k < i + 6 && std::isxdigit(static_cast<unsigned char>(line[k]))) {
                cp = cp * 16 + static_cast<char32_t>(std::isdigit(static_cast<unsigned char>(line[k]))
                                                         ? line[k] - '0'
                                                         : std::tolower(static_cast<unsigned char>(line[k])) - 'a' + 10);
                ++k;
              }
              if (k == i + 2) {
                used = 0;
                break;
              }
              used = k - i;
              break;
            }
            default:
              if (e >= '0' && e <= '7') {
                // Takes at most three octal digits: \101 gives 1*64 + 0*8 + 1 = 65.
                size_t k = i + 1;
                while (k < line.size() && k < i + 4 && line[k] >= '0' && line[k] <= '7') cp = cp * 8 + (line[k++] - '0');
                used = k - i;
              } else {
                used = 0;  // unknown escape: kept as written
              }
          }
          if (used != 0) {
            // The pending bytes are decoded first to keep the order, and the escape is added as a
            // finished code point. So \xC3\xA9 stays two code points and is not joined into
            // U+00E9.
            AppendDecoded(&t.value, &chunk);
            t.value.push_back(cp);
            i += used;
            continue;
          }
        }
        chunk.push_back(ch);
        ++i;
      }
      if (!closed) throw CompileError(where, "unterminated string");
      AppendDecoded(&t.value, &chunk);
      t.text = "\"";
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      t.kind = TokenKind::Number;
      size_t start = i;
      uint64_t value = 0;
      if (c == '0' && i + 1 < line.size() && (line[i + 1] == 'x' || line[i + 1] == 'X')) {
        i += 2;
        size_t digits = i;
        while (i < line.size() && std::isxdigit(static_cast<unsigned char>(line[i]))) {
          int d = std::isdigit(static_cast<unsigned char>(line[i])) ? line[i] - '0'
                                                                     : std::tolower(static_cast<unsigned char>(line[i])) - 'a' + 10;
          // Masking at each step wraps the value modulo 2^32 and keeps the 64-bit sum from
          // overflowing, here and in the decimal loop.
          value = ((value << 4) | static_cast<uint64_t>(d)) & 0xFFFFFFFFull;
          ++i;
        }
        if (i == digits) throw CompileError(where, "malformed number '" + line.substr(start, i - start) + "'");
      } else {
        // A leading zero does not mean octal: 010 is 10.
        while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) {
          value = (value * 10 + static_cast<uint64_t>(line[i] - '0')) & 0xFFFFFFFFull;
          ++i;
        }
      }
      while (i < line.size() && std::strchr("lLuU", line[i]) != nullptr) {
        if (line[i] == 'l' || line[i] == 'L') t.isLong = true;
        ++i;
      }
      // A number running into a letter or underscore is an error, so a bare file name cannot start
      // with a digit.
      if (i < line.size() && IdentStart(line[i]))
        throw CompileError(where, "malformed number '" + line.substr(start, i - start + 1) + "'");
      t.number = static_cast<int64_t>(value);
      t.text = line.substr(start, i - start);
    } else if (IdentStart(c)) {
      t.kind = TokenKind::Identifier;
      size_t start = i;
      while (i < line.size() && IdentChar(line[i])) ++i;
      // Because IdentChar accepts a slash, A/2 is one identifier, while A / 2 gives three tokens.
      t.text = line.substr(start, i - start);
    } else {
      t.kind = TokenKind::Punct;
      static const char* const kTwo[] = {"&&", "||", "==", "!=", "<=", ">=", "<<", ">>"};
      // Pairs are tried first, or << would come out as two < tokens. At the end of the line substr
      // yields one character, which matches no pair.
      std::string two = line.substr(i, 2);
      if (std::any_of(std::begin(kTwo), std::end(kTwo), [&](const char* p) { return two == p; })) {
        t.text = two;
        i += 2;
      } else if (std::strchr(",|&~^+-*/%()!<>{}=#?:;", c) != nullptr) {
        t.text = std::string(1, c);
        ++i;
      } else {
        throw CompileError(where, std::string("unexpected character '") + c + "'");
      }
    }
    tokens.push_back(std::move(t));
  }
  return tokens;
}

// The inverse of DecodeText for valid text: U+00E9 becomes C3 A9. Bytes that were read as Latin-1
// come out as two-byte UTF-8, not as the original byte.
std::string ToUtf8(const std::u32string& text) {
  std::string out;
  for (char32_t cp : text) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | ((cp >> 18) & 0x07)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace rc
