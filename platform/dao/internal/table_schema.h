// What a table looks like in the file: its columns with their field types and its indexes
// under the engine's names ("PrimaryKey" for the primary key; indexes made through a table
// definition are stored as "<table>.<index>" since SQLite's index names are per file).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dao/dao_info.h"
#include "platform/dao/internal/field_types.h"

namespace pxdao {

struct ColumnDef {
  std::string name;
  std::string declared;
  FieldType type;
  bool notNull = false;
  bool autoIncrement = false;
  std::string defaultValue;
};

struct IndexColumn {
  std::string name;
  bool descending = false;
};

struct IndexDef {
  std::string name;  // as the engine names it
  std::vector<IndexColumn> columns;
  bool primary = false;
  bool unique = false;
};

struct TableSchema {
  std::string name;
  std::vector<ColumnDef> columns;
  std::vector<IndexDef> indexes;

  // Positions by name, ignoring case; -1 when missing.
  int FindColumn(std::string_view column) const;
  int FindIndex(std::string_view index) const;
};

// The table's name as stored, found ignoring case; FALSE when there is none.
bool FindTable(sqlite3* db, std::string_view name, std::string& storedName);
// The user tables of the file, by name.
std::vector<std::string> ListTables(sqlite3* db);
TableSchema ReadTableSchema(sqlite3* db, const std::string& storedName);
// The description GetIndexInfo gives of an index.
void FillIndexInfo(const IndexDef& index, CDaoIndexInfo& indexinfo);
// The SQLite name of an index the engine calls index on table.
std::string StoredIndexName(std::string_view table, std::string_view index);

}  // namespace pxdao
