// A prepared SQLite statement that finalizes itself, and the mapping of SQLite failures
// onto the engine's error numbers (raised as CDaoException).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The key functions and the column origin functions are declared only on request.
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#ifndef SQLITE_ENABLE_COLUMN_METADATA
#define SQLITE_ENABLE_COLUMN_METADATA 1
#endif
#include <sqlite3.h>

#include "platform/base/wintypes.h"

namespace pxdao {

// Raises the DAO error that SQLite result rc on db stands for. syntaxError is the number a
// syntax error gets (query or expression); subject names what was being done (the caller's
// SQL text, a table), never a password.
[[noreturn]] void ThrowSqliteError(sqlite3* db, int rc, LONG syntaxError, std::string_view subject);

class Statement {
 public:
  Statement() = default;
  // Prepares sql on db; raises the mapped DAO error when it does not compile.
  Statement(sqlite3* db, std::string_view sql, LONG syntaxError = 3075, std::string_view subject = {});
  Statement(Statement&& other) noexcept : m_db(other.m_db), m_stmt(other.m_stmt), m_bMore(other.m_bMore) {
    other.m_stmt = nullptr;
  }
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { Finalize(); }

  bool IsPrepared() const { return m_stmt != nullptr; }
  // Whether the text went on past the first statement (anything but blanks and ';').
  bool HasMoreStatements() const { return m_bMore; }
  sqlite3_stmt* Get() const { return m_stmt; }
  void Finalize();

  // TRUE with a row, FALSE at the end; raises on failure (after resetting the statement).
  bool Step();
  // Runs to the end.
  void Run() {
    while (Step()) {
    }
  }
  void Reset() {
    if (m_stmt) sqlite3_reset(m_stmt);
  }

  void BindInt64(int index, int64_t value) { sqlite3_bind_int64(m_stmt, index, value); }
  void BindText(int index, std::string_view text) {
    sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  int64_t ColumnInt64(int column) const { return sqlite3_column_int64(m_stmt, column); }
  std::string ColumnText(int column) const;
  int ColumnCount() const { return sqlite3_column_count(m_stmt); }

 private:
  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_stmt = nullptr;
  bool m_bMore = false;
};

// Runs one SQL statement (no parameters); raises on failure or when more statements follow.
void ExecSql(sqlite3* db, std::string_view sql);
// A name as an SQLite quoted identifier.
std::string QuoteName(std::string_view name);

}  // namespace pxdao
