/*
 * Runs a DAO-style record cursor over SQLite: open, move, find, seek, read, edit and delete. Open
 * chooses between a keyed source (row ids, writable) and copied rows, prepares the statements in a
 * RecordsetState, and Restart puts the cursor on the first record. Moves end in GoTo, which reads
 * ahead as far as needed and lets LoadCurrent decide where ReadField takes values from. Edit or
 * AddNew fills a buffer, SetFieldValue changes it, and Update writes the changed fields and
 * repairs the key list and cursor.
 */
#include "platform/dao/dao_recordset.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/dao/dao_database.h"
#include "platform/dao/dao_exception.h"
#include "platform/dao/dao_tabledef.h"
#include "platform/dao/internal/field_types.h"
#include "platform/dao/internal/row_store.h"
#include "platform/dao/internal/select_shape.h"
#include "platform/dao/internal/sqlite_statement.h"
#include "platform/dao/internal/table_schema.h"
#include "platform/dao/jet_dialect.h"
#include "platform/dao/sql_tokenizer.h"

IMPLEMENT_DYNAMIC(CDaoRecordset, CObject)

namespace pxdao {

struct FieldMeta {
  std::string name;
  FieldType type;
  std::string sourceField;  // the table column it shows; empty for an expression
  // Concerns the column alone; a write also needs the recordset's own updatable flag.
  bool updatable = false;
};

// The records behind a CDaoRecordset. Keyed sources (a table, or a query over one table)
// hold the row ids of the records in order and read a record by its id when the cursor
// comes back to it; the others hold copies of the rows. Both read ahead lazily with one
// stepping statement, so moving forward reads straight from it.
struct RecordsetState {
  CDaoDatabase* pDatabase = nullptr;
  sqlite3* db = nullptr;
  int nOpenType = dbOpenDynaset;
  int nOptions = 0;
  std::string sourceText;  // the SQL or table name as given
  std::string table;       // the table keyed sources read and write
  bool keyed = false;
  bool updatable = false;
  std::vector<FieldMeta> fields;

  // Table-type: the table's indexes and the current one.
  TableSchema schema;
  // -1 means no index, otherwise a place in schema.indexes. It must agree with the ORDER BY in
  // stepperSql, so SetCurrentIndex changes both together.
  int currentIndex = -1;

  std::string stepperSql, lookupSql, selectList, fromAndWhere;
  Statement stepper;
  bool stepperDone = true;
  bool stepperOnLast = false;  // the stepper still holds the last record read
  Statement lookup;
  // Row ids in record order, as far as they have been read. With a current index the list must
  // stay in index order, because IndexPositionOf bisects it.
  std::vector<int64_t> keys;
  RowStore rows;  // the rows of sources without keys
  // Maps a row id to its index in keys and counts only while positionsValid is set. An insert
  // before the end, a move or a delete drops it, and EnsurePositions builds it again when a key is
  // looked up.
  std::unordered_map<int64_t, size_t> positions;
  bool positionsValid = false;

  // Cursor: pos is the record's index; -1 at BOF, count() at EOF. After Delete it names
  // the record that followed the deleted one.
  long pos = -1;
  bool bof = true, eof = true;
  bool currentDeleted = false;
  // Where ReadField finds the current record: in the stepping statement's own row, in currentRow
  // as filled by the lookup, or in the RowStore copy. Missing means the lookup found no such row,
  // None that no record is loaded.
  enum Source { None, Stepper, Row, Cache, Missing };
  Source source = None;
  std::vector<COleVariant> currentRow;

  short editMode = dbEditNone;
  // The row id taken by Edit and used in Update's WHERE clause. AddNew leaves it alone, since
  // SQLite supplies the id of a new row.
  int64_t editKey = 0;
  std::vector<COleVariant> buffer;
  // One flag per field, set by StoreField. Update writes just the flagged fields, so the others
  // keep their stored value on an edit and get the column's default on an insert.
  std::vector<bool> dirty;
  std::vector<size_t> changedFields;  // Update's list of the dirty fields
  bool hasLastModified = false;
  int64_t lastModified = 0;
  // Prepared writes by their SQL text. An unordered_map does not move its elements when it grows,
  // which is what lets pLastInsert and pLastUpdate point into it.
  std::unordered_map<std::string, Statement> writeStatements;
  // The last INSERT / UPDATE and the fields it writes, reused while they stay the same.
  Statement* pLastInsert = nullptr;
  std::vector<bool> lastInsertFields;
  Statement* pLastUpdate = nullptr;
  std::vector<bool> lastUpdateFields;
  std::unordered_map<std::string, Statement> seekStatements;

  size_t Count() const { return keyed ? keys.size() : rows.RowCount(); }
  // Keyed statements select the row id as column 0, so their fields begin at column 1.
  int FirstFieldColumn() const { return keyed ? 1 : 0; }

  void Prepare(std::string_view subject) {
    // Compiles stepperSql and throws for anything a recordset cannot read. Open counts on that
    // throw to fall back from the keyed form of a query to the plain one.
    stepper = Statement(db, stepperSql, DAOERR_QUERY_SYNTAX, subject);
    if (stepper.HasMoreStatements()) PxDaoErrors::Throw(DAOERR_QUERY_SYNTAX, std::string(subject).c_str());
    // A recordset reads: action queries belong to Execute.
    if (stepper.ColumnCount() == 0 || !sqlite3_stmt_readonly(stepper.Get())) PxDaoErrors::Throw(DAOERR_INVALID_OPERATION);
    // Nothing here binds values to the source query, and SQLite reads an unbound parameter as
    // NULL, so such a query is refused instead of giving wrong records.
    if (sqlite3_bind_parameter_count(stepper.Get()) > 0) PxDaoErrors::Throw(DAOERR_TOO_FEW_PARAMETERS, "?");
  }

  // Takes one more record from the stepper into keys or rows. Once the end is reached stepperDone
  // blocks further steps, because stepping a finished SQLite statement again can start it over
  // from the first row.
  bool FetchNext() {
    if (stepperDone) return false;
    if (!stepper.Step()) {
      stepperDone = true;
      stepperOnLast = false;
      stepper.Reset();
      return false;
    }
    if (keyed) {
      keys.push_back(stepper.ColumnInt64(0));
      // A key added at the end shifts no other, so a valid map can be extended instead of rebuilt.
      if (positionsValid) positions[keys.back()] = keys.size() - 1;
    } else {
      rows.Append(stepper.Get(), 0);
    }
    stepperOnLast = true;
    return true;
  }

  // Reads ahead until record index exists. With 2 records read and index 4 it fetches up to 3
  // more; false means the source ended first, so everything has been read.
  bool EnsureFetched(size_t index) {
    while (Count() <= index && FetchNext()) {
    }
    return index < Count();
  }

  void Drain() {
    // Stepping on replaces the row the cursor may be reading from. In that case the record is
    // loaded again afterwards, this time through the lookup, since stepperDone is then set.
    const bool onStepper = source == Stepper;
    while (FetchNext()) {
    }
    if (onStepper) LoadCurrent();
  }

  void EnsurePositions() {
    // The map has to cover the whole set before a missing key can mean "not in the set", so the
    // source is read to its end first.
    Drain();
    if (positionsValid) return;
    positions.clear();
    positions.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) positions.emplace(keys[i], i);
    positionsValid = true;
  }

  // Settles where the current record's fields come from. pos must name an existing entry of keys
  // when the source is keyed.
  void LoadCurrent() {
    if (!keyed) {
      source = Cache;  // the copy holds the row already, nearer than the statement
      return;
    }
    const size_t index = static_cast<size_t>(pos);
    // The stepper's row can serve directly only while it is the newest record read and is also the
    // one wanted. This spares a lookup per record when moving forward.
    if (stepperOnLast && !stepperDone && index + 1 == keys.size()) {
      source = Stepper;
      return;
    }
    // SQLite refuses to bind to a statement that is still in the middle of a step, so the reset
    // comes before the new key.
    lookup.Reset();
    lookup.BindInt64(1, keys[index]);
    if (!lookup.Step()) {
      source = Missing;  // deleted by another connection
      return;
    }
    currentRow.resize(fields.size());
    for (size_t i = 0; i < fields.size(); ++i)
      ReadColumn(lookup.Get(), static_cast<int>(i) + 1, fields[i].type.nType, currentRow[i]);
    // The values are copied by now; the reset keeps the idle lookup from holding a read open on
    // the database between moves.
    lookup.Reset();
    source = Row;
  }

  // The buffer keeps its values until the next Edit or AddNew replaces them.
  void DiscardEdit() { editMode = dbEditNone; }

  // Puts the cursor on record target, at BOF when target is negative, or at EOF when it lies past
  // the last record. A pending edit is dropped in each case. LoadCurrent runs only after
  // EnsureFetched has confirmed the record, because it indexes keys with pos.
  void GoTo(long target) {
    DiscardEdit();
    currentDeleted = false;
    source = None;
    if (target < 0) {
      pos = -1;
      bof = true;
      // An empty set is at BOF and EOF at once; one record read is enough to know that it is not.
      eof = !EnsureFetched(0);
      return;
    }
    if (!EnsureFetched(static_cast<size_t>(target))) {
      // The source is used up here, so Count() is the full number. With 5 records a target of 9
      // gives pos 5, and MovePrev from there reaches record 4.
      pos = static_cast<long>(Count());
      eof = true;
      bof = Count() == 0;
      return;
    }
    pos = target;
    bof = eof = false;
    LoadCurrent();
  }

  // Forgets what has been read and runs the source again from the start. Open, Requery and
  // SetCurrentIndex share it; the prepared statements and the current index are kept.
  void Restart() {
    DiscardEdit();
    keys.clear();
    rows.Clear();
    positions.clear();
    positionsValid = false;
    stepper.Reset();
    // For dbAppendOnly the source counts as finished from the outset, so no existing record is
    // read and the set starts empty. Records added later still enter keys through PlaceKey.
    stepperDone = (nOptions & dbAppendOnly) != 0;
    stepperOnLast = false;
    GoTo(0);
  }

  // Tells two failures apart: no record under the cursor, and a record that is gone, either
  // deleted through this recordset or not found by the lookup.
  void CheckCurrent() const {
    if (bof || eof) PxDaoErrors::Throw(DAOERR_NO_CURRENT_RECORD);
    if (currentDeleted || source == Missing) PxDaoErrors::Throw(DAOERR_RECORD_DELETED);
  }

  void ReadField(size_t i, COleVariant& value) {
    // During an edit the buffer answers, so callers see the values they have just set, and a
    // record begun with AddNew can be read back without any current record.
    if (editMode != dbEditNone) {
      value = buffer[i];
      return;
    }
    CheckCurrent();
    switch (source) {
      case Stepper: ReadColumn(stepper.Get(), static_cast<int>(i) + FirstFieldColumn(), fields[i].type.nType, value); break;
      case Row: value = currentRow[i]; break;
      case Cache: ReadValue(rows.Get(static_cast<size_t>(pos), i), fields[i].type.nType, value); break;
      default: PxDaoErrors::Throw(DAOERR_NO_CURRENT_RECORD);
    }
  }

  size_t FieldIndex(LPCTSTR lpszName) const {
    const std::string_view name(lpszName ? lpszName : "");
    // Names match without regard to case and the first match wins, so if a query yields the same
    // name twice, the later field can be reached only by number.
    for (size_t i = 0; i < fields.size(); ++i) {
      if (EqualsNoCase(fields[i].name, name)) return i;
    }
    PxDaoErrors::Throw(DAOERR_ITEM_NOT_FOUND, lpszName);
  }

  size_t FieldIndex(int nIndex) const {
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= fields.size()) PxDaoErrors::Throw(DAOERR_ITEM_NOT_FOUND, "");
    return static_cast<size_t>(nIndex);
  }

  // Returns the cached statement for sql, compiling it on first use, and makes it ready for
  // binding. Clearing the bindings keeps a value of the previous run from being written again.
  Statement& WriteStatement(const std::string& sql) {
    auto it = writeStatements.find(sql);
    if (it == writeStatements.end()) it = writeStatements.emplace(sql, Statement(db, sql)).first;
    it->second.Reset();
    sqlite3_clear_bindings(it->second.Get());
    return it->second;
  }

  // Table-type with a current index: where a record that is not in keys belongs among them
  // in index order, found by bisection with the same order the index's stepper reads in.
  Statement indexOrder;  // whether the record ?1 comes before the record ?2
  // Compiled at most once per current index; SetCurrentIndex drops it because its SQL names that
  // index's columns.
  void PrepareIndexOrder() {
    if (currentIndex >= 0 && !indexOrder.IsPrepared()) indexOrder = Statement(db, IndexOrderSql());
  }
  size_t IndexPositionOf(int64_t key) {
    PrepareIndexOrder();
    // Finds the first place whose record does not sort before key, whose row must already be in
    // the table. For keys with the values 10, 20, 30 and a new 25: middle 1 (20) is before, so low
    // becomes 2; middle 2 (30) is not, so high becomes 2, and the place is 2.
    size_t low = 0, high = keys.size();
    while (low < high) {
      const size_t middle = low + (high - low) / 2;
      indexOrder.Reset();
      indexOrder.BindInt64(1, keys[middle]);
      indexOrder.BindInt64(2, key);
      // A record deleted elsewhere counts as before: any place among the rest is as good.
      const bool before = !indexOrder.Step() || indexOrder.ColumnInt64(0) != 0;
      indexOrder.Reset();
      if (before)
        low = middle + 1;
      else
        high = middle;
    }
    return low;
  }

  // "a sorts before b" as ORDER BY over the index's columns and then the row id sorts: NULL
  // first going up and last going down, values compared in the column's own collation.
  std::string IndexOrderSql() const {
    // For an index on A and on B descending, the condition says: A of a is lower, or the A values
    // are equal and B of b is lower, or both are equal and the row id of a is lower. equalSoFar
    // grows by one column per round and leads the next term.
    const IndexDef& index = schema.indexes[static_cast<size_t>(currentIndex)];
    std::string condition, equalSoFar;
    for (const IndexColumn& column : index.columns) {
      const std::string a = "px_a." + QuoteName(column.name), b = "px_b." + QuoteName(column.name);
      // A descending column swaps the two sides, which turns the value test and the NULL test
      // around together.
      const std::string& first = column.descending ? b : a;
      const std::string& second = column.descending ? a : b;
      condition += equalSoFar + "((" + first + " IS NULL AND " + second + " IS NOT NULL) OR " + first + " < " +
                   second + ") OR ";
      // IS instead of =, because two NULLs must count as equal here, while = between them gives
      // NULL and would break the chain to the next column.
      equalSoFar += a + " IS " + b + " AND ";
    }
    condition += "(" + equalSoFar + "px_a._rowid_ < px_b._rowid_)";
    const std::string table = QuoteName(this->table);
    return "SELECT " + condition + " FROM " + table + " AS px_a, " + table +
           " AS px_b WHERE px_a._rowid_ = ?1 AND px_b._rowid_ = ?2";
  }

  // Puts a record that is not in keys where it belongs: in index order when there is a current
  // index, else at the end. The cursor stays on its record.
  void PlaceKey(int64_t key) {
    const size_t place = currentIndex >= 0 ? IndexPositionOf(key) : keys.size();
    keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(place), key);
    // At the end nothing shifts, so the map is extended; anywhere else the later indexes are off
    // by one and the map is dropped.
    if (place + 1 == keys.size()) {
      if (positionsValid) positions[key] = place;
    } else {
      positionsValid = false;
      positions.clear();
    }
    // A record placed at or before the cursor pushes the current one down: with the cursor at 3
    // and an insert at 1, pos becomes 4. At EOF pos equals the count and has to grow with it.
    if (eof || (pos >= 0 && static_cast<size_t>(pos) >= place)) ++pos;
  }

  // After an edit of the current record: when it changed a column of the current index, the
  // record moves to its new place in index order and stays current.
  void ReplaceEdited(const std::vector<size_t>& changed) {
    // Without a current index a record keeps its place, whatever was changed in it.
    if (currentIndex < 0 || pos < 0 || static_cast<size_t>(pos) >= keys.size()) return;
    const IndexDef& index = schema.indexes[static_cast<size_t>(currentIndex)];
    bool moves = false;
    for (size_t i : changed)
      for (const IndexColumn& column : index.columns) moves = moves || EqualsNoCase(fields[i].sourceField, column.name);
    if (!moves) return;
    const int64_t key = keys[static_cast<size_t>(pos)];
    // The key comes out before the search, so that the bisection runs over a list that is still in
    // order and never compares the record with itself.
    keys.erase(keys.begin() + pos);
    const size_t place = IndexPositionOf(key);
    keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(place), key);
    pos = static_cast<long>(place);
    positionsValid = false;
    positions.clear();
  }

  // Positions the cursor on the record with row id key; FALSE when it is not in the set.
  bool GoToKey(int64_t key) {
    // Reads the source to its end on first use, since the wanted key may lie beyond what has been
    // read.
    EnsurePositions();
    const auto it = positions.find(key);
    if (it == positions.end()) return false;
    GoTo(static_cast<long>(it->second));
    return true;
  }
};

namespace {

// A bookmark is the raw bytes of an int64_t: the row id for keyed sources, the record's index for
// copied rows. SetBookmark refuses a value of any other size.
COleVariant BookmarkOf(int64_t value) {
  COleVariant bookmark;
  bookmark.SetBinary(&value, sizeof value);
  return bookmark;
}

// An index on A and B descending gives "A, B DESC, _rowid_", and reversed "A DESC, B, _rowid_
// DESC". The row id settles ties, so the order is total; it must stay the same order as in
// IndexOrderSql.
std::string OrderByOf(const IndexDef& index, bool reversed) {
  std::string order;
  for (const IndexColumn& column : index.columns) {
    order += QuoteName(column.name);
    order += (column.descending != reversed) ? " DESC, " : ", ";
  }
  return order + (reversed ? "_rowid_ DESC" : "_rowid_");
}

// Decides whether the source text is just a table name, plain or in brackets, with spaces around
// it ignored. Two or more tokens make it SQL. The loop advances by the length of each token, so it
// relies on NextSqlToken returning a non-empty one.
bool IsSingleName(std::string_view sql, std::string& name) {
  std::vector<SqlToken> tokens;
  for (size_t pos = 0; pos < sql.size();) {
    const SqlToken token = NextSqlToken(sql, pos);
    pos += token.text.size();
    if (token.kind != SqlToken::Space) tokens.push_back(token);
  }
  if (tokens.size() != 1) return false;
  if (tokens[0].kind == SqlToken::Word) name = std::string(tokens[0].text);
  else if (tokens[0].kind == SqlToken::Bracketed) name = std::string(tokens[0].Inner());
  else return false;
  return !tokens[0].IsWord("SELECT");
}

}  // namespace

}  // namespace pxdao

using pxdao::RecordsetState;

CDaoRecordset::CDaoRecordset(CDaoDatabase* pDatabase) : m_pDatabase(pDatabase) {}

CDaoRecordset::~CDaoRecordset() { Close(); }

BOOL CDaoRecordset::IsOpen() const { return m_pState != nullptr; }

namespace {

// The state exists only from Open to Close, so a null pointer means a closed recordset. Taking the
// reference through here spares the callers their own test.
RecordsetState& Checked(const std::unique_ptr<RecordsetState>& state) {
  if (!state) AfxThrowDaoException(AFX_DAO_ERROR_OBJECT_NOT_OPEN, E_FAIL);
  return *state;
}

// Describes the fields from the prepared stepper, which needs no step for this. In a keyed source
// column 0, the row id, is left out of the fields.
void ReadFields(RecordsetState& state) {
  sqlite3_stmt* stmt = state.stepper.Get();
  const int first = state.FirstFieldColumn();
  for (int i = first; i < sqlite3_column_count(stmt); ++i) {
    pxdao::FieldMeta field;
    field.name = sqlite3_column_name(stmt, i) ? sqlite3_column_name(stmt, i) : "";
    // An expression has no declared type and SQLite returns null for it, which is passed on as
    // empty text.
    const char* declared = sqlite3_column_decltype(stmt, i);
    field.type = pxdao::FieldTypeFromDeclared(declared ? declared : "");
    const char* origin = sqlite3_column_origin_name(stmt, i);
    const char* table = sqlite3_column_table_name(stmt, i);
    if (origin) field.sourceField = origin;
    // Only a plain column of the keyed table can be written. An expression such as A + 1 has no
    // origin column, so its field stays read-only.
    field.updatable = state.keyed && origin && table && pxdao::EqualsNoCase(table, state.table);
    state.fields.push_back(std::move(field));
  }
}

}  // namespace

void CDaoRecordset::Open(CDaoTableDef* pTableDef, int nOpenType, int nOptions) {
  if (!pTableDef || !pTableDef->IsOpen()) AfxThrowDaoException(AFX_DAO_ERROR_OBJECT_NOT_OPEN, E_FAIL);
  if (!m_pDatabase) m_pDatabase = pTableDef->m_pDatabase;
  const CString name = pTableDef->GetName();
  // A table definition opens as table-type by default, whereas the overload that takes SQL reads
  // the same default as a dynaset.
  if (nOpenType == dbOpenTable || nOpenType == AFX_DAO_USE_DEFAULT_TYPE) {
    Open(dbOpenTable, name, nOptions);
  } else {
    Open(nOpenType, CString("SELECT * FROM ") + pxdao::QuoteName(std::string_view(name)).c_str(), nOptions);
  }
}

// Builds the state in a local object and moves it to m_pState once the statements are prepared, so
// an earlier failure leaves the recordset closed and not registered with the database. What was
// open before is gone either way, since Close runs first.
void CDaoRecordset::Open(int nOpenType, LPCTSTR lpszSQL, int nOptions) {
  Close();
  if (!m_pDatabase) AfxThrowDaoException(AFX_DAO_ERROR_OBJECT_NOT_OPEN, E_FAIL);
  m_pDatabase->CheckOpen();
  if (nOpenType == AFX_DAO_USE_DEFAULT_TYPE) nOpenType = dbOpenDynaset;
  if (nOpenType != dbOpenTable && nOpenType != dbOpenDynaset && nOpenType != dbOpenSnapshot)
    PxDaoErrors::Throw(DAOERR_INVALID_ARGUMENT);
  auto state = std::make_unique<RecordsetState>();
  state->pDatabase = m_pDatabase;
  state->db = m_pDatabase->GetConnection();
  state->nOpenType = nOpenType;
  state->nOptions = nOptions;
  state->sourceText = lpszSQL ? lpszSQL : "";
  const bool bCanWrite = m_pDatabase->CanUpdate() && !(nOptions & dbReadOnly);

  std::string tableName;
  const bool isName = pxdao::IsSingleName(state->sourceText, tableName);
  if (nOpenType == dbOpenTable) {
    // Table-type needs a real table for its schema and indexes, so SQL text is refused here.
    if (!isName) PxDaoErrors::Throw(DAOERR_NOT_SUPPORTED);
    if (!pxdao::FindTable(state->db, tableName, state->table)) PxDaoErrors::Throw(DAOERR_TABLE_NOT_FOUND, tableName.c_str());
    state->schema = pxdao::ReadTableSchema(state->db, state->table);
    state->keyed = true;
    state->updatable = bCanWrite;
    const std::string quoted = pxdao::QuoteName(state->table);
    // The * columns come in table order, so field i is also schema.columns[i], which GetFieldInfo
    // counts on.
    state->stepperSql = "SELECT _rowid_, * FROM " + quoted + " ORDER BY _rowid_";
    state->lookupSql = "SELECT _rowid_, * FROM " + quoted + " WHERE _rowid_ = ?1";
    state->Prepare(state->sourceText);
  } else {
    std::string jetSql = state->sourceText;
    if (isName) jetSql = "SELECT * FROM [" + tableName + "]";
    const pxdao::JetTranslation translation = pxdao::TranslateJetSql(jetSql, std::string_view(m_pDatabase->GetName()));
    if (!translation.ok) PxDaoErrors::Throw(DAOERR_QUERY_SYNTAX, state->sourceText.c_str());
    const pxdao::SelectShape shape = pxdao::AnalyzeSelect(translation.sql);
    if (nOpenType == dbOpenDynaset && shape.singleTable) {
      // Over one table: the row id comes first and names the table the fields belong to.
      state->keyed = true;
      state->selectList = shape.selectList;
      state->fromAndWhere = shape.fromClause + (shape.whereClause.empty() ? "" : " WHERE " + shape.whereClause);
      state->stepperSql = "SELECT _rowid_, " + shape.selectList + " FROM " + state->fromAndWhere +
                          (shape.tail.empty() ? "" : " " + shape.tail);
      // The source's WHERE clause is left out on purpose: a record whose edit makes it fail the
      // filter stays in keys and must still be readable by its id.
      state->lookupSql = "SELECT _rowid_, " + shape.selectList + " FROM " + shape.fromClause + " WHERE _rowid_ = ?1";
      try {
        state->Prepare(state->sourceText);
        // Column 0 is the row id, so its table name is the real table even when the query uses an
        // alias. Without a name there is no table to write to, and the throw leads to the plain
        // form below.
        const char* table = sqlite3_column_table_name(state->stepper.Get(), 0);
        if (!table) PxDaoErrors::Throw(DAOERR_NOT_SUPPORTED);
        state->table = table;
      } catch (CDaoException* e) {
        // The keyed form is only an attempt, as the source may offer no row id. The exception was
        // made with new and is not passed on, hence Delete(). An error in the query itself is
        // raised again by the plain Prepare.
        e->Delete();
        state->keyed = false;
      }
    }
    if (!state->keyed) {
      state->stepperSql = translation.sql;
      state->Prepare(state->sourceText);
    }
    // Copied rows have no key to write through, so snapshots and queries over several tables are
    // read-only even if the database can be written.
    state->updatable = state->keyed && bCanWrite;
  }
  if (state->keyed) state->lookup = pxdao::Statement(state->db, state->lookupSql);
  ReadFields(*state);
  state->rows = pxdao::RowStore(state->fields.size());
  state->stepperDone = false;
  m_nOpenType = nOpenType;
  m_pState = std::move(state);
  m_pDatabase->AddRecordset(this);
  try {
    // The first read happens after registration, so when it fails Close has to take the recordset
    // off the database's list again before the error goes on.
    m_pState->Restart();
  } catch (...) {
    Close();
    throw;
  }
}

// Runs from the destructor and at the start of Open too, so it must accept a recordset that is not
// open. The database has to forget the recordset while m_pDatabase is still valid, which means a
// database object must outlive its open recordsets.
void CDaoRecordset::Close() {
  if (!m_pState) return;
  m_pDatabase->RemoveRecordset(this);
  m_pState.reset();
}

// Bookmarks of a keyed source stay usable if the record is still in the set. Those of copied rows
// are plain indexes and may name a different record after this.
void CDaoRecordset::Requery() { Checked(m_pState).Restart(); }

void CDaoRecordset::FinishReadAhead() {
  // Leaves no stepper halfway through its rows while the cursor stays on its record; a closed
  // recordset is accepted silently.
  if (m_pState) m_pState->Drain();
}

CString CDaoRecordset::GetName() const {
  const RecordsetState& state = Checked(m_pState);
  // SQL text is cut to its first 256 bytes; GetSQL returns it whole.
  return CString(state.nOpenType == dbOpenTable ? state.table.c_str() : state.sourceText.substr(0, 256).c_str());
}
CString CDaoRecordset::GetSQL() const { return CString(Checked(m_pState).sourceText.c_str()); }
short CDaoRecordset::GetType() const { return static_cast<short>(Checked(m_pState).nOpenType); }
BOOL CDaoRecordset::CanUpdate() const { return Checked(m_pState).updatable; }
BOOL CDaoRecordset::CanAppend() const { return Checked(m_pState).updatable; }
BOOL CDaoRecordset::CanBookmark() const { return IsOpen(); }
BOOL CDaoRecordset::CanScroll() const { return !(Checked(m_pState).nOptions & dbForwardOnly); }
BOOL CDaoRecordset::CanTransact() const { return Checked(m_pState).pDatabase->CanTransact(); }

BOOL CDaoRecordset::IsBOF() const { return Checked(m_pState).bof; }
BOOL CDaoRecordset::IsEOF() const { return Checked(m_pState).eof; }
BOOL CDaoRecordset::IsDeleted() const { return Checked(m_pState).currentDeleted; }

namespace {

void CheckScroll(const RecordsetState& state) {
  if (state.nOptions & dbForwardOnly) PxDaoErrors::Throw(DAOERR_NOT_SUPPORTED);
}

}  // namespace

void CDaoRecordset::MoveNext() {
  RecordsetState& state = Checked(m_pState);
  if (state.eof) PxDaoErrors::Throw(DAOERR_NO_CURRENT_RECORD);
  // After Delete pos already names the following record, so adding one would skip it.
  state.GoTo(state.currentDeleted ? state.pos : state.pos + 1);
}

void CDaoRecordset::MovePrev() {
  RecordsetState& state = Checked(m_pState);
  CheckScroll(state);
  if (state.bof) PxDaoErrors::Throw(DAOERR_NO_CURRENT_RECORD);
  // From EOF, where pos equals the count, this gives the last record; from record 0 it gives -1,
  // which GoTo turns into BOF. After a delete it is the record before the deleted one.
  state.GoTo(state.pos - 1);
}

void CDaoRecordset::MoveFirst() {
  RecordsetState& state = Checked(m_pState);
  // A forward-only set still accepts MoveFirst as long as the cursor has not gone past record 0.
  if (state.pos > 0) CheckScroll(state);
  if (!state.EnsureFetched(0)) PxDaoErrors::Throw(DAOERR_NO_CURRENT_RECORD);
  state.GoTo(0);
}

void CDaoRecordset::MoveLast() {
  RecordsetState& state = Checked(m_pState);
  // Which record is last is known only when the source has been read to its end, so this can be
  // slow on a large set.
  state.Drain();
  if (state.Count() == 0) PxDaoErrors::Throw(DAOERR_NO_CURRENT_RECORD);
  state.GoTo(static_cast<long>(state.Count()) - 1);
}

void CDaoRecordset::Move(long lRows) {
  RecordsetState& state = Checked(m_pState);
  if (lRows == 0) {
    state.CheckCurrent();
    // Stays on the record but passes through GoTo, so a pending edit is dropped and the field
    // values are set up afresh.
    state.GoTo(state.pos);
    return;
  }
  if (lRows < 0) CheckScroll(state);
  if ((lRows > 0 && state.eof) || (lRows < 0 && state.bof)) PxDaoErrors::Throw(DAOERR_NO_CURRENT_RECORD);
  // After a delete the position already names the next record.
  const long base = state.currentDeleted && lRows > 0 ? state.pos - 1 : state.pos;
  // Clamped at -1: from record 2, Move(-10) would give -8 and ends at BOF. A target past the end
  // is left to GoTo, which stops at EOF.
  state.GoTo(base + lRows < -1 ? -1 : base + lRows);
}

long CDaoRecordset::GetRecordCount() {
  RecordsetState& state = Checked(m_pState);
  if (state.nOpenType == dbOpenTable) {
    // Asks the table itself, so the number can include rows that are not in keys, such as those
    // another connection has added since.
    pxdao::Statement count(state.db, "SELECT count(*) FROM " + pxdao::QuoteName(state.table));
    count.Step();
    return static_cast<long>(count.ColumnInt64(0));
  }
  // Counts the records read so far. It reaches the full number once the source is drained, as
  // MoveLast and Find do.
  return static_cast<long>(state.Count());
}

long CDaoRecordset::GetAbsolutePosition() {
  const RecordsetState& state = Checked(m_pState);
  return state.bof || state.eof || state.currentDeleted ? -1 : state.pos;
}

void CDaoRecordset::SetAbsolutePosition(long lPosition) {
  RecordsetState& state = Checked(m_pState);
  if (lPosition < state.pos) CheckScroll(state);
  // Unlike Move, a position past the end is an error here and does not lead to EOF.
  if (lPosition < 0 || !state.EnsureFetched(static_cast<size_t>(lPosition))) PxDaoErrors::Throw(DAOERR_INVALID_ARGUMENT);
  state.GoTo(lPosition);
}

float CDaoRecordset::GetPercentPosition() {
  RecordsetState& state = Checked(m_pState);
  if (state.bof || state.eof || state.Count() == 0) return 0.0f;
  // Counts from one, over the records read so far: record 4 of 20 gives 5 / 20, or 25 percent.
  return 100.0f * static_cast<float>(state.pos + 1) / static_cast<float>(state.Count());
}

COleVariant CDaoRecordset::GetBookmark() {
  RecordsetState& state = Checked(m_pState);
  state.CheckCurrent();
  return pxdao::BookmarkOf(state.keyed ? state.keys[static_cast<size_t>(state.pos)] : state.pos);
}

void CDaoRecordset::SetBookmark(COleVariant varBookmark) {
  RecordsetState& state = Checked(m_pState);
  CheckScroll(state);
  int64_t value = 0;
  if (varBookmark.GetBinarySize() != sizeof value) PxDaoErrors::Throw(DAOERR_INVALID_BOOKMARK);
  std::memcpy(&value, varBookmark.GetBinaryData(), sizeof value);
  // A row id finds its record wherever it now stands, so a keyed bookmark survives inserts and
  // deletes ahead of it. For copied rows the value is simply the index to go to.
  if (state.keyed) {
    if (!state.GoToKey(value)) PxDaoErrors::Throw(DAOERR_INVALID_BOOKMARK);
    return;
  }
  if (value < 0 || !state.EnsureFetched(static_cast<size_t>(value))) PxDaoErrors::Throw(DAOERR_INVALID_BOOKMARK);
  state.GoTo(static_cast<long>(value));
}

// The way to a newly added record, since Update after AddNew leaves the cursor where it was. Only
// keyed sources can be written, so the value is a row id that SetBookmark accepts.
COleVariant CDaoRecordset::GetLastModifiedBookmark() {
  RecordsetState& state = Checked(m_pState);
  if (!state.hasLastModified) PxDaoErrors::Throw(DAOERR_NO_CURRENT_RECORD);
  return pxdao::BookmarkOf(state.lastModified);
}

short CDaoRecordset::GetFieldCount() { return static_cast<short>(Checked(m_pState).fields.size()); }

void CDaoRecordset::GetFieldInfo(int nIndex, CDaoFieldInfo& fieldinfo, DWORD dwInfoOptions) {
  RecordsetState& state = Checked(m_pState);
  const pxdao::FieldMeta& field = state.fields[state.FieldIndex(nIndex)];
  fieldinfo = CDaoFieldInfo();
  fieldinfo.m_strName = field.name.c_str();
  // A type number of 0 is reported as text with a size of 255.
  fieldinfo.m_nType = field.type.nType ? field.type.nType : static_cast<short>(dbText);
  fieldinfo.m_lSize = field.type.nType ? field.type.lSize : 255;
  fieldinfo.m_nOrdinalPosition = static_cast<short>(nIndex);
  fieldinfo.m_lAttributes = field.updatable && state.updatable ? dbUpdatableField : 0;
  fieldinfo.m_strSourceField = field.sourceField.c_str();
  fieldinfo.m_strSourceTable = field.sourceField.empty() ? "" : state.table.c_str();
  // Only table-type recordsets read a schema, so the required and auto-increment marks are filled
  // in for them alone.
  if (state.nOpenType == dbOpenTable) {
    const pxdao::ColumnDef& column = state.schema.columns[static_cast<size_t>(nIndex)];
    fieldinfo.m_bRequired = column.notNull;
    if (column.autoIncrement) fieldinfo.m_lAttributes |= dbAutoIncrField;
  }
}

void CDaoRecordset::GetFieldInfo(LPCTSTR lpszName, CDaoFieldInfo& fieldinfo, DWORD dwInfoOptions) {
  GetFieldInfo(static_cast<int>(Checked(m_pState).FieldIndex(lpszName)), fieldinfo, dwInfoOptions);
}

COleVariant CDaoRecordset::GetFieldValue(LPCTSTR lpszName) {
  COleVariant value;
  GetFieldValue(lpszName, value);
  return value;
}

COleVariant CDaoRecordset::GetFieldValue(int nIndex) {
  COleVariant value;
  GetFieldValue(nIndex, value);
  return value;
}

void CDaoRecordset::GetFieldValue(LPCTSTR lpszName, COleVariant& varValue) {
  RecordsetState& state = Checked(m_pState);
  state.ReadField(state.FieldIndex(lpszName), varValue);
}

void CDaoRecordset::GetFieldValue(int nIndex, COleVariant& varValue) {
  RecordsetState& state = Checked(m_pState);
  state.ReadField(state.FieldIndex(nIndex), varValue);
}

namespace {

void StoreField(RecordsetState& state, size_t index, const VARIANT& value) {
  if (state.editMode == dbEditNone) PxDaoErrors::Throw(DAOERR_NO_EDIT);
  const pxdao::FieldMeta& field = state.fields[index];
  if (!field.updatable) PxDaoErrors::Throw(DAOERR_READ_ONLY);
  // The conversion comes before the flag: if it throws, the field keeps its old buffer value and
  // is not marked for writing.
  state.buffer[index] = pxdao::ConvertToField(value, field.type, field.name.c_str());
  state.dirty[index] = true;
}

}  // namespace

void CDaoRecordset::SetFieldValue(LPCTSTR lpszName, const COleVariant& varValue) {
  RecordsetState& state = Checked(m_pState);
  StoreField(state, state.FieldIndex(lpszName), varValue);
}
void CDaoRecordset::SetFieldValue(int nIndex, const COleVariant& varValue) {
  RecordsetState& state = Checked(m_pState);
  StoreField(state, state.FieldIndex(nIndex), varValue);
}
void CDaoRecordset::SetFieldValue(LPCTSTR lpszName, LPCTSTR lpszValue) { SetFieldValue(lpszName, COleVariant(lpszValue, VT_BSTRT)); }
void CDaoRecordset::SetFieldValue(int nIndex, LPCTSTR lpszValue) { SetFieldValue(nIndex, COleVariant(lpszValue, VT_BSTRT)); }
// Goes through SetFieldValue, so the field is flagged and NULL is written. Leaving a field
// untouched after AddNew gives it the column's default instead.
void CDaoRecordset::SetFieldValueNull(LPCTSTR lpszName) {
  COleVariant null;
  null.SetNull();
  SetFieldValue(lpszName, null);
}
void CDaoRecordset::SetFieldValueNull(int nIndex) {
  COleVariant null;
  null.SetNull();
  SetFieldValue(nIndex, null);
}

void CDaoRecordset::Edit() {
  RecordsetState& state = Checked(m_pState);
  if (!state.updatable) PxDaoErrors::Throw(DAOERR_READ_ONLY);
  // The old edit has to end first, or ReadField below would return the old buffer instead of the
  // record.
  state.DiscardEdit();
  state.CheckCurrent();
  // The values are gathered apart and the mode is set last, so a failing read leaves no half-begun
  // edit.
  std::vector<COleVariant> values(state.fields.size());
  for (size_t i = 0; i < values.size(); ++i) state.ReadField(i, values[i]);
  state.buffer = std::move(values);
  state.dirty.assign(state.fields.size(), false);
  state.editKey = state.keys[static_cast<size_t>(state.pos)];
  state.editMode = dbEditInProgress;
}

void CDaoRecordset::AddNew() {
  RecordsetState& state = Checked(m_pState);
  if (!state.updatable) PxDaoErrors::Throw(DAOERR_READ_ONLY);
  // Needs no current record and does not move the cursor, so it works on an empty set as well. The
  // buffer starts as NULL with no field flagged.
  state.buffer.resize(state.fields.size());
  for (COleVariant& value : state.buffer) value.SetNull();
  state.dirty.assign(state.fields.size(), false);
  state.editMode = dbEditAdd;
}

namespace {

// For changed fields A and C the text ends in "(A, C) VALUES (?1, ?2)", with the names quoted.
// Parameter n + 1 belongs to changed[n], the order Update binds in. With no changed field SQLite
// needs the DEFAULT VALUES form.
std::string InsertSql(const RecordsetState& state, const std::vector<size_t>& changed) {
  std::string sql = "INSERT INTO " + pxdao::QuoteName(state.table);
  if (changed.empty()) return sql + " DEFAULT VALUES";
  std::string columns, values;
  for (size_t n = 0; n < changed.size(); ++n) {
    columns += (n ? ", " : "") + pxdao::QuoteName(state.fields[changed[n]].sourceField);
    values += (n ? ", ?" : "?") + std::to_string(n + 1);
  }
  return sql + " (" + columns + ") VALUES (" + values + ")";
}

// For changed fields A and C this sets A = ?1 and C = ?2, and the row id is ?3. changed must not
// be empty, as SET needs at least one column.
std::string UpdateSql(const RecordsetState& state, const std::vector<size_t>& changed) {
  std::string sql = "UPDATE " + pxdao::QuoteName(state.table) + " SET ";
  for (size_t n = 0; n < changed.size(); ++n)
    sql += (n ? ", " : "") + pxdao::QuoteName(state.fields[changed[n]].sourceField) + " = ?" + std::to_string(n + 1);
  return sql + " WHERE _rowid_ = ?" + std::to_string(changed.size() + 1);
}

}  // namespace

// Writes the pending edit and then brings keys, cursor and last-modified mark in line with the
// table. The edit ends only after the write has succeeded, so after an exception it is still open
// and can be tried again or cancelled.
void CDaoRecordset::Update() {
  RecordsetState& state = Checked(m_pState);
  if (state.editMode == dbEditNone) PxDaoErrors::Throw(DAOERR_NO_EDIT);
  state.pDatabase->PrepareForWrite();
  std::vector<size_t>& changed = state.changedFields;
  changed.clear();
  for (size_t i = 0; i < state.dirty.size(); ++i) {
    if (state.dirty[i]) changed.push_back(i);
  }
  if (state.editMode == dbEditAdd) {
    // The same flagged fields give the same SQL, so a run of similar records skips building and
    // finding it. Each parameter is bound again below, so old values need no clearing.
    if (!state.pLastInsert || state.lastInsertFields != state.dirty) {
      state.pLastInsert = &state.WriteStatement(InsertSql(state, changed));
      state.lastInsertFields = state.dirty;
    }
    state.PrepareIndexOrder();  // before the write: a failure leaves nothing half done
    pxdao::Statement& insert = *state.pLastInsert;
    insert.Reset();
    for (size_t n = 0; n < changed.size(); ++n)
      pxdao::BindVariant(insert.Get(), static_cast<int>(n + 1), state.buffer[changed[n]]);
    insert.Run();
    insert.Reset();
    // Read straight after the insert, because the connection keeps only the id of its latest one.
    const int64_t key = sqlite3_last_insert_rowid(state.db);
    state.PlaceKey(key);
    state.lastModified = key;
  } else if (!changed.empty()) {
    if (!state.pLastUpdate || state.lastUpdateFields != state.dirty) {
      state.pLastUpdate = &state.WriteStatement(UpdateSql(state, changed));
      state.lastUpdateFields = state.dirty;
    }
    state.PrepareIndexOrder();
    pxdao::Statement& update = *state.pLastUpdate;
    update.Reset();
    for (size_t n = 0; n < changed.size(); ++n)
      pxdao::BindVariant(update.Get(), static_cast<int>(n + 1), state.buffer[changed[n]]);
    update.BindInt64(static_cast<int>(changed.size() + 1), state.editKey);
    update.Run();
    update.Reset();
    // No row has this id any more, so the record was deleted since Edit. SQLite counts the rows
    // matched, so writing the same values again still counts as 1.
    if (sqlite3_changes(state.db) == 0) PxDaoErrors::Throw(DAOERR_RECORD_DELETED);
    state.lastModified = state.editKey;
    state.ReplaceEdited(changed);
  } else {
    // An Edit without a changed field writes nothing, yet its record still becomes the last
    // modified one.
    state.lastModified = state.editKey;
  }
  state.hasLastModified = true;
  const bool reload = state.editMode == dbEditInProgress;
  state.DiscardEdit();
  // An edited record is read back so that its fields show what the table now holds; ReplaceEdited
  // may have changed pos, but it names the same record. After AddNew the cursor's own record is
  // unchanged and needs no reload.
  if (reload && !state.bof && !state.eof) state.LoadCurrent();
}

void CDaoRecordset::CancelUpdate() {
  RecordsetState& state = Checked(m_pState);
  if (state.editMode == dbEditNone) PxDaoErrors::Throw(DAOERR_NO_EDIT);
  state.DiscardEdit();
}

void CDaoRecordset::Delete() {
  RecordsetState& state = Checked(m_pState);
  if (!state.updatable) PxDaoErrors::Throw(DAOERR_READ_ONLY);
  state.DiscardEdit();
  state.CheckCurrent();
  state.pDatabase->PrepareForWrite();
  const size_t index = static_cast<size_t>(state.pos);
  pxdao::Statement& remove = state.WriteStatement("DELETE FROM " + pxdao::QuoteName(state.table) + " WHERE _rowid_ = ?1");
  remove.BindInt64(1, state.keys[index]);
  remove.Run();
  remove.Reset();
  if (sqlite3_changes(state.db) == 0) PxDaoErrors::Throw(DAOERR_RECORD_DELETED);
  // With the key gone pos names the record that followed: deleting record 2 of 0 to 4 leaves the
  // old record 3 at index 2. currentDeleted makes reads fail until the cursor moves.
  state.keys.erase(state.keys.begin() + static_cast<std::ptrdiff_t>(index));
  state.positionsValid = false;
  state.positions.clear();
  state.currentDeleted = true;
  state.source = RecordsetState::None;
}

short CDaoRecordset::GetEditMode() { return Checked(m_pState).editMode; }

BOOL CDaoRecordset::FindFirst(LPCTSTR lpszFilter) { return Find(AFX_DAO_FIRST, lpszFilter); }
BOOL CDaoRecordset::FindNext(LPCTSTR lpszFilter) { return Find(AFX_DAO_NEXT, lpszFilter); }
BOOL CDaoRecordset::FindPrev(LPCTSTR lpszFilter) { return Find(AFX_DAO_PREV, lpszFilter); }
BOOL CDaoRecordset::FindLast(LPCTSTR lpszFilter) { return Find(AFX_DAO_LAST, lpszFilter); }

// Shared by the four Find calls. It works out the range of positions allowed, looks for the lowest
// or highest match in it, and moves the cursor only if there is one.
BOOL CDaoRecordset::Find(long lFindType, LPCTSTR lpszFilter) {
  RecordsetState& state = Checked(m_pState);
  if (state.nOpenType == dbOpenTable) PxDaoErrors::Throw(DAOERR_NOT_SUPPORTED);
  if (lFindType != AFX_DAO_NEXT && lFindType != AFX_DAO_FIRST) CheckScroll(state);
  const std::string_view filter(lpszFilter ? lpszFilter : "");
  const pxdao::JetTranslation criteria = pxdao::TranslateJetSql(filter, std::string_view(m_pDatabase->GetName()));
  // Empty or blank criteria are refused, as they would leave an empty WHERE condition.
  if (!criteria.ok || criteria.sql.find_first_not_of(" \t\r\n") == std::string::npos)
    PxDaoErrors::Throw(DAOERR_EXPRESSION_SYNTAX);
  state.Drain();
  // Candidates lie after the current record (Next), before it (Prev), or anywhere.
  const long count = static_cast<long>(state.Count());
  // At EOF pos equals the count, so Next has an empty range and Prev starts with the last record.
  // At BOF, where pos is -1, Next starts with record 0 and Prev has nothing to test.
  long low = 0, high = count - 1;
  if (lFindType == AFX_DAO_NEXT) low = state.currentDeleted ? state.pos : state.pos + 1;
  if (lFindType == AFX_DAO_PREV) high = state.pos - 1;
  const bool wantLowest = lFindType == AFX_DAO_FIRST || lFindType == AFX_DAO_NEXT;
  long found = -1;
  if (state.keyed) {
    // SQLite tests the criteria over the whole source in one query, with the recordset's fields
    // visible by name. The source's tail is left out, so the hits have no promised order and
    // positions supplies their places.
    const std::string sql = "SELECT px_key FROM (SELECT _rowid_ AS px_key, " + state.selectList + " FROM " +
                            state.fromAndWhere + ") WHERE (" + criteria.sql + ")";
    pxdao::Statement matches(state.db, sql, DAOERR_EXPRESSION_SYNTAX, filter);
    state.EnsurePositions();
    while (matches.Step()) {
      const auto it = state.positions.find(matches.ColumnInt64(0));
      // A row added to the table after the keys were read can match without belonging to the set.
      if (it == state.positions.end()) continue;
      const long position = static_cast<long>(it->second);
      if (position < low || position > high) continue;
      // For hits at 7, 3 and 5, First keeps 3 and Last keeps 7, whatever order they arrive in.
      if (found < 0 || (wantLowest ? position < found : position > found)) found = position;
    }
  } else {
    // Copied rows are tested one by one, their values standing in for the fields.
    std::string sql = "SELECT 1 FROM (SELECT ";
    for (size_t i = 0; i < state.fields.size(); ++i) {
      // A bound parameter has no collation of its own, so text fields are given one that ignores
      // the case of ASCII letters. Fields Name and Qty give "SELECT ?1 COLLATE NOCASE AS Name, ?2
      // AS Qty", with the names quoted.
      const bool text = state.fields[i].type.nType == dbText || state.fields[i].type.nType == dbMemo;
      sql += (i ? ", ?" : "?") + std::to_string(i + 1) + (text ? " COLLATE NOCASE AS " : " AS ") +
             pxdao::QuoteName(state.fields[i].name);
    }
    sql += ") WHERE (" + criteria.sql + ")";
    pxdao::Statement test(state.db, sql, DAOERR_EXPRESSION_SYNTAX, filter);
    const long step = wantLowest ? 1 : -1;
    // Starts at the wanted end of the range, so the first match is the answer and the loop can
    // stop.
    for (long position = wantLowest ? low : high; position >= low && position <= high; position += step) {
      test.Reset();
      for (size_t i = 0; i < state.fields.size(); ++i)
        pxdao::BindStoredValue(test.Get(), static_cast<int>(i + 1), state.rows.Get(static_cast<size_t>(position), i));
      const bool match = test.Step();
      test.Reset();
      if (match) {
        found = position;
        break;
      }
    }
  }
  // Without a match the cursor stays on its record and a pending edit stays open.
  if (found < 0) return FALSE;
  state.GoTo(found);
  return TRUE;
}

CString CDaoRecordset::GetCurrentIndex() {
  RecordsetState& state = Checked(m_pState);
  if (state.currentIndex < 0) return CString();
  return CString(state.schema.indexes[static_cast<size_t>(state.currentIndex)].name.c_str());
}

void CDaoRecordset::SetCurrentIndex(LPCTSTR lpszIndex) {
  RecordsetState& state = Checked(m_pState);
  if (state.nOpenType != dbOpenTable) PxDaoErrors::Throw(DAOERR_NOT_SUPPORTED);
  const int index = state.schema.FindIndex(lpszIndex ? lpszIndex : "");
  if (index < 0) PxDaoErrors::Throw(DAOERR_NO_INDEX, lpszIndex);
  std::string sql = "SELECT _rowid_, * FROM " + pxdao::QuoteName(state.table) + " ORDER BY " +
                    pxdao::OrderByOf(state.schema.indexes[static_cast<size_t>(index)], false);
  // Prepared before the state is touched, so if this fails the recordset keeps its old index and
  // order.
  pxdao::Statement stepper(state.db, sql);
  state.stepperSql = std::move(sql);
  state.stepper = std::move(stepper);
  state.currentIndex = index;
  // The cached seeks are filed by operator and key count, not by index, so they would answer for
  // the old index. The order statement goes for the same reason.
  state.seekStatements.clear();
  state.indexOrder = pxdao::Statement();
  // The keys are in the old order, so they are read anew and the cursor lands on the first record
  // of the index.
  state.Restart();
}

short CDaoRecordset::GetIndexCount() {
  RecordsetState& state = Checked(m_pState);
  if (state.nOpenType != dbOpenTable) PxDaoErrors::Throw(DAOERR_NOT_SUPPORTED);
  return static_cast<short>(state.schema.indexes.size());
}

void CDaoRecordset::GetIndexInfo(int nIndex, CDaoIndexInfo& indexinfo, DWORD dwInfoOptions) {
  RecordsetState& state = Checked(m_pState);
  if (state.nOpenType != dbOpenTable) PxDaoErrors::Throw(DAOERR_NOT_SUPPORTED);
  if (nIndex < 0 || nIndex >= static_cast<int>(state.schema.indexes.size())) PxDaoErrors::Throw(DAOERR_ITEM_NOT_FOUND, "");
  const pxdao::IndexDef& index = state.schema.indexes[static_cast<size_t>(nIndex)];
  pxdao::FillIndexInfo(index, indexinfo);
}

namespace {

// The condition that keys (in index order) compare to the first nKeys index columns as op
// says, written so that SQLite can answer it from the index.
std::string SeekCondition(const pxdao::IndexDef& index, size_t nKeys, const std::string& op) {
  auto column = [&](size_t i) { return pxdao::QuoteName(index.columns[i].name); };
  auto param = [](size_t i) { return "?" + std::to_string(i + 1); };
  if (op == "=") {
    std::string condition;
    // A NULL key finds nothing here, since = with NULL is never true in SQL.
    for (size_t i = 0; i < nKeys; ++i) condition += (i ? " AND " : "") + column(i) + " = " + param(i);
    return condition;
  }
  const bool strict = op == "<" || op == ">";
  const bool upward = op[0] == '>';
  // Lexicographic order over the key columns, each column's direction respected.
  std::string condition;
  // One term per key column, joined by OR. For ">=" on A and on B descending the result is "(A >
  // ?1) OR (A = ?1 AND B <= ?2)", with the names quoted: the earlier columns are equal and column
  // i decides.
  for (size_t i = 0; i < nKeys; ++i) {
    std::string term;
    for (size_t j = 0; j < i; ++j) term += column(j) + " = " + param(j) + " AND ";
    // Further along in a descending column means a smaller value, so the direction flips.
    const bool greater = upward != index.columns[i].descending;
    const bool last = i + 1 == nKeys;
    // Equality is let in only at the last column. In an earlier one it is the next term's
    // business, and allowing it there would match records whose later columns lie on the wrong
    // side.
    term += column(i) + (greater ? " >" : " <") + (last && !strict ? "= " : " ") + param(i);
    condition += (i ? " OR (" : "(") + term + ")";
  }
  return condition;
}

}  // namespace

// Finds the nearest record in index order that satisfies the comparison and makes it current.
// Returns FALSE with the cursor and any pending edit untouched when the table has no such record.
BOOL CDaoRecordset::Seek(LPCTSTR lpszComparison, COleVariant* pKey1, COleVariant* pKey2, COleVariant* pKey3) {
  RecordsetState& state = Checked(m_pState);
  if (state.nOpenType != dbOpenTable) PxDaoErrors::Throw(DAOERR_NOT_SUPPORTED);
  if (state.currentIndex < 0) PxDaoErrors::Throw(DAOERR_NO_CURRENT_INDEX);
  const std::string op(lpszComparison ? lpszComparison : "");
  if (op != "=" && op != "<" && op != "<=" && op != ">" && op != ">=") PxDaoErrors::Throw(DAOERR_INVALID_ARGUMENT);
  const pxdao::IndexDef& index = state.schema.indexes[static_cast<size_t>(state.currentIndex)];
  // The first null pointer ends the key list, so a key after a gap is ignored. Fewer keys than
  // index columns are allowed and compare the leading columns only.
  COleVariant* keys[] = {pKey1, pKey2, pKey3};
  size_t nKeys = 0;
  while (nKeys < 3 && keys[nKeys]) ++nKeys;
  if (nKeys == 0 || nKeys > index.columns.size()) PxDaoErrors::Throw(DAOERR_INVALID_ARGUMENT);
  // Operator and key count fix the SQL for the current index, for example ">=2", so repeated seeks
  // reuse one statement.
  const std::string cacheKey = op + std::to_string(nKeys);
  auto it = state.seekStatements.find(cacheKey);
  if (it == state.seekStatements.end()) {
    // Downward comparisons read the index backwards so that LIMIT 1 returns the nearest record:
    // with 10, 20 and 30, "<" 25 finds 20 and not 10, while ">=" 25 reads forwards and finds 30.
    const bool reversed = op[0] == '<';
    const std::string sql = "SELECT _rowid_ FROM " + pxdao::QuoteName(state.table) + " WHERE " +
                            SeekCondition(index, nKeys, op) + " ORDER BY " + pxdao::OrderByOf(index, reversed) +
                            " LIMIT 1";
    it = state.seekStatements.emplace(cacheKey, pxdao::Statement(state.db, sql)).first;
  }
  pxdao::Statement& seek = it->second;
  std::vector<COleVariant> converted(nKeys);
  for (size_t i = 0; i < nKeys; ++i) {
    const int column = state.schema.FindColumn(index.columns[i].name);
    const pxdao::FieldType type = column >= 0 ? state.schema.columns[static_cast<size_t>(column)].type : pxdao::FieldType{};
    // Keys take the column's own type first, so they are compared in the form in which the field's
    // values are stored.
    converted[i] = pxdao::ConvertToField(*keys[i], type, index.columns[i].name.c_str());
    pxdao::BindVariant(seek.Get(), static_cast<int>(i + 1), converted[i]);
  }
  const bool found = seek.Step();
  const int64_t key = found ? seek.ColumnInt64(0) : 0;
  // The key is copied out before the reset, which also makes the cached statement ready for the
  // next seek's bindings.
  seek.Reset();
  if (!found) return FALSE;
  state.DiscardEdit();
  // The seek reads the table as it is now, while keys may be older. A row that another connection
  // has added since is found but is not in the set, and the answer is then FALSE.
  return state.GoToKey(key) ? TRUE : FALSE;
}
