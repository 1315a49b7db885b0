// Tokens of resource scripts and the error every stage of the compiler reports with the
// script's file and line ("app.rc:12: error: ...").
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace rc {

struct SourceLocation {
  std::string file;
  int line = 0;  // 0: the file as a whole
};

class CompileError : public std::runtime_error {
 public:
  CompileError(const SourceLocation& where, const std::string& message)
      : std::runtime_error(where.file + (where.line > 0 ? ":" + std::to_string(where.line) : std::string()) +
                           ": error: " + message) {}
};

enum class TokenKind { Identifier, Number, String, Punct };

struct Token {
  TokenKind kind = TokenKind::Punct;
  std::string text;      // as written (identifiers, punctuation, numbers)
  int64_t number = 0;    // Number
  bool isLong = false;   // Number with an L suffix (a DWORD in raw data)
  bool wide = false;     // String with an L prefix
  std::u32string value;  // String, escapes decoded
  SourceLocation where;

  bool Is(const char* punct) const { return kind == TokenKind::Punct && text == punct; }
  // Keywords are case-insensitive.
  bool IsKeyword(const char* keyword) const;
};

}  // namespace rc
