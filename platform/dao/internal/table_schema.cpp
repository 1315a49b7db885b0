#include "platform/dao/internal/table_schema.h"

#include "platform/dao/dao_constants.h"
#include "platform/dao/sql_tokenizer.h"

namespace pxdao {

int TableSchema::FindColumn(std::string_view column) const {
  for (size_t i = 0; i < columns.size(); ++i) {
    if (EqualsNoCase(columns[i].name, column)) return static_cast<int>(i);
  }
  return -1;
}

int TableSchema::FindIndex(std::string_view index) const {
  for (size_t i = 0; i < indexes.size(); ++i) {
    if (EqualsNoCase(indexes[i].name, index)) return static_cast<int>(i);
  }
  return -1;
}

// Views are found as well as tables. storedName is left untouched when nothing matches.
bool FindTable(sqlite3* db, std::string_view name, std::string& storedName) {
  Statement find(db, "SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE");
  find.BindText(1, name);
  if (!find.Step()) return false;
  storedName = find.ColumnText(0);
  return true;
}

std::vector<std::string> ListTables(sqlite3* db) {
  // The substr test keeps SQLite's own tables out without depending on how the connection's like()
  // reads patterns.
  Statement list(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' ORDER BY name");
  std::vector<std::string> names;
  while (list.Step()) names.push_back(list.ColumnText(0));
  return names;
}

void FillIndexInfo(const IndexDef& index, CDaoIndexInfo& indexinfo) {
  indexinfo = CDaoIndexInfo();
  indexinfo.m_strName = index.name.c_str();
  indexinfo.m_bPrimary = index.primary;
  indexinfo.m_bUnique = index.unique;
  for (const IndexColumn& column : index.columns) {
    CDaoIndexFieldInfo field;
    field.m_strName = column.name.c_str();
    field.m_bDescending = column.descending;
    indexinfo.m_fieldInfos.push_back(field);
  }
  // Taken only after the last push_back, since growing the vector may move its elements and leave
  // an earlier pointer dangling.
  indexinfo.m_pFieldInfos = indexinfo.m_fieldInfos.data();
  indexinfo.m_nFields = static_cast<short>(indexinfo.m_fieldInfos.size());
}

std::string StoredIndexName(std::string_view table, std::string_view index) {
  return std::string(table) + "." + std::string(index);
}

TableSchema ReadTableSchema(sqlite3* db, const std::string& storedName) {
  TableSchema schema;
  schema.name = storedName;
  const std::string quoted = QuoteName(storedName);
  int rowidAliasColumn = -1;
  int primaryKeyColumns = 0;
  {
    Statement info(db, "PRAGMA table_info(" + quoted + ")");
    while (info.Step()) {
      ColumnDef column;
      column.name = info.ColumnText(1);
      column.declared = info.ColumnText(2);
      column.type = FieldTypeFromDeclared(column.declared);
      // A declared type that maps to no field type is treated as text of 255.
      if (column.type.nType == 0) column.type = {dbText, 255};
      column.notNull = info.ColumnInt64(3) != 0;
      column.defaultValue = info.ColumnText(4);
      if (info.ColumnInt64(5) > 0) {
        ++primaryKeyColumns;
        // Only the exact type INTEGER makes a single-column key the row id; INT does not. The size
        // before push_back is this column's position.
        if (EqualsNoCase(column.declared, "INTEGER")) rowidAliasColumn = static_cast<int>(schema.columns.size());
      }
      schema.columns.push_back(std::move(column));
    }
  }
  if (primaryKeyColumns == 1 && rowidAliasColumn >= 0) {
    // An INTEGER PRIMARY KEY is the row id itself: a primary index without an SQLite index.
    ColumnDef& column = schema.columns[static_cast<size_t>(rowidAliasColumn)];
    Statement autoinc(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 AND instr(upper(sql), 'AUTOINCREMENT') > 0");
    autoinc.BindText(1, storedName);
    column.autoIncrement = autoinc.Step();
    IndexDef primary;
    primary.name = "PrimaryKey";
    primary.columns.push_back({column.name, false});
    primary.primary = primary.unique = true;
    schema.indexes.push_back(std::move(primary));
  }
  Statement list(db, "PRAGMA index_list(" + quoted + ")");
  while (list.Step()) {
    IndexDef index;
    const std::string stored = list.ColumnText(1);
    const std::string origin = list.ColumnText(3);
    index.unique = list.ColumnInt64(2) != 0;
    index.primary = origin == "pk";
    const std::string prefix = storedName + ".";
    if (index.primary) index.name = "PrimaryKey";
    else if (stored.size() > prefix.size() && EqualsNoCase(std::string_view(stored).substr(0, prefix.size()), prefix))
      index.name = stored.substr(prefix.size());
    else index.name = stored;
    Statement columns(db, "PRAGMA index_xinfo(" + QuoteName(stored) + ")");
    while (columns.Step()) {
      // Column 5 is 0 for entries that are not part of the key, and column 1 is negative for the
      // row id or an expression, which have no column name to report.
      if (columns.ColumnInt64(5) == 0 || columns.ColumnInt64(1) < 0) continue;  // the row id and other non-keys
      index.columns.push_back({columns.ColumnText(2), columns.ColumnInt64(3) != 0});
    }
    schema.indexes.push_back(std::move(index));
  }
  return schema;
}

}  // namespace pxdao
