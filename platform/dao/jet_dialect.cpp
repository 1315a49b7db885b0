/*
 * Rewrites Jet SQL token by token into text SQLite accepts. Each pass of the loop first tries to
 * drop a database qualifier from the raw text, then takes one token from NextSqlToken and appends
 * its translation. Two flags carry context from the previous token: whether a name may begin here
 * and whether a dot came just before. A failure clears the output and reports an offset into the
 * original text.
 */
#include "platform/dao/jet_dialect.h"

#include <cstdio>

#include "platform/dao/sql_tokenizer.h"
#include "platform/framework/ole_date_time.h"

namespace pxdao {

namespace {

// Opening delimiters count too, since the name after a qualifier may be quoted or bracketed.
bool IsNameStart(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_' || ch == '[' || ch == '"' || ch == '`' ||
         static_cast<unsigned char>(ch) >= 0x80;
}

// Text between delimiters with the doubled delimiter undone.
std::string Unquote(std::string_view inner, char quote) {
  // The inner text a""b with quote " becomes a"b: the first quote is copied and the second
  // skipped.
  std::string text;
  for (size_t i = 0; i < inner.size(); ++i) {
    text += inner[i];
    if (inner[i] == quote && i + 1 < inner.size() && inner[i + 1] == quote) ++i;
  }
  return text;
}

void AppendQuoted(std::string& out, std::string_view text, char quote) {
  out += quote;
  for (char ch : text) {
    out += ch;
    if (ch == quote) out += quote;
  }
  out += quote;
}

// Whether a token leaves the next one at the start of a new name (so that a qualifier may
// begin there): not after a name, a number, a literal or a dot.
bool EndsName(const SqlToken& token) {
  switch (token.kind) {
    case SqlToken::Word:
    case SqlToken::Number:
    case SqlToken::SingleQuoted:
    case SqlToken::DoubleQuoted:
    case SqlToken::Bracketed:
    case SqlToken::Backquoted:
    case SqlToken::Date:
    case SqlToken::Parameter: return true;
    case SqlToken::Punct: return token.IsPunct('.');
    default: return false;
  }
}

}  // namespace

JetTranslation TranslateJetSql(std::string_view jetSql, std::string_view databaseName) {
  JetTranslation result;
  std::string& out = result.sql;
  out.reserve(jetSql.size() + 16);
  bool atNameStart = true;
  bool afterDot = false;  // a word after a dot is a member name, never a constant
  size_t pos = 0;
  while (pos < jetSql.size()) {
    // <database name>.<name>: the qualifier names this database and is dropped.
    const size_t qualifierEnd = pos + databaseName.size();
    // Compared on raw text because a database name with dots or slashes would split into several
    // tokens. With the name data/shop.db, data/shop.db.Orders leaves Orders. The match is
    // case-sensitive.
    if (atNameStart && !databaseName.empty() && qualifierEnd + 1 < jetSql.size() &&
        jetSql.compare(pos, databaseName.size(), databaseName) == 0 && jetSql[qualifierEnd] == '.' &&
        IsNameStart(jetSql[qualifierEnd + 1])) {
      pos = qualifierEnd + 1;
      // Only one qualifier is dropped: db.db.Orders becomes db.Orders.
      atNameStart = false;
      continue;
    }
    const SqlToken token = NextSqlToken(jetSql, pos);
    switch (token.kind) {
      case SqlToken::Unterminated:
        result.errorOffset = pos;
        out.clear();
        return result;
      case SqlToken::DoubleQuoted:
        // Undoing one quoting before applying the other keeps the value: "it's" becomes 'it''s'.
        AppendQuoted(out, Unquote(token.Inner(), '"'), '\'');
        break;
      case SqlToken::Bracketed: {
        const size_t after = pos + token.text.size();
        if (!databaseName.empty() && token.Inner() == databaseName && after + 1 < jetSql.size() &&
            jetSql[after] == '.' && IsNameStart(jetSql[after + 1])) {
          pos = after + 1;
          atNameStart = false;
          continue;
        }
        AppendQuoted(out, token.Inner(), '"');
        break;
      }
      case SqlToken::Date: {
        COleDateTime date;
        // The copy supplies the terminating NUL that a string_view lacks.
        if (!date.ParseDateTime(std::string(token.Inner()).c_str())) {
          result.errorOffset = pos;
          out.clear();
          return result;
        }
        char number[40];
        // Seventeen significant digits bring a double back exactly. Noon on 1 January 2000 is
        // written as 36526.5, days counted from 30 December 1899.
        std::snprintf(number, sizeof number, "%.17g", date.m_dt);
        out += number;
        break;
      }
      case SqlToken::Word:
        // After a dot the word is a column, so t.True keeps its name.
        if (afterDot) out += token.text;
        else if (token.IsWord("True")) out += '1';
        else if (token.IsWord("False")) out += '0';
        else if (token.IsWord("DISTINCTROW")) out += "DISTINCT";
        else out += token.text;
        break;
      case SqlToken::Punct:
        if (token.IsPunct('&')) out += "||";
        else out += token.text;
        break;
      default:
        out += token.text;
        break;
    }
    afterDot = token.IsPunct('.');
    atNameStart = token.kind == SqlToken::Space || token.kind == SqlToken::Comment || !EndsName(token);
    // Tokens inside the text are at least one character long, so the loop always advances.
    pos += token.text.size();
  }
  result.ok = true;
  return result;
}

}  // namespace pxdao
