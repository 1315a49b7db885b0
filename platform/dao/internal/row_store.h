// The rows a snapshot (or a read-only dynaset) has read, packed one after another in one
// buffer as SQLite gave them: a storage class per value, then its integer, real or bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/dao/internal/sqlite_statement.h"

namespace pxdao {

// One value as stored: SQLITE_NULL, SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT or SQLITE_BLOB.
struct StoredValue {
  int storage = SQLITE_NULL;
  int64_t integer = 0;
  double real = 0;
  const char* bytes = nullptr;  // text is followed by a terminating zero
  size_t size = 0;
};

// The value of a result column of a statement positioned on a row.
StoredValue ColumnValue(sqlite3_stmt* stmt, int column);
// Binds a stored value as it was stored; bytes are not copied.
void BindStoredValue(sqlite3_stmt* stmt, int index, const StoredValue& value);

class RowStore {
 public:
  explicit RowStore(size_t nColumns = 0) : m_nColumns(nColumns) {}

  // Copies nColumns result columns of the statement's current row, from column first on.
  void Append(sqlite3_stmt* stmt, int first);
  size_t RowCount() const { return m_rowStarts.size(); }
  StoredValue Get(size_t row, size_t column) const;
  void Clear() {
    m_size = 0;
    m_rowStarts.clear();
  }

 private:
  void Reserve(size_t size);  // room for size bytes in all

  size_t m_nColumns;
  std::unique_ptr<char[]> m_bytes;
  size_t m_size = 0, m_capacity = 0;
  std::vector<size_t> m_rowStarts;
  std::vector<StoredValue> m_values;  // the row being appended
};

}  // namespace pxdao
