/*
 * Builds, assigns, compares and hands over variants whose strings and byte arrays belong to the
 * object. The constructors first make the variant VT_EMPTY, then copy, set the fields directly or
 * go through an assignment operator or SetString. Assignments release the old value, since the new
 * one overwrites the type tag and the union that say what to free. Deep copies go through
 * VariantCopy, while moves, Attach and Detach transfer the raw bits and reset the giver, so one
 * owner is left to free them.
 */
#include "platform/framework/ole_variant.h"

#include <cstring>
#include <new>

#include "platform/framework/exception.h"
#include "platform/framework/ole_date_time.h"

namespace {

// Copies src into dst, or throws CMemoryException when a string or array cannot be copied.
void CopyOrThrow(VARIANT* dst, const VARIANT* src) {
  if (FAILED(VariantCopy(dst, src))) AfxThrowMemoryException();
}

}  // namespace

COleVariant::COleVariant(const VARIANT& varSrc) {
  VariantInit(this);
  CopyOrThrow(this, &varSrc);
}

COleVariant::COleVariant(const COleVariant& varSrc) : COleVariant(static_cast<const VARIANT&>(varSrc)) {}

// The base is copied bit by bit, pointers included, so varSrc must then become VT_EMPTY or both
// destructors would free the same string or array.
COleVariant::COleVariant(COleVariant&& varSrc) noexcept : tagVARIANT(varSrc) { VariantInit(&varSrc); }

COleVariant::COleVariant(LPCTSTR lpszSrc, VARTYPE vtSrc) {
  VariantInit(this);
  SetString(lpszSrc, lpszSrc ? std::strlen(lpszSrc) : 0);
}

COleVariant::COleVariant(const CString& strSrc) {
  VariantInit(this);
  SetString(strSrc, static_cast<size_t>(strSrc.GetLength()));
}

COleVariant::COleVariant(BYTE nSrc) {
  // The assignment below starts with VariantClear, which reads vt; without this call it would act
  // on an indeterminate type.
  VariantInit(this);
  *this = nSrc;
}
COleVariant::COleVariant(short nSrc, VARTYPE vtSrc) {
  VariantInit(this);
  // A vtSrc other than VT_BOOL gives VT_I2. For VT_BOOL the value is normalized: 5 is stored as
  // VARIANT_TRUE (-1), so booleans built here compare equal whatever nonzero number they came
  // from.
  if (vtSrc == VT_BOOL) {
    vt = VT_BOOL;
    boolVal = nSrc ? VARIANT_TRUE : VARIANT_FALSE;
  } else {
    vt = VT_I2;
    iVal = nSrc;
  }
}
COleVariant::COleVariant(LONG lSrc, VARTYPE vtSrc) {
  VariantInit(this);
  if (vtSrc == VT_BOOL) {
    vt = VT_BOOL;
    boolVal = lSrc ? VARIANT_TRUE : VARIANT_FALSE;
  } else if (vtSrc == VT_ERROR) {
    vt = VT_ERROR;
    scode = lSrc;
  } else {
    vt = VT_I4;
    lVal = lSrc;
  }
}
COleVariant::COleVariant(float fltSrc) {
  VariantInit(this);
  *this = fltSrc;
}
COleVariant::COleVariant(double dblSrc) {
  VariantInit(this);
  *this = dblSrc;
}
COleVariant::COleVariant(const CY& cySrc) {
  VariantInit(this);
  *this = cySrc;
}
COleVariant::COleVariant(const COleDateTime& dateSrc) {
  VariantInit(this);
  *this = dateSrc;
}

COleVariant& COleVariant::operator=(const VARIANT& varSrc) {
  CopyOrThrow(this, &varSrc);
  return *this;
}
COleVariant& COleVariant::operator=(const COleVariant& varSrc) { return *this = static_cast<const VARIANT&>(varSrc); }
COleVariant& COleVariant::operator=(COleVariant&& varSrc) noexcept {
  // Moving onto itself must do nothing, because the clear below would free the value about to be
  // taken.
  if (this != &varSrc) {
    VariantClear(this);
    static_cast<tagVARIANT&>(*this) = varSrc;
    VariantInit(&varSrc);
  }
  return *this;
}
COleVariant& COleVariant::operator=(LPCTSTR lpszSrc) {
  SetString(lpszSrc, lpszSrc ? std::strlen(lpszSrc) : 0);
  return *this;
}
COleVariant& COleVariant::operator=(const CString& strSrc) {
  SetString(strSrc, static_cast<size_t>(strSrc.GetLength()));
  return *this;
}
COleVariant& COleVariant::operator=(BYTE nSrc) {
  VariantClear(this);
  vt = VT_UI1;
  bVal = nSrc;
  return *this;
}
COleVariant& COleVariant::operator=(short nSrc) {
  VariantClear(this);
  vt = VT_I2;
  iVal = nSrc;
  return *this;
}
COleVariant& COleVariant::operator=(LONG lSrc) {
  VariantClear(this);
  vt = VT_I4;
  lVal = lSrc;
  return *this;
}
COleVariant& COleVariant::operator=(float fltSrc) {
  VariantClear(this);
  vt = VT_R4;
  fltVal = fltSrc;
  return *this;
}
COleVariant& COleVariant::operator=(double dblSrc) {
  VariantClear(this);
  vt = VT_R8;
  dblVal = dblSrc;
  return *this;
}
COleVariant& COleVariant::operator=(const CY& cySrc) {
  VariantClear(this);
  vt = VT_CY;
  cyVal = cySrc;
  return *this;
}
COleVariant& COleVariant::operator=(const COleDateTime& dateSrc) {
  VariantClear(this);
  // A variant has no status field, so a null date is expressed by the type VT_NULL; otherwise the
  // day number is stored.
  if (dateSrc.GetStatus() == COleDateTime::null) {
    vt = VT_NULL;
  } else {
    vt = VT_DATE;
    date = dateSrc.m_dt;
  }
  return *this;
}

bool COleVariant::operator==(const VARIANT& varSrc) const {
  // No conversion takes place: a VT_I2 of 5 and a VT_I4 of 5 are unequal. Past this test both
  // sides have the same type, so reading the same union member of each is valid.
  if (vt != varSrc.vt) return false;
  switch (vt) {
    case VT_EMPTY:
    case VT_NULL: return true;
    case VT_I2: return iVal == varSrc.iVal;
    case VT_I4: return lVal == varSrc.lVal;
    case VT_ERROR: return scode == varSrc.scode;
    case VT_R4: return fltVal == varSrc.fltVal;
    case VT_R8: return dblVal == varSrc.dblVal;
    case VT_DATE: return date == varSrc.date;
    case VT_CY: return cyVal.int64 == varSrc.cyVal.int64;
    case VT_BOOL: return boolVal == varSrc.boolVal;
    case VT_UI1: return bVal == varSrc.bVal;
    case VT_BSTR: {
      // Lengths are in bytes and come from the BSTR, so embedded zeros take part in the
      // comparison. A null BSTR has length 0 and equals an empty string; n == 0 also keeps null
      // pointers away from memcmp.
      const UINT n = SysStringByteLen(bstrVal);
      return n == SysStringByteLen(varSrc.bstrVal) && (n == 0 || std::memcmp(bstrVal, varSrc.bstrVal, n) == 0);
    }
    case VT_ARRAY | VT_UI1: {
      const size_t n = GetBinarySize();
      // varSrc is a plain VARIANT without the accessors, so its size is read directly, with a null
      // array counting as 0 bytes.
      const size_t nOther = varSrc.parray ? varSrc.parray->rgsabound[0].cElements : 0;
      return n == nOther && (n == 0 || std::memcmp(GetBinaryData(), varSrc.parray->pvData, n) == 0);
    }
    // Types not listed above compare unequal, even a variant with itself.
    default: return false;
  }
}

void COleVariant::SetNull() {
  VariantClear(this);
  vt = VT_NULL;
}

void COleVariant::SetString(LPCTSTR psz, size_t nBytes) {
  // The new string is made before the old one is released. psz may therefore point into this
  // variant's own text, and a failed allocation leaves the old value in place.
  BSTR bstr = SysAllocStringByteLen(psz, static_cast<UINT>(nBytes));
  if (!bstr || nBytes > 0xFFFFFFF0u) {
    SysFreeString(bstr);
    AfxThrowMemoryException();
  }
  VariantClear(this);
  vt = VT_BSTR;
  bstrVal = bstr;
}

void COleVariant::SetBinary(const void* pData, size_t nBytes) {
  // The limit is checked before the size is narrowed to ULONG; a larger count becomes a null array
  // and so an exception.
  SAFEARRAY* psa = nBytes <= 0xFFFFFFF0u ? SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(nBytes)) : nullptr;
  if (!psa) AfxThrowMemoryException();
  // Copied before VariantClear, so pData may point into the array this variant holds now. With
  // nBytes 0, pData is not read.
  if (nBytes) std::memcpy(psa->pvData, pData, nBytes);
  VariantClear(this);
  vt = VT_ARRAY | VT_UI1;
  parray = psa;
}

const BYTE* COleVariant::GetBinaryData() const {
  return vt == (VT_ARRAY | VT_UI1) && parray ? static_cast<const BYTE*>(parray->pvData) : nullptr;
}

size_t COleVariant::GetBinarySize() const {
  return vt == (VT_ARRAY | VT_UI1) && parray ? parray->rgsabound[0].cElements : 0;
}

void COleVariant::Attach(VARIANT& varSrc) {
  VariantClear(this);
  static_cast<tagVARIANT&>(*this) = varSrc;
  VariantInit(&varSrc);
}

// The caller becomes the owner and must release the result with VariantClear; this object is left
// VT_EMPTY, so its destructor frees nothing.
VARIANT COleVariant::Detach() {
  VARIANT result = *this;
  VariantInit(this);
  return result;
}
