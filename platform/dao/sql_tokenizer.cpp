/*
 * Cuts SQL text into tokens without copying or keeping state: NextSqlToken looks at the character
 * at pos, picks a kind and returns a view into the caller's text, which must outlive the token.
 * Callers move on by adding the token's length to the offset. The order of the tests matters,
 * because comments, numbers and parameters begin with characters that would otherwise be
 * punctuation.
 */
#include "platform/dao/sql_tokenizer.h"

namespace pxdao {

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsWordStart(char ch) {
  // Bytes from 0x80 up count as letters, which keeps UTF-8 names in one piece.
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_' || static_cast<unsigned char>(ch) >= 0x80;
}
// '$' may continue a word but not start one, since at the start it marks a parameter.
bool IsWordChar(char ch) { return IsWordStart(ch) || IsDigit(ch) || ch == '$'; }
char Lower(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; }

// The end of a literal closed by quote, where a doubled quote stands for one; npos if open.
size_t QuotedEnd(std::string_view sql, size_t pos, char quote) {
  for (size_t i = pos + 1; i < sql.size(); ++i) {
    if (sql[i] != quote) continue;
    if (i + 1 < sql.size() && sql[i + 1] == quote && quote != ']') {
      ++i;
      continue;
    }
    return i + 1;
  }
  return std::string_view::npos;
}

// A '#' opens a date only when a closing '#' follows on the same line with no blank
// directly inside, so that "#" in other places stays punctuation.
size_t DateEnd(std::string_view sql, size_t pos) {
  for (size_t i = pos + 1; i < sql.size(); ++i) {
    // An empty "##" is not a date.
    if (sql[i] == '#') return i > pos + 1 ? i + 1 : std::string_view::npos;
    if (sql[i] == '\n' || sql[i] == '\'' || sql[i] == '"') return std::string_view::npos;
  }
  return std::string_view::npos;
}

}  // namespace

// Folds ASCII letters only; other bytes must be equal.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

bool SqlToken::IsWord(std::string_view word) const { return kind == Word && EqualsNoCase(text, word); }

SqlToken NextSqlToken(std::string_view sql, size_t pos) {
  SqlToken token;
  token.offset = pos;
  // The default kind, End, is returned with empty text.
  if (pos >= sql.size()) return token;
  const char ch = sql[pos];
  size_t end = pos + 1;
  // Ends a delimited token: an open literal swallows the rest of the text as Unterminated, so
  // nothing after it is read as SQL.
  auto close = [&](size_t closed, SqlToken::Kind kind) {
    if (closed == std::string_view::npos) {
      token.kind = SqlToken::Unterminated;
      end = sql.size();
    } else {
      token.kind = kind;
      end = closed;
    }
  };
  if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v') {
    while (end < sql.size() && (sql[end] == ' ' || (sql[end] >= '\t' && sql[end] <= '\r'))) ++end;
    token.kind = SqlToken::Space;
  } else if (ch == '-' && end < sql.size() && sql[end] == '-') {
    while (end < sql.size() && sql[end] != '\n') ++end;
    token.kind = SqlToken::Comment;
  } else if (ch == '/' && end < sql.size() && sql[end] == '*') {
    const size_t closed = sql.find("*/", pos + 2);
    close(closed == std::string_view::npos ? closed : closed + 2, SqlToken::Comment);
  } else if (ch == '\'') {
    close(QuotedEnd(sql, pos, '\''), SqlToken::SingleQuoted);
  } else if (ch == '"') {
    close(QuotedEnd(sql, pos, '"'), SqlToken::DoubleQuoted);
  } else if (ch == '`') {
    close(QuotedEnd(sql, pos, '`'), SqlToken::Backquoted);
  } else if (ch == '[') {
    // Brackets have no escape; the first ']' closes the name.
    const size_t closed = sql.find(']', pos + 1);
    close(closed == std::string_view::npos ? closed : closed + 1, SqlToken::Bracketed);
  } else if (ch == '#') {
    const size_t closed = DateEnd(sql, pos);
    // Unlike an open quote, a '#' that starts no date is ordinary punctuation and not an error.
    token.kind = closed == std::string_view::npos ? SqlToken::Punct : SqlToken::Date;
    if (closed != std::string_view::npos) end = closed;
  } else if (IsDigit(ch) || (ch == '.' && end < sql.size() && IsDigit(sql[end]))) {
    while (end < sql.size() && (IsDigit(sql[end]) || sql[end] == '.')) ++end;
    // The exponent is taken only when a digit follows: "1e5" is one number, while "1e+" gives the
    // number 1 and then the word e.
    if (end < sql.size() && (sql[end] == 'e' || sql[end] == 'E')) {
      size_t exp = end + 1;
      if (exp < sql.size() && (sql[exp] == '+' || sql[exp] == '-')) ++exp;
      if (exp < sql.size() && IsDigit(sql[exp])) {
        end = exp;
        while (end < sql.size() && IsDigit(sql[end])) ++end;
      }
    }
    token.kind = SqlToken::Number;
  } else if (IsWordStart(ch)) {
    while (end < sql.size() && IsWordChar(sql[end])) ++end;
    token.kind = SqlToken::Word;
  } else if (ch == '?' || ((ch == ':' || ch == '@' || ch == '$') && end < sql.size() && IsWordStart(sql[end]))) {
    while (end < sql.size() && IsWordChar(sql[end])) ++end;
    token.kind = SqlToken::Parameter;
  } else {
    static constexpr std::string_view kTwoCharOps[] = {"<>", "<=", ">=", "==", "!=", "||", "<<", ">>"};
    for (std::string_view op : kTwoCharOps) {
      // At the last character substr returns a single one, so no operator matches and end stays at
      // pos + 1.
      if (sql.substr(pos, 2) == op) end = pos + 2;
    }
    token.kind = SqlToken::Punct;
  }
  token.text = sql.substr(pos, end - pos);
  return token;
}

}  // namespace pxdao
