/*
 * Builds and reads table definitions over an SQLite connection, as a small state machine. A new
 * definition only collects fields and indexes in memory until Append turns them into one CREATE
 * TABLE plus its CREATE INDEX statements. An opened one answers from a cached schema, runs each
 * change at once as its own SQL statement and then reads the schema again. Getters and creators
 * branch on that state, so callers use the same methods before and after Append. Opening or
 * creating registers the object with its database, and Close takes it off again.
 */
#include "platform/dao/dao_tabledef.h"

#include "platform/dao/dao_database.h"
#include "platform/dao/internal/table_schema.h"
#include "platform/dao/jet_dialect.h"
#include "platform/dao/sql_tokenizer.h"

IMPLEMENT_DYNAMIC(CDaoTableDef, CObject)

namespace {

// A null field array or a count of zero or less gives an empty list, which callers treat as an
// index without fields.
std::vector<CDaoIndexFieldInfo> FieldsOf(const CDaoIndexInfo& indexinfo) {
  std::vector<CDaoIndexFieldInfo> fields;
  for (short i = 0; indexinfo.m_pFieldInfos && i < indexinfo.m_nFields; ++i) fields.push_back(indexinfo.m_pFieldInfos[i]);
  return fields;
}

// A copy that owns its field list.
CDaoIndexInfo OwnedCopy(const CDaoIndexInfo& indexinfo) {
  CDaoIndexInfo copy = indexinfo;
  copy.m_fieldInfos = FieldsOf(indexinfo);
  // Must follow the assignment above: until then the copied pointer still leads to the caller's
  // array, which may be gone before the copy is.
  copy.m_pFieldInfos = copy.m_fieldInfos.data();
  copy.m_nFields = static_cast<short>(copy.m_fieldInfos.size());
  return copy;
}

// Fields A and B with B descending give "A, B DESC", each name quoted. Used for both PRIMARY KEY
// and CREATE INDEX.
std::string ColumnList(const std::vector<CDaoIndexFieldInfo>& fields) {
  std::string list;
  for (const CDaoIndexFieldInfo& field : fields) {
    if (!list.empty()) list += ", ";
    list += pxdao::QuoteName(std::string_view(field.m_strName));
    if (field.m_bDescending) list += " DESC";
  }
  return list;
}

}  // namespace

CDaoTableDef::CDaoTableDef(CDaoDatabase* pDatabase) : m_pDatabase(pDatabase) {}

CDaoTableDef::~CDaoTableDef() { Close(); }

// TRUE for a new, unwritten table too, although GetSchema raises for one until Append.
BOOL CDaoTableDef::IsOpen() const { return m_state != Closed; }

void CDaoTableDef::Open(LPCTSTR lpszName) {
  Close();
  m_pDatabase->CheckOpen();
  std::string table;
  if (!pxdao::FindTable(m_pDatabase->GetConnection(), lpszName ? lpszName : "", table))
    PxDaoErrors::Throw(DAOERR_ITEM_NOT_FOUND, lpszName);
  m_strName = table.c_str();
  // Runs before the state change and the registration, so a failed read leaves the definition
  // closed and unknown to the database.
  Reload();
  m_state = Opened;
  m_pDatabase->AddTableDef(this);
}

void CDaoTableDef::Create(LPCTSTR lpszName, long lAttributes, LPCTSTR lpszSrcTable, LPCTSTR lpszConnect) {
  Close();
  m_pDatabase->CheckOpen();
  if (!lpszName || !*lpszName) PxDaoErrors::Throw(DAOERR_INVALID_ARGUMENT);
  m_strName = lpszName;
  m_state = New;
  m_pDatabase->AddTableDef(this);
}

void CDaoTableDef::Close() {
  // A closed definition returns before touching m_pDatabase, so a second Close, or the destructor
  // after Close, does nothing.
  if (m_state == Closed) return;
  m_state = Closed;
  m_pSchema.reset();
  m_newFields.clear();
  m_newIndexes.clear();
  m_pDatabase->RemoveTableDef(this);
}

// The new schema is read in full before it replaces the old one, so a failed read keeps the old. A
// success destroys the old one, and references taken from GetSchema earlier are then dangling.
void CDaoTableDef::Reload() {
  m_pSchema = std::make_unique<pxdao::TableSchema>(
      pxdao::ReadTableSchema(m_pDatabase->GetConnection(), std::string(m_strName)));
}

const pxdao::TableSchema& CDaoTableDef::GetSchema() const {
  if (!m_pSchema) AfxThrowDaoException(AFX_DAO_ERROR_OBJECT_NOT_OPEN, E_FAIL);
  return *m_pSchema;
}

CString CDaoTableDef::GetName() const { return m_strName; }
BOOL CDaoTableDef::CanUpdate() const { return m_pDatabase->CanUpdate(); }

long CDaoTableDef::GetRecordCount() {
  // Called only for its check: it raises for a closed or new definition, which has no table to
  // count.
  GetSchema();
  pxdao::Statement count(m_pDatabase->GetConnection(), "SELECT count(*) FROM " + pxdao::QuoteName(std::string_view(m_strName)));
  count.Step();
  return static_cast<long>(count.ColumnInt64(0));
}

short CDaoTableDef::GetFieldCount() {
  if (m_state == New) return static_cast<short>(m_newFields.size());
  return static_cast<short>(GetSchema().columns.size());
}

void CDaoTableDef::GetFieldInfo(int nIndex, CDaoFieldInfo& fieldinfo, DWORD dwInfoOptions) {
  if (m_state == New) {
    if (nIndex < 0 || nIndex >= static_cast<int>(m_newFields.size())) PxDaoErrors::Throw(DAOERR_ITEM_NOT_FOUND, "");
    // Gives back the field as it was passed to CreateField; the attributes derived further down
    // apply only to tables read from the file.
    fieldinfo = m_newFields[static_cast<size_t>(nIndex)];
    return;
  }
  const pxdao::TableSchema& schema = GetSchema();
  if (nIndex < 0 || nIndex >= static_cast<int>(schema.columns.size())) PxDaoErrors::Throw(DAOERR_ITEM_NOT_FOUND, "");
  const pxdao::ColumnDef& column = schema.columns[static_cast<size_t>(nIndex)];
  // Clears what the caller's struct held, so a default value from an earlier call can't linger
  // when it isn't asked for.
  fieldinfo = CDaoFieldInfo();
  fieldinfo.m_strName = column.name.c_str();
  fieldinfo.m_nType = column.type.nType;
  fieldinfo.m_lSize = column.type.lSize;
  fieldinfo.m_nOrdinalPosition = static_cast<short>(nIndex);
  const bool variable = column.type.nType == dbText || column.type.nType == dbMemo || column.type.nType == dbLongBinary;
  // A dbText column gets dbVariableField and dbUpdatableField; an auto-increment dbLong gets
  // dbFixedField, dbUpdatableField and dbAutoIncrField.
  fieldinfo.m_lAttributes = (variable ? dbVariableField : dbFixedField) | dbUpdatableField |
                            (column.autoIncrement ? dbAutoIncrField : 0);
  fieldinfo.m_bRequired = column.notNull;
  fieldinfo.m_bAllowZeroLength = variable;
  fieldinfo.m_strSourceField = column.name.c_str();
  fieldinfo.m_strSourceTable = m_strName;
  if (dwInfoOptions & (AFX_DAO_SECONDARY_INFO | AFX_DAO_ALL_INFO)) fieldinfo.m_strDefaultValue = column.defaultValue.c_str();
}

void CDaoTableDef::GetFieldInfo(LPCTSTR lpszName, CDaoFieldInfo& fieldinfo, DWORD dwInfoOptions) {
  const std::string_view name(lpszName ? lpszName : "");
  if (m_state == New) {
    for (size_t i = 0; i < m_newFields.size(); ++i) {
      if (pxdao::EqualsNoCase(std::string_view(m_newFields[i].m_strName), name))
        return GetFieldInfo(static_cast<int>(i), fieldinfo, dwInfoOptions);
    }
    PxDaoErrors::Throw(DAOERR_ITEM_NOT_FOUND, lpszName);
  }
  const int nIndex = GetSchema().FindColumn(name);
  if (nIndex < 0) PxDaoErrors::Throw(DAOERR_ITEM_NOT_FOUND, lpszName);
  GetFieldInfo(nIndex, fieldinfo, dwInfoOptions);
}

short CDaoTableDef::GetIndexCount() {
  if (m_state == New) return static_cast<short>(m_newIndexes.size());
  return static_cast<short>(GetSchema().indexes.size());
}

void CDaoTableDef::GetIndexInfo(int nIndex, CDaoIndexInfo& indexinfo, DWORD dwInfoOptions) {
  if (m_state == New) {
    if (nIndex < 0 || nIndex >= static_cast<int>(m_newIndexes.size())) PxDaoErrors::Throw(DAOERR_ITEM_NOT_FOUND, "");
    // The caller gets its own field list, which stays valid after Append or Close empties
    // m_newIndexes.
    indexinfo = OwnedCopy(m_newIndexes[static_cast<size_t>(nIndex)]);
    return;
  }
  const pxdao::TableSchema& schema = GetSchema();
  if (nIndex < 0 || nIndex >= static_cast<int>(schema.indexes.size())) PxDaoErrors::Throw(DAOERR_ITEM_NOT_FOUND, "");
  const pxdao::IndexDef& index = schema.indexes[static_cast<size_t>(nIndex)];
  pxdao::FillIndexInfo(index, indexinfo);
}

void CDaoTableDef::GetIndexInfo(LPCTSTR lpszName, CDaoIndexInfo& indexinfo, DWORD dwInfoOptions) {
  const std::string_view name(lpszName ? lpszName : "");
  for (short i = 0; i < GetIndexCount(); ++i) {
    CDaoIndexInfo candidate;
    GetIndexInfo(i, candidate, dwInfoOptions);
    if (pxdao::EqualsNoCase(std::string_view(candidate.m_strName), name)) {
      // candidate dies at the end of this pass, so the result needs a field list of its own.
      indexinfo = OwnedCopy(candidate);
      return;
    }
  }
  PxDaoErrors::Throw(DAOERR_ITEM_NOT_FOUND, lpszName);
}

void CDaoTableDef::CreateField(LPCTSTR lpszName, short nType, long lSize, long lAttributes) {
  CDaoFieldInfo fieldinfo;
  fieldinfo.m_strName = lpszName;
  fieldinfo.m_nType = nType;
  fieldinfo.m_lSize = lSize;
  fieldinfo.m_lAttributes = lAttributes;
  CreateField(fieldinfo);
}

void CDaoTableDef::CreateField(CDaoFieldInfo& fieldinfo) {
  if (m_state == Closed) AfxThrowDaoException(AFX_DAO_ERROR_OBJECT_NOT_OPEN, E_FAIL);
  if (fieldinfo.m_strName.IsEmpty()) PxDaoErrors::Throw(DAOERR_INVALID_ARGUMENT);
  pxdao::DeclaredTypeFor(fieldinfo.m_nType, fieldinfo.m_lSize);  // raises for an unknown type
  if (m_state == New) {
    for (const CDaoFieldInfo& field : m_newFields) {
      // Names differing only in case count as duplicates, as they do in SQLite. For an existing
      // table this check is left to the ALTER TABLE statement.
      if (field.m_strName.CompareNoCase(fieldinfo.m_strName) == 0) PxDaoErrors::Throw(DAOERR_FIELD_EXISTS, fieldinfo.m_strName);
    }
    m_newFields.push_back(fieldinfo);
    return;
  }
  // Comes before the statement because open recordsets must finish reading ahead before anything
  // writes through the connection. The other schema changes here keep the same order.
  m_pDatabase->PrepareForWrite();
  std::string sql = "ALTER TABLE " + pxdao::QuoteName(std::string_view(m_strName)) + " ADD COLUMN " +
                    pxdao::QuoteName(std::string_view(fieldinfo.m_strName)) + " " +
                    pxdao::DeclaredTypeFor(fieldinfo.m_nType, fieldinfo.m_lSize);
  pxdao::ExecSql(m_pDatabase->GetConnection(), sql);
  Reload();
}

std::string CDaoTableDef::IndexSql(const CDaoIndexInfo& indexinfo) const {
  const std::vector<CDaoIndexFieldInfo> fields = FieldsOf(indexinfo);
  if (fields.empty() || indexinfo.m_strName.IsEmpty()) PxDaoErrors::Throw(DAOERR_INVALID_ARGUMENT);
  // The name goes through StoredIndexName together with the table name. DeleteIndex builds it the
  // same way, so the two must change together or DROP INDEX won't find the index.
  return std::string(indexinfo.m_bUnique || indexinfo.m_bPrimary ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
         pxdao::QuoteName(pxdao::StoredIndexName(std::string_view(m_strName), std::string_view(indexinfo.m_strName))) +
         " ON " + pxdao::QuoteName(std::string_view(m_strName)) + " (" + ColumnList(fields) + ")";
}

void CDaoTableDef::CreateIndex(CDaoIndexInfo& indexinfo) {
  if (m_state == Closed) AfxThrowDaoException(AFX_DAO_ERROR_OBJECT_NOT_OPEN, E_FAIL);
  if (m_state == New) {
    // Only the fields are checked here. A missing name raises later, in IndexSql during Append,
    // and a primary index needs none because it becomes a PRIMARY KEY clause.
    if (FieldsOf(indexinfo).empty()) PxDaoErrors::Throw(DAOERR_INVALID_ARGUMENT);
    m_newIndexes.push_back(OwnedCopy(indexinfo));
    return;
  }
  // SQLite can't add a primary key to an existing table, so a primary index is refused here, as is
  // a name already in use.
  if (GetSchema().FindIndex(std::string_view(indexinfo.m_strName)) >= 0 || indexinfo.m_bPrimary)
    PxDaoErrors::Throw(DAOERR_NOT_SUPPORTED);
  m_pDatabase->PrepareForWrite();
  pxdao::ExecSql(m_pDatabase->GetConnection(), IndexSql(indexinfo));
  Reload();
}

void CDaoTableDef::DeleteIndex(LPCTSTR lpszName) {
  const pxdao::TableSchema& schema = GetSchema();
  const int nIndex = schema.FindIndex(lpszName ? lpszName : "");
  if (nIndex < 0) PxDaoErrors::Throw(DAOERR_ITEM_NOT_FOUND, lpszName);
  // The primary key is part of the table's own definition, and SQLite's DROP INDEX can't remove
  // it.
  if (schema.indexes[static_cast<size_t>(nIndex)].primary) PxDaoErrors::Throw(DAOERR_NOT_SUPPORTED);
  m_pDatabase->PrepareForWrite();
  pxdao::ExecSql(m_pDatabase->GetConnection(),
                 "DROP INDEX " + pxdao::QuoteName(pxdao::StoredIndexName(std::string_view(m_strName), lpszName)));
  Reload();
}

void CDaoTableDef::Append() {
  if (m_state != New) PxDaoErrors::Throw(DAOERR_NOT_SUPPORTED);
  if (m_newFields.empty()) PxDaoErrors::Throw(DAOERR_INVALID_ARGUMENT);
  std::string table = pxdao::QuoteName(std::string_view(m_strName));
  std::string sql = "CREATE TABLE " + table + " (";
  // Set once the statement holds a primary key of either kind, since SQLite allows one per table.
  bool hasRowidKey = false;
  for (size_t i = 0; i < m_newFields.size(); ++i) {
    const CDaoFieldInfo& field = m_newFields[i];
    if (i) sql += ", ";
    sql += pxdao::QuoteName(std::string_view(field.m_strName)) + " ";
    // SQLite accepts AUTOINCREMENT only on an INTEGER PRIMARY KEY column, so the key is written
    // inline and the rest of the loop body is skipped. Fields Id (dbLong, dbAutoIncrField) and
    // Name start the statement as Id INTEGER PRIMARY KEY AUTOINCREMENT, Name and its declared
    // type.
    if (field.m_nType == dbLong && (field.m_lAttributes & dbAutoIncrField) && !hasRowidKey) {
      sql += "INTEGER PRIMARY KEY AUTOINCREMENT";
      hasRowidKey = true;
      continue;
    }
    sql += pxdao::DeclaredTypeFor(field.m_nType, field.m_lSize);
    if (field.m_bRequired) sql += " NOT NULL";
    if (!field.m_strDefaultValue.IsEmpty()) {
      // The default is a Jet expression and is translated first. SQLite needs the parentheses
      // around any default that isn't a plain literal.
      const pxdao::JetTranslation value = pxdao::TranslateJetSql(std::string_view(field.m_strDefaultValue), {});
      if (!value.ok) PxDaoErrors::Throw(DAOERR_EXPRESSION_SYNTAX);
      sql += " DEFAULT (" + value.sql + ")";
    }
  }
  std::vector<std::string> indexSql;
  for (const CDaoIndexInfo& index : m_newIndexes) {
    const std::vector<CDaoIndexFieldInfo> fields = FieldsOf(index);
    if (index.m_bPrimary && !hasRowidKey) {
      sql += ", PRIMARY KEY (" + ColumnList(fields) + ")";
      hasRowidKey = true;
    } else if (!index.m_bPrimary) {
      indexSql.push_back(IndexSql(index));
    }
  }
  sql += ")";
  sqlite3* db = m_pDatabase->GetConnection();
  m_pDatabase->PrepareForWrite();
  // Makes the table and its indexes appear together or not at all. A savepoint also works inside a
  // transaction that is already open, where BEGIN would fail. All SQL text is ready by now, so a
  // bad default or index raises before anything is written.
  pxdao::ExecSql(db, "SAVEPOINT px_append");
  try {
    pxdao::ExecSql(db, sql);
    for (const std::string& statement : indexSql) pxdao::ExecSql(db, statement);
    pxdao::ExecSql(db, "RELEASE px_append");
  } catch (...) {
    // ROLLBACK TO undoes the work but leaves the savepoint on the stack, hence the RELEASE. The
    // result is ignored so that the first error is the one rethrown.
    sqlite3_exec(db, "ROLLBACK TO px_append; RELEASE px_append", nullptr, nullptr, nullptr);
    throw;
  }
  // Reached only on success; after a failure the state and both lists remain, so Append can be
  // called again. Create has already registered the object with the database.
  m_newFields.clear();
  m_newIndexes.clear();
  m_state = Opened;
  Reload();
}
