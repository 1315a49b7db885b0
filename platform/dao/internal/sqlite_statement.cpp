/*
 * Wraps SQLite's prepare, step and finalize calls and turns their failures into DAO errors. A
 * Statement compiles text on construction, hands out rows through Step, and releases its handle
 * when destroyed or moved over. Failures in preparing or stepping end in ThrowSqliteError, which
 * reads the message from the connection, so it has to run before another call on that connection
 * replaces the message.
 */
#include "platform/dao/internal/sqlite_statement.h"

#include <cstring>

#include "platform/dao/dao_constants.h"
#include "platform/dao/dao_exception.h"

namespace pxdao {

namespace {

// The text after prefix in SQLite's message, if the message starts with it.
bool MessageAfter(const char* message, const char* prefix, std::string& rest) {
  const size_t n = std::strlen(prefix);
  if (std::strncmp(message, prefix, n) != 0) return false;
  rest = message + n;
  return true;
}

}  // namespace

// Picks the DAO error from the result code first and from SQLite's English message second, since
// many SQL mistakes share the plain SQLITE_ERROR code. The cases have no break: they rely on Throw
// not returning.
void ThrowSqliteError(sqlite3* db, int rc, LONG syntaxError, std::string_view subject) {
  const std::string subjectText(subject);
  const char* message = db ? sqlite3_errmsg(db) : "";
  std::string name;
  // The low byte is the primary code: SQLITE_CONSTRAINT_UNIQUE is 2067, and 2067 & 0xFF gives 19,
  // SQLITE_CONSTRAINT.
  switch (rc & 0xFF) {
    case SQLITE_CONSTRAINT: {
      const int extended = db ? sqlite3_extended_errcode(db) : rc;
      if (extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY)
        PxDaoErrors::Throw(DAOERR_DUPLICATE_KEY);
      if (MessageAfter(message, "NOT NULL constraint failed: ", name))
        PxDaoErrors::Throw(DAOERR_NULL_NOT_ALLOWED, name.c_str());
      PxDaoErrors::Throw(DAOERR_VALIDATION);
    }
    case SQLITE_READONLY: PxDaoErrors::Throw(DAOERR_READ_ONLY);
    case SQLITE_BUSY:
    case SQLITE_LOCKED: PxDaoErrors::Throw(DAOERR_LOCKED);
    case SQLITE_FULL: PxDaoErrors::Throw(DAOERR_DISK_FULL);
    case SQLITE_IOERR: PxDaoErrors::Throw(DAOERR_DISK_IO);
    case SQLITE_NOMEM: PxDaoErrors::Throw(DAOERR_OUT_OF_MEMORY);
    case SQLITE_TOOBIG: PxDaoErrors::Throw(DAOERR_FIELD_TOO_SMALL);
    case SQLITE_MISMATCH: PxDaoErrors::Throw(DAOERR_TYPE_CONVERSION);
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN:
    case SQLITE_CORRUPT: PxDaoErrors::Throw(DAOERR_CANNOT_OPEN, subjectText.c_str());
    case SQLITE_RANGE: PxDaoErrors::Throw(DAOERR_TOO_FEW_PARAMETERS, subjectText.c_str());
    default: break;
  }
  if (MessageAfter(message, "no such table: ", name)) PxDaoErrors::Throw(DAOERR_TABLE_NOT_FOUND, name.c_str());
  // Jet takes an unknown name for a parameter without a value, hence this error number for a
  // missing column.
  if (MessageAfter(message, "no such column: ", name)) PxDaoErrors::Throw(DAOERR_TOO_FEW_PARAMETERS, name.c_str());
  if (MessageAfter(message, "duplicate column name: ", name)) PxDaoErrors::Throw(DAOERR_FIELD_EXISTS, name.c_str());
  if (MessageAfter(message, "table ", name) && name.find(" already exists") != std::string::npos)
    PxDaoErrors::Throw(DAOERR_TABLE_EXISTS, name.substr(0, name.find(" already exists")).c_str());
  PxDaoErrors::Throw(syntaxError, subjectText.c_str());
}

Statement::Statement(sqlite3* db, std::string_view sql, LONG syntaxError, std::string_view subject) : m_db(db) {
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_stmt, &tail);
  // A throwing constructor never reaches the destructor, so the handle is dealt with here.
  if (rc != SQLITE_OK) {
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    ThrowSqliteError(db, rc, syntaxError, subject.empty() ? sql : subject);
  }
  // Blank or comment-only text compiles with SQLITE_OK but yields no statement.
  if (!m_stmt) ThrowSqliteError(db, SQLITE_ERROR, syntaxError, subject.empty() ? sql : subject);
  // "SELECT 1; " leaves only blanks and gives false; "SELECT 1; x" gives true, and so does a
  // trailing comment.
  for (const char* p = tail; p && p < sql.data() + sql.size(); ++p) {
    if (*p != ' ' && *p != ';' && (*p < '\t' || *p > '\r')) m_bMore = true;
  }
}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    Finalize();
    m_db = other.m_db;
    m_stmt = other.m_stmt;
    m_bMore = other.m_bMore;
    other.m_stmt = nullptr;
  }
  return *this;
}

void Statement::Finalize() {
  if (m_stmt) sqlite3_finalize(m_stmt);
  m_stmt = nullptr;
}

bool Statement::Step() {
  const int rc = sqlite3_step(m_stmt);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // The reset ends the failed run but keeps the statement, so sqlite3_sql below still has its text
  // and the connection still reports the error.
  sqlite3_reset(m_stmt);
  ThrowSqliteError(m_db, rc, DAOERR_QUERY_SYNTAX, sqlite3_sql(m_stmt));
}

std::string Statement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
  // The length is asked for after the text, because fetching the text may convert the value. NULL
  // comes back as an empty string.
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(m_stmt, column))) : std::string();
}

void ExecSql(sqlite3* db, std::string_view sql) {
  Statement statement(db, sql);
  // Composed text that turns into two statements is refused, never half run.
  if (statement.HasMoreStatements()) ThrowSqliteError(db, SQLITE_ERROR, 3075, sql);
  statement.Run();
}

std::string QuoteName(std::string_view name) {
  std::string quoted = "\"";
  for (char ch : name) {
    quoted += ch;
    if (ch == '"') quoted += '"';
  }
  quoted += '"';
  return quoted;
}

}  // namespace pxdao
