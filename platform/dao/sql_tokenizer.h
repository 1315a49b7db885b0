// Splits SQL text into tokens one at a time: blanks, comments, string literals ('...' and
// "..."), bracketed or quoted names, #date# literals, numbers, words, parameters and
// punctuation. A literal that is not closed is a token of kind Unterminated.
#pragma once

#include <cstddef>
#include <string_view>

namespace pxdao {

struct SqlToken {
  enum Kind {
    Space,
    Comment,
    SingleQuoted,  // 'text', '' inside
    DoubleQuoted,  // "text", "" inside
    Bracketed,     // [name]
    Backquoted,    // `name`
    Date,          // #...#
    Number,
    Word,
    Parameter,  // ?, ?NNN, :name, @name, $name
    Punct,
    Unterminated,
    End,
  };
  Kind kind = End;
  std::string_view text;  // the whole token as written, delimiters included
  size_t offset = 0;      // where it starts in the statement

  // The text between the delimiters of a quoted token, a bracket name or a date.
  std::string_view Inner() const { return text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string_view(); }
  bool IsWord(std::string_view word) const;  // a Word equal to word, ignoring ASCII case
  bool IsPunct(char ch) const { return kind == Punct && text.size() == 1 && text[0] == ch; }
};

// The token that starts at offset pos of sql (kind End at the end).
SqlToken NextSqlToken(std::string_view sql, size_t pos);

bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace pxdao
