// Translates the SQL that DAO callers write into SQLite's: [bracketed names] become quoted
// names, "double-quoted" text becomes a string literal, #date# literals become the date's
// number, True/False become 1/0, & becomes ||, DISTINCTROW becomes DISTINCT, and a name
// qualified by the open database's own name (<database>.Orders, the name exactly as it
// was opened, dots and slashes included) loses the qualifier. String literals are copied
// untouched; everything else passes through unchanged. (LIKE keeps its * ? # [..] pattern:
// the connection's like() reads it.)
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pxdao {

struct JetTranslation {
  bool ok = false;
  std::string sql;         // the SQLite statement when ok
  size_t errorOffset = 0;  // where the text stops making sense when not ok
};

JetTranslation TranslateJetSql(std::string_view jetSql, std::string_view databaseName);

}  // namespace pxdao
