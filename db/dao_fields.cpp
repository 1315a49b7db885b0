// CDao's fields: reads and writes of the current record by name or position, and the
// conversions of variant values to plain numbers and text.
#include <cstring>

#include "db/dao.h"

// Key is a field name or an int position and picks the GetFieldValue overload. When the read
// throws, the assignment never happens and value keeps its former content.
template <class Key>
int CDao::ReadVariant(Key key, COleVariant& value) {
  if (!m_pRecordset) return 0;
  try {
    value = m_pRecordset->GetFieldValue(key);
  } catch (CDaoException* e) {
    DisplayDaoException(e);
    e->Delete();
    return 0;
  }
  return 1;
}

template <class Key, class Value>
int CDao::ReadConverted(Key key, Value& out) {
  // The type of out picks the DeVar overload. A 0 has two sources: a read error, which the user
  // has already seen in a message box, or a type that DeVar refuses, which is silent. In both
  // cases out is untouched.
  COleVariant value;
  if (!ReadVariant(key, value)) return 0;
  return DeVar(value, out);
}

template <class Key>
int CDao::ReadDate(Key key, COleDateTime& date) {
  COleVariant value;
  if (!ReadVariant(key, value)) return 0;
  // The value member read as a date, whatever the type: a date field gives its date.
  DATE dt;
  std::memcpy(&dt, &value.date, sizeof dt);
  date = dt;
  return 1;
}

template <class Key>
int CDao::WriteVariant(Key key, const COleVariant& value) {
  // Nothing is caught here, unlike in ReadVariant, so a refused value raises its exception in the
  // caller. A result of 1 means the value is in the edit buffer; Update still has to store it.
  if (!m_pRecordset) return 0;
  m_pRecordset->SetFieldValue(key, value);
  return 1;
}

namespace {

COleVariant DateVariant(const COleDateTime& date) {
  COleVariant value;
  // The type tag and the union member have to be set as a pair, since readers of a variant choose
  // the member by its tag.
  value.vt = VT_DATE;
  value.date = date.m_dt;
  return value;
}

}  // namespace

// The overloads below fix the key and value types. They instantiate the private templates, whose
// bodies are visible in this source file alone, so a new overload belongs here too.
int CDao::GetField(const char* pszName, COleVariant& value) { return ReadVariant(pszName, value); }
int CDao::GetField(int nIndex, COleVariant& value) { return ReadVariant(nIndex, value); }
int CDao::GetField(const char* pszName, CUString& text) { return ReadConverted(pszName, text); }
int CDao::GetField(int nIndex, CUString& text) { return ReadConverted(nIndex, text); }
int CDao::GetField(const char* pszName, int& n) { return ReadConverted(pszName, n); }
int CDao::GetField(int nIndex, int& n) { return ReadConverted(nIndex, n); }
int CDao::GetField(const char* pszName, double& x) { return ReadConverted(pszName, x); }
int CDao::GetField(int nIndex, double& x) { return ReadConverted(nIndex, x); }
int CDao::GetField(const char* pszName, COleDateTime& date) { return ReadDate(pszName, date); }
int CDao::GetField(int nIndex, COleDateTime& date) { return ReadDate(nIndex, date); }

int CDao::SetField(const char* pszName, COleVariant& value) { return WriteVariant(pszName, value); }
int CDao::SetField(int nIndex, COleVariant& value) { return WriteVariant(nIndex, value); }
int CDao::SetField(const char* pszName, const char* pszText) {
  return WriteVariant(pszName, COleVariant(pszText, VT_BSTRT));
}
int CDao::SetField(int nIndex, const char* pszText) { return WriteVariant(nIndex, COleVariant(pszText, VT_BSTRT)); }
int CDao::SetField(const char* pszName, int n) { return WriteVariant(pszName, COleVariant(static_cast<LONG>(n), VT_I4)); }
int CDao::SetField(int nIndex, int n) { return WriteVariant(nIndex, COleVariant(static_cast<LONG>(n), VT_I4)); }
int CDao::SetField(const char* pszName, double x) { return WriteVariant(pszName, COleVariant(x)); }
int CDao::SetField(int nIndex, double x) { return WriteVariant(nIndex, COleVariant(x)); }
int CDao::SetField(const char* pszName, COleDateTime& date) { return WriteVariant(pszName, DateVariant(date)); }
int CDao::SetField(int nIndex, COleDateTime& date) { return WriteVariant(nIndex, DateVariant(date)); }

int CDao::DeVar(COleVariant& value, CUString& text) {
  // Types without a case, such as VT_BOOL and VT_DATE, return 0 and leave text as it was, although
  // the int overload accepts booleans.
  switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
      text = "";
      return 1;
    case VT_I2:
      text.Format("%d", static_cast<int>(value.iVal));
      return 1;
    case VT_I4:
      text.Format("%ld", static_cast<long>(value.lVal));
      return 1;
    case VT_R4:
      // "%f" prints six decimals, so 2.5 becomes "2.500000"; the VT_R8 case prints alike.
      text.Format("%f", static_cast<double>(value.fltVal));
      return 1;
    case VT_R8:
      text.Format("%lf", value.dblVal);
      return 1;
    case VT_BSTR:
      // A null BSTR is a valid empty string, so it must be tested before the assignment.
      text = value.bstrVal ? value.bstrVal : "";
      return 1;
    case VT_UI1:
      // The byte is printed as a number: 65 gives "65", not "A".
      text.Format("%d", static_cast<int>(value.bVal));
      return 1;
    default:
      return 0;
  }
}

int CDao::DeVar(COleVariant& value, int& n) {
  // Floating values and text are refused rather than truncated or parsed: a VT_R8 of 2.5 returns
  // 0. Empty and null are refused too, so a default the caller put in n survives a null field.
  switch (value.vt) {
    case VT_I2:
      n = value.iVal;
      return 1;
    case VT_BOOL:
      n = value.boolVal;
      return 1;
    case VT_I4:
      n = value.lVal;
      return 1;
    case VT_UI1:
      n = value.bVal;
      return 1;
    default:
      return 0;
  }
}

int CDao::DeVar(COleVariant& value, double& x) {
  switch (value.vt) {
    case VT_R4:
      x = value.fltVal;
      return 1;
    case VT_R8:
      x = value.dblVal;
      return 1;
    default: {
      // Other types go through the int overload into a local, so x stays untouched on refusal.
      // Each 32-bit value fits a double exactly, and a true boolean arrives as -1.0.
      int n = 0;
      if (!DeVar(value, n)) return 0;
      x = n;
      return 1;
    }
  }
}
