// How the engine's field types live in SQLite: the declared column type each one is made
// with and read back from, and the conversions between stored values and variants of the
// field's type. Dates are stored as their OLE day number, currency and singles as REAL,
// Yes/No as 1/0.
#pragma once

#include <string>
#include <string_view>

#include "platform/dao/internal/row_store.h"
#include "platform/dao/internal/sqlite_statement.h"
#include "platform/framework/ole_variant.h"

namespace pxdao {

struct FieldType {
  short nType = 0;  // dbText ...; 0 for an untyped column (an expression of a query)
  LONG lSize = 0;   // bytes of the value; the character limit of a text field
};

// The field type of a declared SQLite column type ("VARCHAR(40)", "DOUBLE", "" ...).
FieldType FieldTypeFromDeclared(std::string_view declared);
// The column definition a new field of that type gets ("VARCHAR(40) COLLATE NOCASE").
std::string DeclaredTypeFor(short nType, LONG lSize);
// Size in bytes DAO reports for a fixed-size type.
LONG FixedSizeOf(short nType);

// The value of a result column as a variant of the field's type (VT_NULL for NULL).
void ReadColumn(sqlite3_stmt* stmt, int column, short nType, COleVariant& value);
// A stored value as a variant of the field's type.
void ReadValue(const StoredValue& stored, short nType, COleVariant& value);
// value converted to the field's type (the variant GetFieldValue gives back later); raises
// 3421 when it does not convert and 3163 when text is longer than the field.
COleVariant ConvertToField(const VARIANT& value, const FieldType& type, LPCTSTR pszFieldName);
// Binds a variant of a field type (or any variant) in its stored form.
void BindVariant(sqlite3_stmt* stmt, int index, const VARIANT& value);

}  // namespace pxdao
