/*
 * Overrides SQLite's built-in two-argument like() on one connection, so that the LIKE operator is
 * decided by JetLikeMatch.
 */
#include "platform/dao/internal/jet_functions.h"

#include "platform/dao/jet_like.h"

namespace pxdao {

namespace {

// like(pattern, text): NULL when either is NULL, as SQL comparisons go.
void JetLike(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
    sqlite3_result_null(context);
    return;
  }
  const auto* pattern = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  // The byte count is read after the text, since fetching the text may convert the value and
  // change its length.
  const int patternBytes = sqlite3_value_bytes(argv[0]);
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
  const int textBytes = sqlite3_value_bytes(argv[1]);
  // NULL arguments were handled above, so a null pointer here means the conversion ran out of
  // memory.
  if (!pattern || !text) {
    sqlite3_result_error_nomem(context);
    return;
  }
  sqlite3_result_int(context, JetLikeMatch(std::string_view(pattern, static_cast<size_t>(patternBytes)),
                                           std::string_view(text, static_cast<size_t>(textBytes))));
}

}  // namespace

void RegisterJetFunctions(sqlite3* db) {
  sqlite3_create_function(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, JetLike, nullptr, nullptr);
}

}  // namespace pxdao
