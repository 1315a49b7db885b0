/*
 * Carries values between SQLite's storage classes and typed variants, in both directions. Reading
 * through ReadValue is lenient: a number found in a text field is written out as text, and text
 * found in a numeric field counts as 0 when it does not start with a number. Writing is strict:
 * ConvertToField raises an error for a value that does not convert or fit, and BindVariant puts a
 * variant into its stored form. FieldTypeFromDeclared and DeclaredTypeFor are counterparts, so a
 * type name produced by one has to be recognised by the other as the same type.
 */
#include "platform/dao/internal/field_types.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/dao/dao_constants.h"
#include "platform/dao/dao_exception.h"
#include "platform/framework/ole_date_time.h"

namespace pxdao {

namespace {

bool Has(const std::string& upper, const char* part) { return upper.find(part) != std::string::npos; }

[[noreturn]] void ThrowConversion() { PxDaoErrors::Throw(DAOERR_TYPE_CONVERSION); }

// A variant without an array reads as a null pointer here and as size 0 below, so the two must be
// used together.
const void* BinaryData(const VARIANT& value) { return value.parray ? value.parray->pvData : nullptr; }
size_t BinarySize(const VARIANT& value) { return value.parray ? value.parray->rgsabound[0].cElements : 0; }

// SQLite takes lengths as int; longer values are refused as too big for the field.
int CheckedLength(size_t nBytes) {
  if (nBytes > static_cast<size_t>(std::numeric_limits<int>::max())) PxDaoErrors::Throw(DAOERR_FIELD_TOO_SMALL);
  return static_cast<int>(nBytes);
}

// A number as the whole text (blanks around allowed); FALSE for anything else.
bool ParseDouble(const char* text, double& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text, &end);
  // No digits, a result out of range such as "1e999", and the words "inf" and "nan", which strtod
  // accepts, are all refused.
  if (end == text || errno == ERANGE || !std::isfinite(value)) return false;
  while (*end == ' ') ++end;
  // Only blanks may follow the number: "12 " passes, "12 kg" does not.
  return *end == '\0';
}

// The variant as a double when it holds a number, a date, a boolean or numeric text.
bool NumberOf(const VARIANT& value, double& number) {
  switch (value.vt) {
    case VT_I2: number = value.iVal; return true;
    case VT_I4: number = value.lVal; return true;
    case VT_UI1: number = value.bVal; return true;
    // True counts as -1 here, so it becomes -1 in a Long field, whereas BindVariant stores a
    // boolean variant as 1.
    case VT_BOOL: number = value.boolVal ? -1 : 0; return true;
    case VT_R4: number = value.fltVal; return true;
    case VT_R8: number = value.dblVal; return true;
    case VT_DATE: number = value.date; return true;
    // Currency is an integer count of ten-thousandths: 125000 is 12.5.
    case VT_CY: number = static_cast<double>(value.cyVal.int64) / 10000.0; return true;
    // A null string is treated as empty text, which is not a number, so the result is false.
    case VT_BSTR: return ParseDouble(value.bstrVal ? value.bstrVal : "", number);
    default: return false;
  }
}

// Round half to even, as the engine rounds numbers into integer fields.
LONGLONG RoundToInteger(double number, double low, double high) {
  const double rounded = std::nearbyint(number);
  // The range is tested after rounding: for a byte, 255.4 becomes 255 and passes, while 255.5
  // becomes 256 and raises the error. Writing the test as a negation also catches NaN, for which
  // both comparisons are false.
  if (!(rounded >= low && rounded <= high)) ThrowConversion();
  return static_cast<LONGLONG>(rounded);
}

size_t Utf8Length(const char* text, size_t nBytes) {
  size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts one per character, so
  // "é" has two bytes but length 1.
  for (size_t i = 0; i < nBytes; ++i) n += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
  return n;
}

CString TextOf(const VARIANT& value) {
  CString text;
  double number;
  switch (value.vt) {
    // The length comes from the string itself and not from a search for a zero, so text with
    // embedded zeros stays whole.
    case VT_BSTR: return CString(value.bstrVal ? value.bstrVal : "", static_cast<int>(SysStringByteLen(value.bstrVal)));
    case VT_BOOL: return CString(value.boolVal ? "True" : "False");
    case VT_DATE: return COleDateTime(value.date).Format();
    case VT_ARRAY | VT_UI1:
      return CString(static_cast<const char*>(BinaryData(value)), CheckedLength(BinarySize(value)));
    default:
      if (!NumberOf(value, number)) ThrowConversion();
      // Fifteen significant digits hide binary rounding noise: 0.1 is written as "0.1".
      text.Format("%.15g", number);
      return text;
  }
}

}  // namespace

// Types are recognised by substrings, so the order of the tests matters. TINYINT and SMALLINT
// contain INT and must come before the Long test; LONGBINARY and LONGTEXT contain LONG and must be
// caught earlier too, and LONGTEXT also has to precede the TEXT test. An empty declaration leaves
// type 0, and a name that matches nothing counts as text.
FieldType FieldTypeFromDeclared(std::string_view declared) {
  std::string upper(declared);
  for (char& ch : upper) ch = (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
  FieldType type;
  if (upper.empty()) return type;
  // Reads the number after the first parenthesis: VARCHAR(40) gives 40. A missing, zero, negative
  // or very large number gives the fallback, so a plain TEXT column gets a limit of 255.
  auto sizeInParens = [&](LONG fallback) {
    const size_t open = upper.find('(');
    if (open == std::string::npos) return fallback;
    const long n = std::strtol(upper.c_str() + open + 1, nullptr, 10);
    return n > 0 && n < 1000000 ? static_cast<LONG>(n) : fallback;
  };
  if (Has(upper, "BOOL") || upper == "BIT" || Has(upper, "YESNO") || Has(upper, "LOGICAL")) type.nType = dbBoolean;
  else if (Has(upper, "BLOB") || Has(upper, "BINARY") || Has(upper, "IMAGE") || Has(upper, "OLE")) type.nType = dbLongBinary;
  else if (Has(upper, "TINYINT") || Has(upper, "BYTE")) type.nType = dbByte;
  else if (Has(upper, "SMALLINT") || Has(upper, "SHORT") || Has(upper, "INT2")) type.nType = dbInteger;
  else if (Has(upper, "CURRENCY") || Has(upper, "MONEY")) type.nType = dbCurrency;
  else if (Has(upper, "DATE") || Has(upper, "TIME")) type.nType = dbDate;
  else if (Has(upper, "MEMO") || Has(upper, "LONGTEXT") || Has(upper, "CLOB") || Has(upper, "NOTE")) type.nType = dbMemo;
  else if (Has(upper, "CHAR") || Has(upper, "TEXT") || Has(upper, "STRING")) type.nType = dbText;
  else if (Has(upper, "INT") || Has(upper, "LONG") || Has(upper, "COUNTER")) type.nType = dbLong;
  else if (Has(upper, "SINGLE") || Has(upper, "FLOAT4") || Has(upper, "REAL4")) type.nType = dbSingle;
  else if (Has(upper, "REAL") || Has(upper, "FLOA") || Has(upper, "DOUB") || Has(upper, "NUM") || Has(upper, "DEC"))
    type.nType = dbDouble;
  else type.nType = dbText;
  type.lSize = type.nType == dbText ? sizeInParens(255) : FixedSizeOf(type.nType);
  return type;
}

LONG FixedSizeOf(short nType) {
  switch (nType) {
    case dbBoolean:
    case dbByte: return 1;
    case dbInteger: return 2;
    case dbLong:
    case dbSingle: return 4;
    case dbCurrency:
    case dbDouble:
    case dbDate: return 8;
    default: return 0;
  }
}

// Each name must lead FieldTypeFromDeclared back to the same type; a new or changed name has to be
// checked against the order of the tests there.
std::string DeclaredTypeFor(short nType, LONG lSize) {
  switch (nType) {
    case dbBoolean: return "BIT";
    case dbByte: return "BYTE";
    case dbInteger: return "SMALLINT";
    case dbLong: return "INTEGER";
    case dbCurrency: return "CURRENCY";
    case dbSingle: return "SINGLE";
    case dbDouble: return "DOUBLE";
    case dbDate: return "DATETIME";
    case dbLongBinary: return "LONGBINARY";
    case dbMemo: return "MEMO COLLATE NOCASE";
    // A size outside 1 to 255 becomes 255, so 0 and 300 both give VARCHAR(255). NOCASE makes
    // SQLite compare the column without regard to the case of ASCII letters.
    case dbText: return "VARCHAR(" + std::to_string(lSize > 0 && lSize <= 255 ? lSize : 255) + ") COLLATE NOCASE";
    default: PxDaoErrors::Throw(DAOERR_INVALID_ARGUMENT);
  }
}

void ReadColumn(sqlite3_stmt* stmt, int column, short nType, COleVariant& value) {
  // The StoredValue only points into SQLite's memory for the current row, so it is converted here
  // at once, before the statement can step on.
  ReadValue(ColumnValue(stmt, column), nType, value);
}

namespace {

// A double in the range of T (NaN as 0): values written by other programs may not fit.
template <typename T>
T Saturated(double real) {
  if (std::isnan(real)) return T(0);
  const double low = static_cast<double>(std::numeric_limits<T>::lowest());
  const double high = static_cast<double>(std::numeric_limits<T>::max());
  if (real <= low) return std::numeric_limits<T>::lowest();
  // The largest int64_t has no exact double and rounds up to 2^63, which a cast could not hold;
  // comparing with >= returns the limit before the cast is reached.
  if (real >= high) return std::numeric_limits<T>::max();
  return static_cast<T>(real);
}

// Builds the string by byte count, so embedded zeros survive. The type is set only once the
// allocation has succeeded, and Attach then hands the string over, which is why it is not freed
// here.
void SetBytes(COleVariant& value, const char* bytes, size_t size) {
  VARIANT string;
  VariantInit(&string);
  string.bstrVal = SysAllocStringByteLen(bytes, static_cast<UINT>(size));
  if (!string.bstrVal) AfxThrowMemoryException();
  string.vt = VT_BSTR;
  value.Attach(string);
}

// A number stored in a text field, written as SQLite writes it.
void SetNumberText(COleVariant& value, const StoredValue& stored) {
  char text[40];
  if (stored.storage == SQLITE_INTEGER) {
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(stored.integer));
  } else {
    std::snprintf(text, sizeof text, "%.15g", stored.real);
    // A real that prints as a whole number gets ".0", so 3 becomes "3.0" and can be told from the
    // integer 3. Exponents, "inf" and "nan" contain one of the searched letters and stay as they
    // are.
    if (!std::strpbrk(text, ".eni")) std::strcat(text, ".0");
  }
  SetBytes(value, text, std::strlen(text));
}

}  // namespace

void ReadValue(const StoredValue& stored, short nType, COleVariant& value) {
  if (stored.storage == SQLITE_NULL) {
    value.SetNull();
    return;
  }
  // A blob in a text field is handed out as if its bytes were text.
  const bool isText = stored.storage == SQLITE_TEXT || stored.storage == SQLITE_BLOB;
  if (nType == dbText || nType == dbMemo) {
    if (isText) SetBytes(value, stored.bytes, stored.size);
    else SetNumberText(value, stored);
    return;
  }
  // The bytes are copied into a string because strtod needs a terminating zero, which a blob does
  // not have. Only the leading number counts: "12abc" gives 12 and "abc" gives 0.
  const double real = stored.storage == SQLITE_INTEGER ? static_cast<double>(stored.integer)
                      : stored.storage == SQLITE_FLOAT ? stored.real
                      : isText ? std::strtod(std::string(stored.bytes, stored.size).c_str(), nullptr) : 0.0;
  // A stored integer is used directly, since the detour through double would lose digits above
  // 2^53.
  const int64_t integer = stored.storage == SQLITE_INTEGER ? stored.integer : Saturated<int64_t>(real);
  switch (nType) {
    // Both forms are tested because 0.5 truncates to the integer 0 but still counts as true.
    case dbBoolean: value = COleVariant(static_cast<short>(integer != 0 || real != 0), VT_BOOL); return;
    case dbByte: value = static_cast<BYTE>(integer); return;
    case dbInteger: value = static_cast<short>(integer); return;
    case dbLong: value = static_cast<LONG>(integer); return;
    case dbSingle: value = Saturated<float>(real); return;
    case dbDouble: value = real; return;
    case dbCurrency: {
      CY cy;
      cy.int64 = stored.storage == SQLITE_INTEGER ? stored.integer * 10000 : std::llround(real * 10000.0);
      value = cy;
      return;
    }
    case dbDate:
      if (stored.storage == SQLITE_TEXT) {
        COleDateTime date;
        // Text that does not parse as a date is returned as a string, so a caller can get VT_BSTR
        // from a date field.
        if (date.ParseDateTime(std::string(stored.bytes, stored.size).c_str())) value = date;
        else SetBytes(value, stored.bytes, stored.size);
        return;
      }
      value = COleDateTime(real);
      return;
    case dbLongBinary: value.SetBinary(stored.bytes, isText ? stored.size : 0); return;
    default:
      // An untyped column takes its type from the value: an integer that fits becomes a Long, a
      // larger one such as 3000000000 becomes a double.
      if (stored.storage == SQLITE_INTEGER) {
        if (integer >= std::numeric_limits<LONG>::min() && integer <= std::numeric_limits<LONG>::max())
          value = static_cast<LONG>(integer);
        else value = real;
      } else if (stored.storage == SQLITE_FLOAT) {
        value = real;
      } else if (stored.storage == SQLITE_BLOB) {
        value.SetBinary(stored.bytes, stored.size);
      } else {
        SetBytes(value, stored.bytes, stored.size);
      }
      return;
  }
}

// Null and empty variants become VT_NULL for every field type. Text, binary, Yes/No and date
// fields have rules of their own and return from the first switch; the remaining types need a
// number and are finished in the second one, where a type without its own case ends up as a
// double.
COleVariant ConvertToField(const VARIANT& value, const FieldType& type, LPCTSTR pszFieldName) {
  COleVariant result;
  if (value.vt == VT_NULL || value.vt == VT_EMPTY) {
    result.SetNull();
    return result;
  }
  double number = 0;
  switch (type.nType) {
    case dbText:
    case dbMemo: {
      if (value.vt == VT_BSTR) result = value;
      else result = TextOf(value);
      const UINT nBytes = SysStringByteLen(result.bstrVal);
      // The limit counts characters and not bytes, so forty "é" (80 bytes) fit a field of size 40.
      // Memo fields have no limit.
      if (type.nType == dbText && type.lSize > 0 && Utf8Length(result.bstrVal, nBytes) > static_cast<size_t>(type.lSize))
        PxDaoErrors::Throw(DAOERR_FIELD_TOO_SMALL);
      return result;
    }
    case dbLongBinary:
      if (value.vt == (VT_ARRAY | VT_UI1)) return COleVariant(value);
      if (value.vt != VT_BSTR) ThrowConversion();
      result.SetBinary(value.bstrVal, SysStringByteLen(value.bstrVal));
      return result;
    case dbBoolean:
      // The words are compared without regard to case; other text must be numeric, so "2" gives
      // True and "maybe" raises the conversion error.
      if (value.vt == VT_BSTR && value.bstrVal) {
        if (!strcasecmp(value.bstrVal, "True") || !strcasecmp(value.bstrVal, "Yes") || !strcasecmp(value.bstrVal, "On"))
          return COleVariant(static_cast<short>(1), VT_BOOL);
        if (!strcasecmp(value.bstrVal, "False") || !strcasecmp(value.bstrVal, "No") || !strcasecmp(value.bstrVal, "Off"))
          return COleVariant(static_cast<short>(0), VT_BOOL);
      }
      if (!NumberOf(value, number)) ThrowConversion();
      return COleVariant(static_cast<short>(number != 0), VT_BOOL);
    case dbDate:
      // Text is only ever parsed as a date here; it is not tried as a day number.
      if (value.vt == VT_BSTR) {
        COleDateTime date;
        if (!date.ParseDateTime(value.bstrVal ? value.bstrVal : "")) ThrowConversion();
        return COleVariant(date);
      }
      if (!NumberOf(value, number)) ThrowConversion();
      // A number converts to any double, so the status check is what refuses day numbers outside
      // the range of valid dates.
      if (COleDateTime(number).GetStatus() != COleDateTime::valid) ThrowConversion();
      return COleVariant(COleDateTime(number));
    default: break;
  }
  if (!NumberOf(value, number)) ThrowConversion();
  switch (type.nType) {
    case dbByte: result = static_cast<BYTE>(RoundToInteger(number, 0, 255)); break;
    case dbInteger: result = static_cast<short>(RoundToInteger(number, -32768, 32767)); break;
    case dbLong: result = static_cast<LONG>(RoundToInteger(number, -2147483648.0, 2147483647.0)); break;
    case dbSingle:
      if (std::fabs(number) > std::numeric_limits<float>::max()) ThrowConversion();
      result = static_cast<float>(number);
      break;
    case dbCurrency: {
      // Currency is passed on unchanged, because a count of ten-thousandths above 2^53 would lose
      // digits in a double.
      if (value.vt == VT_CY) return COleVariant(value);
      // Beyond this bound, multiplying by 10000 would leave the range of the 64-bit count.
      if (std::fabs(number) > 922337203685477.0) ThrowConversion();
      CY cy;
      cy.int64 = std::llround(number * 10000.0);
      result = cy;
      break;
    }
    default: result = number; break;
  }
  (void)pszFieldName;
  return result;
}

// Text and binary are bound with SQLITE_STATIC, so the variant must stay alive and unchanged until
// the statement has run and is rebound or finalized.
void BindVariant(sqlite3_stmt* stmt, int index, const VARIANT& value) {
  switch (value.vt) {
    case VT_I2: sqlite3_bind_int64(stmt, index, value.iVal); return;
    case VT_I4: sqlite3_bind_int64(stmt, index, value.lVal); return;
    case VT_UI1: sqlite3_bind_int64(stmt, index, value.bVal); return;
    case VT_BOOL: sqlite3_bind_int64(stmt, index, value.boolVal ? 1 : 0); return;
    case VT_R4: sqlite3_bind_double(stmt, index, value.fltVal); return;
    case VT_R8: sqlite3_bind_double(stmt, index, value.dblVal); return;
    case VT_DATE: sqlite3_bind_double(stmt, index, value.date); return;
    case VT_CY: sqlite3_bind_double(stmt, index, static_cast<double>(value.cyVal.int64) / 10000.0); return;
    case VT_BSTR:
      // A null string is bound as "" because SQLite would take a null pointer as NULL.
      sqlite3_bind_text(stmt, index, value.bstrVal ? value.bstrVal : "", CheckedLength(SysStringByteLen(value.bstrVal)),
                        SQLITE_STATIC);
      return;
    case VT_ARRAY | VT_UI1:
      sqlite3_bind_blob(stmt, index, BinaryData(value), CheckedLength(BinarySize(value)), SQLITE_STATIC);
      return;
    // VT_NULL, VT_EMPTY and variant types not listed above are stored as NULL.
    default: sqlite3_bind_null(stmt, index); return;
  }
}

}  // namespace pxdao
