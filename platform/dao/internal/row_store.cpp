/*
 * Moves column values between SQLite statements and a packed buffer. Append reads a whole row
 * through ColumnValue, measures it and writes it behind the previous one; Get finds the row by its
 * recorded start and walks to the column. A StoredValue does not own its bytes: they belong to the
 * statement or to the buffer it was read from, and last only as long as that memory does.
 */
#include "platform/dao/internal/row_store.h"

#include <algorithm>
#include <cstring>

namespace pxdao {

namespace {

template <typename T>
T Take(const char*& p) {
  // Packed values lie at arbitrary addresses, so they are copied out with memcpy and not read
  // through a cast pointer.
  T value;
  std::memcpy(&value, p, sizeof value);
  p += sizeof value;
  return value;
}

}  // namespace

StoredValue ColumnValue(sqlite3_stmt* stmt, int column) {
  StoredValue value;
  // The type is asked for first, because it is no longer reliable once a column call has converted
  // the value.
  value.storage = sqlite3_column_type(stmt, column);
  switch (value.storage) {
    case SQLITE_INTEGER: value.integer = sqlite3_column_int64(stmt, column); break;
    case SQLITE_FLOAT: value.real = sqlite3_column_double(stmt, column); break;
    case SQLITE_TEXT:
      value.bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
      value.size = static_cast<size_t>(sqlite3_column_bytes(stmt, column));
      if (!value.bytes) value.bytes = "";
      break;
    case SQLITE_BLOB:
      value.bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
      value.size = static_cast<size_t>(sqlite3_column_bytes(stmt, column));
      break;
    default: value.storage = SQLITE_NULL; break;
  }
  return value;
}

void BindStoredValue(sqlite3_stmt* stmt, int index, const StoredValue& value) {
  switch (value.storage) {
    case SQLITE_INTEGER: sqlite3_bind_int64(stmt, index, value.integer); break;
    case SQLITE_FLOAT: sqlite3_bind_double(stmt, index, value.real); break;
    case SQLITE_TEXT: sqlite3_bind_text(stmt, index, value.bytes, static_cast<int>(value.size), SQLITE_STATIC); break;
    case SQLITE_BLOB: sqlite3_bind_blob(stmt, index, value.bytes, static_cast<int>(value.size), SQLITE_STATIC); break;
    default: sqlite3_bind_null(stmt, index); break;
  }
}

void RowStore::Append(sqlite3_stmt* stmt, int first) {
  // The row's values first, so that the buffer grows once per row and is written once.
  m_values.resize(m_nColumns);
  size_t rowSize = 0;
  for (size_t i = 0; i < m_nColumns; ++i) {
    const StoredValue value = ColumnValue(stmt, first + static_cast<int>(i));
    const bool hasBytes = value.storage == SQLITE_TEXT || value.storage == SQLITE_BLOB;
    // This must equal what the loop below writes. Numbers take a tag and 8 bytes; text and blobs
    // take a tag, a 4-byte length, the bytes and a zero: "abc" gives 1 + 8 + (3 + 1 - 4) = 9, the
    // same as 1 + 4 + 3 + 1.
    rowSize += 1 + (value.storage == SQLITE_NULL ? 0 : 8) + (hasBytes ? value.size + 1 - 4 : 0);
    m_values[i] = value;
  }
  // Room is made before the row start is recorded, so a failed allocation leaves no half-added
  // row.
  Reserve(m_size + rowSize);
  m_rowStarts.push_back(m_size);
  char* p = m_bytes.get() + m_size;
  for (const StoredValue& value : m_values) {
    *p++ = static_cast<char>(value.storage);
    switch (value.storage) {
      case SQLITE_INTEGER: std::memcpy(p, &value.integer, 8); p += 8; break;
      case SQLITE_FLOAT: std::memcpy(p, &value.real, 8); p += 8; break;
      case SQLITE_TEXT:
      case SQLITE_BLOB: {
        const auto size = static_cast<uint32_t>(value.size);
        std::memcpy(p, &size, 4);
        if (value.size) std::memcpy(p + 4, value.bytes, value.size);
        p[4 + value.size] = '\0';
        p += 4 + value.size + 1;
        break;
      }
      default: break;
    }
  }
  m_size += rowSize;
}

void RowStore::Reserve(size_t size) {
  if (size <= m_capacity) return;
  // Doubling, into memory that is not cleared first: every byte is written before it is read.
  const size_t capacity = std::max({size, 2 * m_capacity, size_t{1} << 16});
  std::unique_ptr<char[]> bytes(new char[capacity]);
  if (m_size) std::memcpy(bytes.get(), m_bytes.get(), m_size);
  // Replacing the buffer invalidates the byte pointers of values that Get returned earlier.
  m_bytes = std::move(bytes);
  m_capacity = capacity;
}

// Values vary in size, so those before the wanted column are stepped over one by one. The row must
// exist and column must be below the column count, since the loop ends only on a match.
StoredValue RowStore::Get(size_t row, size_t column) const {
  const char* p = m_bytes.get() + m_rowStarts[row];
  for (size_t i = 0;; ++i) {
    StoredValue value;
    value.storage = static_cast<unsigned char>(*p++);
    switch (value.storage) {
      case SQLITE_INTEGER: value.integer = Take<int64_t>(p); break;
      case SQLITE_FLOAT: value.real = Take<double>(p); break;
      case SQLITE_TEXT:
      case SQLITE_BLOB:
        value.size = Take<uint32_t>(p);
        value.bytes = p;
        // Skips the terminating zero along with the bytes.
        p += value.size + 1;
        break;
      default: break;
    }
    if (i == column) return value;
  }
}

}  // namespace pxdao
