/*
 * Decides from the tokens of a SELECT whether it has the simple form, and cuts it into its clauses
 * if so. A first pass collects the tokens outside parentheses, a second finds where FROM, WHERE
 * and the tail begin, and the clauses are then cut from the original text. Failed checks return a
 * shape whose singleTable is still false.
 */
#include "platform/dao/internal/select_shape.h"

#include <vector>

#include "platform/dao/sql_tokenizer.h"

namespace pxdao {

namespace {

bool IsAggregate(const SqlToken& token) {
  static constexpr std::string_view kAggregates[] = {"count", "sum", "avg", "min", "max", "total", "group_concat"};
  for (std::string_view name : kAggregates) {
    if (token.IsWord(name)) return true;
  }
  return false;
}

bool IsName(const SqlToken& token) {
  return token.kind == SqlToken::Word || token.kind == SqlToken::DoubleQuoted || token.kind == SqlToken::Backquoted;
}

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::string();
  // The trailing semicolon is dropped as well, so that the clause can be put into another
  // statement.
  const size_t last = text.find_last_not_of(" \t\r\n;");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

SelectShape AnalyzeSelect(std::string_view sql) {
  SelectShape shape;
  // The top-level tokens (outside parentheses), comments and blanks left out.
  std::vector<SqlToken> tokens;
  int depth = 0;
  bool aggregate = false;
  for (size_t pos = 0; pos < sql.size();) {
    const SqlToken token = NextSqlToken(sql, pos);
    pos += token.text.size();
    if (token.kind == SqlToken::Space || token.kind == SqlToken::Comment) continue;
    if (token.kind == SqlToken::Unterminated) return shape;
    if (token.IsPunct('(')) {
      // A parenthesis straight after an aggregate's name is a call, as in count(*). Only depth 0
      // is looked at, so an aggregate inside a subquery does not count.
      if (depth == 0 && !tokens.empty() && IsAggregate(tokens.back())) aggregate = true;
      ++depth;
    } else if (token.IsPunct(')')) {
      --depth;
    } else if (depth == 0) {
      tokens.push_back(token);
    }
  }
  if (aggregate || tokens.empty() || !tokens[0].IsWord("SELECT") || depth != 0) return shape;
  // Index 0 is the SELECT keyword itself, so 0 can stand for "not found".
  size_t from = 0, where = 0, tail = 0;
  for (size_t i = 1; i < tokens.size(); ++i) {
    const SqlToken& token = tokens[i];
    static constexpr std::string_view kNotSimple[] = {"DISTINCT", "GROUP", "HAVING", "UNION", "INTERSECT",
                                                      "EXCEPT",   "JOIN",  "WINDOW", "VALUES"};
    for (std::string_view word : kNotSimple) {
      if (token.IsWord(word)) return shape;
    }
    // A semicolon is accepted only as the last token; anything after it would be a second
    // statement.
    if (token.IsPunct(';') && i + 1 != tokens.size()) return shape;
    if (token.IsWord("FROM") && !from) from = i;
    else if (token.IsWord("WHERE") && from && !where && !tail) where = i;
    else if ((token.IsWord("ORDER") || token.IsWord("LIMIT")) && from && !tail) tail = i;
  }
  if (!from) return shape;
  // FROM names one table, maybe with an alias.
  const size_t fromEnd = where ? where : tail ? tail : tokens.size() - (tokens.back().IsPunct(';') ? 1 : 0);
  const size_t nFrom = fromEnd - from - 1;
  // One token is "Orders", two are "Orders o", three are "Orders AS o". The list "a, b" also has
  // three tokens but fails because its middle one is not AS.
  if (nFrom < 1 || nFrom > 3 || !IsName(tokens[from + 1])) return shape;
  if (nFrom == 2 && !IsName(tokens[from + 2])) return shape;
  if (nFrom == 3 && !(tokens[from + 2].IsWord("AS") && IsName(tokens[from + 3]))) return shape;
  auto textBetween = [&](size_t firstToken, size_t endToken) {
    // Cutting by offset keeps the parenthesised parts that are missing from the tokens: "SELECT
    // f(a) FROM t" gives "f(a)".
    const size_t begin = tokens[firstToken].offset + tokens[firstToken].text.size();
    const size_t end = endToken < tokens.size() ? tokens[endToken].offset : sql.size();
    return Trimmed(sql.substr(begin, end - begin));
  };
  shape.selectList = textBetween(0, from);
  shape.fromClause = textBetween(from, fromEnd);
  if (where) {
    shape.whereClause = textBetween(where, tail ? tail : tokens.size());
    if (shape.whereClause.empty()) return SelectShape();  // left for SQLite to refuse
  }
  if (tail) shape.tail = Trimmed(sql.substr(tokens[tail].offset));
  shape.singleTable = !shape.selectList.empty();
  return shape;
}

}  // namespace pxdao
