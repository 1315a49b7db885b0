/*
 * Opens, creates, writes to and re-keys one SQLite or SQLCipher file on behalf of a workspace.
 * Open and Create take a file lock, go through OpenConnection to get a configured connection, and
 * register with the workspace last; Close undoes this in reverse dependency order. Recordsets and
 * table definitions work through the shared connection and are listed here, so that Close can shut
 * them and PrepareForWrite can let recordsets finish reading before a write. Workspace
 * transactions arrive as numbered levels and must end innermost first. DAODatabase changes the
 * password, either by re-keying in place or by swapping in a rewritten copy, and hands back a
 * status instead of throwing DAO errors.
 */
#include "platform/dao/dao_database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/dao/dao_recordset.h"
#include "platform/dao/dao_tabledef.h"
#include "platform/dao/dao_workspace.h"
#include "platform/dao/internal/database_lock.h"
#include "platform/dao/internal/jet_functions.h"
#include "platform/dao/internal/sqlite_statement.h"
#include "platform/dao/internal/table_schema.h"
#include "platform/dao/jet_dialect.h"
#include "platform/dao/sql_tokenizer.h"

IMPLEMENT_DYNAMIC(CDaoDatabase, CObject)

namespace {

// The value of the pwd= keyword (any case) of a connect or locale text; "" without one.
std::string PasswordOf(LPCTSTR lpszConnect) {
  const std::string_view connect(lpszConnect ? lpszConnect : "");
  // The keyword counts only at the start of the text or right after a semicolon, and the first
  // match wins. In ";pwd=abc;CP=1252" the match is at pos 1 and end is 8, so 8 - 1 - 4 = 3
  // characters are taken: "abc".
  for (size_t pos = 0; pos + 4 <= connect.size(); ++pos) {
    if ((pos == 0 || connect[pos - 1] == ';') && pxdao::EqualsNoCase(connect.substr(pos, 4), "pwd=")) {
      const size_t end = connect.find(';', pos + 4);
      return std::string(connect.substr(pos + 4, end == std::string_view::npos ? end : end - pos - 4));
    }
  }
  return std::string();
}

// Overwrites the bytes before clearing, because clear() only resets the length and would leave the
// password in memory. explicit_bzero is used since a plain memset on a dying buffer may be
// optimized away.
void Wipe(std::string& secret) {
  if (!secret.empty()) explicit_bzero(secret.data(), secret.size());
  secret.clear();
}

// Reads the schema: SQLITE_OK for a database the connection can read, SQLITE_NOTADB for a
// file that is encrypted with another key or is no database.
int Probe(sqlite3* db) { return sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr); }

// Flushes a file or folder to disk as a best effort: a failure to open or sync it is not reported.
// The flags let the caller add O_DIRECTORY for a folder.
void SyncPath(const std::string& path, int flags) {
  const int fd = open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// "/data/a.db" gives "/data", "/a.db" gives "/", and a bare "a.db" gives the current folder ".".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

// --- DAODatabase ---

SCODE DAODatabase::NewPassword(BSTR bstrOld, BSTR bstrNew) {
  // Drops any error an earlier call left on this thread, so that AfxDaoCheck cannot pair it with
  // this call's status.
  PxDaoErrors::ClearRecord();
  CDaoDatabase& database = *m_pDatabase;
  const std::string oldPassword(bstrOld ? bstrOld : "", SysStringByteLen(bstrOld));
  std::string newPassword(bstrNew ? bstrNew : "", SysStringByteLen(bstrNew));
  LONG error = 0;
  // The first failed condition decides the error. An exclusive, writable open is required because
  // the file may be replaced on disk, and open recordsets are refused because ReplaceWithCopy
  // closes the connection they read from.
  if (!database.IsOpen()) error = DAOERR_OBJECT_CLOSED;
  else if (database.m_bReadOnly) error = DAOERR_READ_ONLY;
  else if (!database.m_bExclusive) error = DAOERR_SHARED_PASSWORD;
  else if (oldPassword != database.m_key) error = DAOERR_INVALID_PASSWORD;
  else if (!database.m_recordsets.empty()) error = DAOERR_LOCKED;
  if (error) {
    Wipe(newPassword);
    PxDaoErrors::Record(error);
    return PxDaoErrors::StatusOf(error);
  }
  try {
    // Four cases: encrypted to encrypted re-keys in place; encrypted to plain and plain to
    // encrypted need a rewritten file; plain with an empty new password changes nothing and
    // succeeds.
    if (database.m_bEncrypted && !newPassword.empty()) {
      // A new key for the same file: written in place, page by page, in one transaction.
      pxdao::ExecSql(database.m_db, "PRAGMA journal_mode=DELETE");
      // The result is held until write-ahead logging is back on, so a failed re-key does not leave
      // the connection in the other journal mode. m_key changes only after success and so keeps
      // matching the file.
      const int rc = sqlite3_rekey(database.m_db, newPassword.data(), static_cast<int>(newPassword.size()));
      pxdao::ExecSql(database.m_db, "PRAGMA journal_mode=WAL");
      if (rc != SQLITE_OK) pxdao::ThrowSqliteError(database.m_db, rc, DAOERR_RESERVED, {});
      Wipe(database.m_key);
      database.m_key = newPassword;
    } else if (database.m_bEncrypted || !newPassword.empty()) {
      database.ReplaceWithCopy(newPassword);
    }
  } catch (CDaoException* e) {
    Wipe(newPassword);
    // The exception stops here and becomes a recorded error plus a status, which AfxDaoCheck turns
    // back into an exception. One that carries no engine error is reported as DAOERR_RESERVED.
    error = e->m_pErrorInfo ? e->m_pErrorInfo->m_lErrorCode : DAOERR_RESERVED;
    e->Delete();
    PxDaoErrors::Record(error);
    return PxDaoErrors::StatusOf(error);
  }
  Wipe(newPassword);
  return S_OK;
}

// --- CDaoDatabase ---

CDaoDatabase::CDaoDatabase(CDaoWorkspace* pWorkspace)
    : m_pWorkspace(pWorkspace ? pWorkspace : CDaoWorkspace::GetDefault()) {}

// Inside a destructor the virtual call resolves to this class's Close, so an override in a derived
// class does not run here.
CDaoDatabase::~CDaoDatabase() { Close(); }

BOOL CDaoDatabase::IsOpen() const { return m_db != nullptr; }

void CDaoDatabase::CheckOpen() const {
  if (!m_db) AfxThrowDaoException(AFX_DAO_ERROR_OBJECT_NOT_OPEN, E_FAIL);
}

void CDaoDatabase::Open(LPCTSTR lpszName, BOOL bExclusive, BOOL bReadOnly, LPCTSTR lpszConnect) {
  if (IsOpen()) Close();
  if (!m_pWorkspace->IsOpen()) AfxThrowDaoException(AFX_DAO_ERROR_OBJECT_NOT_OPEN, E_FAIL);
  const std::string path(lpszName ? lpszName : "");
  struct stat st {};
  if (path.empty() || stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
    PxDaoErrors::Throw(DAOERR_FILE_NOT_FOUND, path.c_str());
  // The lock stays in a local until the open has succeeded, so any throw before then destroys it
  // and leaves m_pLock untouched.
  auto lock = std::make_unique<pxdao::DatabaseLock>();
  switch (lock->Acquire(path, bExclusive)) {
    case pxdao::DatabaseLock::InUse: PxDaoErrors::Throw(DAOERR_FILE_IN_USE, path.c_str());
    case pxdao::DatabaseLock::OpenedExclusively: PxDaoErrors::Throw(DAOERR_OPENED_EXCLUSIVELY, path.c_str());
    case pxdao::DatabaseLock::Unavailable:
      // Going on without a lock is accepted only for a shared, read-only open; an exclusive or
      // writable one is refused as in use.
      if (bExclusive || !bReadOnly) PxDaoErrors::Throw(DAOERR_FILE_IN_USE, path.c_str());
      break;
    case pxdao::DatabaseLock::Acquired: break;
  }
  m_strName = path.c_str();
  std::string password = PasswordOf(lpszConnect);
  try {
    // A file SQLite reads without a key is plain: a password given for it is ignored.
    OpenConnection(bExclusive, bReadOnly, std::string(), false);
    int rc = Probe(m_db);
    // SQLITE_NOTADB means either an encrypted file or no database at all. Without a password the
    // two cannot be told apart and the format error is raised; with one, a second failure is
    // reported as a wrong password.
    if (rc == SQLITE_NOTADB) {
      CloseConnection();
      if (password.empty()) PxDaoErrors::Throw(DAOERR_UNRECOGNIZED_FORMAT, path.c_str());
      OpenConnection(bExclusive, bReadOnly, password, false);
      rc = Probe(m_db);
      if (rc == SQLITE_NOTADB) PxDaoErrors::Throw(DAOERR_INVALID_PASSWORD);
      m_key = password;
      m_bEncrypted = true;
    }
    if (rc != SQLITE_OK) pxdao::ThrowSqliteError(m_db, rc, DAOERR_CANNOT_OPEN, path);
  } catch (...) {
    // Puts the object back into its closed state before rethrowing, so IsOpen is false and no copy
    // of the key stays in m_key.
    Wipe(password);
    CloseConnection();
    Wipe(m_key);
    m_bEncrypted = false;
    m_strName.Empty();
    throw;
  }
  Wipe(password);
  m_pLock = std::move(lock);
  m_strConnect = lpszConnect;
  m_bExclusive = bExclusive;
  m_bReadOnly = bReadOnly;
  m_pDAODatabase = new DAODatabase(this);
  Register();
}

void CDaoDatabase::Create(LPCTSTR lpszName, LPCTSTR lpszLocale, int dwOptions) {
  if (IsOpen()) Close();
  if (!m_pWorkspace->IsOpen()) AfxThrowDaoException(AFX_DAO_ERROR_OBJECT_NOT_OPEN, E_FAIL);
  const std::string path(lpszName ? lpszName : "");
  struct stat st {};
  if (path.empty()) PxDaoErrors::Throw(DAOERR_FILE_NOT_FOUND, "");
  // An existing file is never overwritten: anything already at the path, even a folder, ends the
  // call here.
  if (stat(path.c_str(), &st) == 0) PxDaoErrors::Throw(DAOERR_DATABASE_EXISTS, path.c_str());
  auto lock = std::make_unique<pxdao::DatabaseLock>();
  if (lock->Acquire(path, false) != pxdao::DatabaseLock::Acquired) PxDaoErrors::Throw(DAOERR_FILE_IN_USE, path.c_str());
  m_strName = path.c_str();
  m_key = PasswordOf(lpszLocale);
  try {
    OpenConnection(false, false, m_key, true);
    // Writing the header makes the file (and, with a key, its encryption) real at once.
    pxdao::ExecSql(m_db, "PRAGMA user_version = 1");
  } catch (...) {
    CloseConnection();
    Wipe(m_key);
    m_strName.Empty();
    // Removes a half-made file; otherwise a second attempt would fail with DAOERR_DATABASE_EXISTS.
    unlink(path.c_str());
    throw;
  }
  m_bEncrypted = !m_key.empty();
  m_pLock = std::move(lock);
  // Records only that a password is in use, not the password itself.
  m_strConnect = m_bEncrypted ? ";pwd=" : "";
  m_bExclusive = m_bReadOnly = false;
  m_pDAODatabase = new DAODatabase(this);
  Register();
}

void CDaoDatabase::OpenConnection(bool bExclusive, bool bReadOnly, const std::string& key, bool bCreate) {
  CloseConnection();
  // One thread uses a connection (its database object's), so SQLite's locking of it is skipped.
  const int flags = (bReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | (bCreate ? SQLITE_OPEN_CREATE : 0) |
                    SQLITE_OPEN_NOMUTEX;
  const int rc = sqlite3_open_v2(m_strName, &m_db, flags, nullptr);
  // SQLite usually hands back a handle even when opening fails, and it must still be closed.
  if (rc != SQLITE_OK) {
    CloseConnection();
    PxDaoErrors::Throw(bCreate ? DAOERR_FILE_NOT_FOUND : DAOERR_CANNOT_OPEN, m_strName);
  }
  // The key has to be set before anything reads the file, so this comes ahead of the Probe below.
  // The busy timeout then makes a statement wait up to 2000 ms for another connection's lock
  // before it fails.
  if (!key.empty()) sqlite3_key(m_db, key.data(), static_cast<int>(key.size()));
  sqlite3_busy_timeout(m_db, 2000);
  pxdao::RegisterJetFunctions(m_db);
  if (Probe(m_db) != SQLITE_OK) return;  // the caller tells the reasons apart
  if (bExclusive) pxdao::ExecSql(m_db, "PRAGMA locking_mode=EXCLUSIVE");
  if (!bReadOnly) {
    // Write-ahead logging: readers and one writer do not block each other, and a commit
    // survives the process being killed at any point.
    pxdao::ExecSql(m_db, "PRAGMA journal_mode=WAL");
    pxdao::ExecSql(m_db, "PRAGMA synchronous=NORMAL");
  }
}

void CDaoDatabase::CloseConnection() {
  if (!m_db) return;
  // sqlite3_close refuses while statements are unfinalized. sqlite3_close_v2 then takes over and
  // frees the connection once the last of them is finalized, so m_db can be dropped either way.
  if (sqlite3_close(m_db) != SQLITE_OK) sqlite3_close_v2(m_db);
  m_db = nullptr;
}

void CDaoDatabase::Close() {
  // Works on a copy, since a recordset that closes may take itself out of m_recordsets through
  // RemoveRecordset, which would upset a loop over the member itself. The table definitions below
  // get the same treatment.
  std::vector<CDaoRecordset*> recordsets = m_recordsets;
  for (CDaoRecordset* pRecordset : recordsets) pRecordset->Close();
  std::vector<CDaoTableDef*> tabledefs = m_tabledefs;
  for (CDaoTableDef* pTableDef : tabledefs) pTableDef->Close();
  CloseConnection();
  Unregister();
  // Released only after the connection is closed, so that nobody else can take the file while it
  // is still in use here.
  m_pLock.reset();
  Wipe(m_key);
  if (!m_strConnect.IsEmpty()) {
    // The connect text may hold the password.
    explicit_bzero(m_strConnect.GetBuffer(0), static_cast<size_t>(m_strConnect.GetLength()));
    m_strConnect.ReleaseBuffer(0);
  }
  m_bEncrypted = false;
  m_transactionLevels.clear();
  delete m_pDAODatabase;
  m_pDAODatabase = nullptr;
}

void CDaoDatabase::Unregister() {
  // The flag keeps m_pWorkspace from being touched by a database that was never opened or has
  // already left, which matters because the workspace may be destroyed first.
  if (m_bRegistered) m_pWorkspace->RemoveDatabase(this);
  m_bRegistered = false;
}

void CDaoDatabase::Register() {
  m_pWorkspace->AddDatabase(this);
  m_bRegistered = true;
}

CString CDaoDatabase::GetName() const { return m_strName; }
CString CDaoDatabase::GetConnect() const { return m_strConnect; }
BOOL CDaoDatabase::CanUpdate() const { return IsOpen() && !m_bReadOnly; }
BOOL CDaoDatabase::CanTransact() const { return IsOpen(); }

void CDaoDatabase::Execute(LPCTSTR lpszSQL, int nOptions) {
  CheckOpen();
  const std::string_view jetSql(lpszSQL ? lpszSQL : "");
  const pxdao::JetTranslation translation = pxdao::TranslateJetSql(jetSql, std::string_view(m_strName));
  if (!translation.ok) PxDaoErrors::Throw(DAOERR_QUERY_SYNTAX, std::string(jetSql).c_str());
  PrepareForWrite();
  m_lRecordsAffected = 0;
  const char* sql = translation.sql.c_str();
  // Each pass prepares one statement and moves sql to the text after it, so "CREATE ...; INSERT
  // ..." compiles the INSERT once the table exists.
  while (*sql) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, sql, -1, &raw, &tail);
    if (rc != SQLITE_OK) pxdao::ThrowSqliteError(m_db, rc, DAOERR_QUERY_SYNTAX, jetSql);
    sql = tail;
    if (!raw) continue;  // blanks or comments only
    struct Finalizer {
      sqlite3_stmt* p;
      ~Finalizer() { sqlite3_finalize(p); }
    } finalizer{raw};
    // Refuses a statement that only reads and returns columns, which is a SELECT. Read-only
    // statements without columns pass.
    if (sqlite3_stmt_readonly(raw) && sqlite3_column_count(raw) > 0) PxDaoErrors::Throw(DAOERR_SELECT_EXECUTE);
    // There is no way to supply values here, so a statement with parameters left in it is an
    // error.
    if (sqlite3_bind_parameter_count(raw) > 0) PxDaoErrors::Throw(DAOERR_TOO_FEW_PARAMETERS, "?");
    int step;
    while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
    }
    if (step != SQLITE_DONE) pxdao::ThrowSqliteError(m_db, step, DAOERR_QUERY_SYNTAX, jetSql);
    m_lRecordsAffected += sqlite3_changes(m_db);
  }
  (void)nOptions;
}

short CDaoDatabase::GetTableDefCount() {
  CheckOpen();
  return static_cast<short>(pxdao::ListTables(m_db).size());
}

void CDaoDatabase::GetTableDefInfo(int nIndex, CDaoTableDefInfo& tabledefinfo, DWORD dwInfoOptions) {
  CheckOpen();
  const std::vector<std::string> tables = pxdao::ListTables(m_db);
  if (nIndex < 0 || nIndex >= static_cast<int>(tables.size())) PxDaoErrors::Throw(DAOERR_ITEM_NOT_FOUND, "");
  GetTableDefInfo(tables[static_cast<size_t>(nIndex)].c_str(), tabledefinfo, dwInfoOptions);
}

void CDaoDatabase::GetTableDefInfo(LPCTSTR lpszName, CDaoTableDefInfo& tabledefinfo, DWORD dwInfoOptions) {
  CheckOpen();
  std::string table;
  if (!pxdao::FindTable(m_db, lpszName ? lpszName : "", table)) PxDaoErrors::Throw(DAOERR_ITEM_NOT_FOUND, lpszName);
  tabledefinfo = CDaoTableDefInfo();
  tabledefinfo.m_strName = table.c_str();
  tabledefinfo.m_bUpdatable = CanUpdate();
  // Counting reads through the table or an index, so it is done only when the caller asks for more
  // than the primary information.
  if (dwInfoOptions & (AFX_DAO_SECONDARY_INFO | AFX_DAO_ALL_INFO)) {
    pxdao::Statement count(m_db, "SELECT count(*) FROM " + pxdao::QuoteName(table));
    count.Step();
    tabledefinfo.m_lRecordCount = static_cast<long>(count.ColumnInt64(0));
  }
}

void CDaoDatabase::DeleteTableDef(LPCTSTR lpszName) {
  CheckOpen();
  std::string table;
  if (!pxdao::FindTable(m_db, lpszName ? lpszName : "", table)) PxDaoErrors::Throw(DAOERR_ITEM_NOT_FOUND, lpszName);
  // SQLite will not drop a table while a statement on the same connection is still reading, so the
  // recordsets have to finish first.
  PrepareForWrite();
  pxdao::ExecSql(m_db, "DROP TABLE " + pxdao::QuoteName(table));
}

void CDaoDatabase::PrepareForWrite() {
  // Loops over the member list directly, so FinishReadAhead must not add or remove recordsets.
  for (CDaoRecordset* pRecordset : m_recordsets) pRecordset->FinishReadAhead();
}

void CDaoDatabase::AddRecordset(CDaoRecordset* pRecordset) { m_recordsets.push_back(pRecordset); }
void CDaoDatabase::RemoveRecordset(CDaoRecordset* pRecordset) {
  m_recordsets.erase(std::remove(m_recordsets.begin(), m_recordsets.end(), pRecordset), m_recordsets.end());
}
void CDaoDatabase::AddTableDef(CDaoTableDef* pTableDef) { m_tabledefs.push_back(pTableDef); }
void CDaoDatabase::RemoveTableDef(CDaoTableDef* pTableDef) {
  m_tabledefs.erase(std::remove(m_tabledefs.begin(), m_tabledefs.end(), pTableDef), m_tabledefs.end());
}

// A database may join at any depth. If its first level is 2, that one issues BEGIN, and level 3
// then issues SAVEPOINT px_level_3.
void CDaoDatabase::BeginTransLevel(int nDepth) {
  CheckOpen();
  PrepareForWrite();
  // The outermost level is a transaction, the inner ones savepoints named by their depth.
  if (m_transactionLevels.empty()) pxdao::ExecSql(m_db, "BEGIN");
  else pxdao::ExecSql(m_db, "SAVEPOINT px_level_" + std::to_string(nDepth));
  m_transactionLevels.push_back(nDepth);
}

void CDaoDatabase::EndTransLevel(int nDepth, bool bCommit) {
  // Ignores levels this file did not join: with only level 1 on the list, ending level 2 does
  // nothing.
  if (!m_db || m_transactionLevels.empty() || m_transactionLevels.back() != nDepth) return;
  PrepareForWrite();
  if (sqlite3_get_autocommit(m_db)) {
    // A failed write (a full disk) rolled the whole transaction back: nothing is left to end.
    // A rollback has nothing more to do; a commit must not be reported as done.
    m_transactionLevels.clear();
    if (bCommit) PxDaoErrors::Throw(DAOERR_NO_TRANSACTION);
    return;
  }
  if (m_transactionLevels.size() == 1) {
    pxdao::ExecSql(m_db, bCommit ? "COMMIT" : "ROLLBACK");
  } else {
    const std::string savepoint = "px_level_" + std::to_string(nDepth);
    // ROLLBACK TO undoes the changes but leaves the savepoint on SQLite's stack, so RELEASE
    // follows in both cases.
    if (!bCommit) pxdao::ExecSql(m_db, "ROLLBACK TO " + savepoint);
    pxdao::ExecSql(m_db, "RELEASE " + savepoint);
  }
  m_transactionLevels.pop_back();
}

void CDaoDatabase::ReplaceWithCopy(const std::string& newKey) {
  const std::string path(m_strName);
  const std::string copyPath = path + ".rekey-" + std::to_string(getpid());
  // Clears a leftover of the same name, as O_EXCL below would otherwise fail. The copy sits beside
  // the original because rename replaces a file in one step only within a file system.
  unlink(copyPath.c_str());
  // The connection may not create files, so the copy starts as an empty file of our own.
  const int fd = open(copyPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) PxDaoErrors::Throw(DAOERR_CANNOT_OPEN, copyPath.c_str());
  close(fd);
  try {
    pxdao::Statement attach(m_db, "ATTACH DATABASE ?1 AS px_copy KEY ?2");
    attach.BindText(1, copyPath);
    attach.BindText(2, newKey);
    attach.Run();
    try {
      pxdao::ExecSql(m_db, "SELECT sqlcipher_export('px_copy')");
    } catch (...) {
      pxdao::ExecSql(m_db, "DETACH DATABASE px_copy");
      throw;
    }
    pxdao::ExecSql(m_db, "DETACH DATABASE px_copy");
  } catch (...) {
    unlink(copyPath.c_str());
    throw;
  }
  // Closing checkpoints the write-ahead log into the old file, which is then replaced whole.
  CloseConnection();
  // The copy's contents reach the disk before the rename and the folder entry after it, so a power
  // loss should leave either the old file or the complete new one under the path.
  SyncPath(copyPath, O_RDONLY);
  const bool replaced = rename(copyPath.c_str(), path.c_str()) == 0;
  if (replaced) {
    SyncPath(FolderOf(path), O_RDONLY | O_DIRECTORY);
    Wipe(m_key);
    m_key = newKey;
    m_bEncrypted = !newKey.empty();
  } else {
    unlink(copyPath.c_str());
  }
  // Reopens in both outcomes. After a failed rename m_key is still the old key, which fits the old
  // file, so the database stays usable when the error is raised.
  OpenConnection(m_bExclusive, m_bReadOnly, m_key, false);
  if (!replaced) PxDaoErrors::Throw(DAOERR_RESERVED);
}
