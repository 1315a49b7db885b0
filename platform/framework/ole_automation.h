// The OLE automation value types the variant classes carry: status codes (SCODE/HRESULT),
// 8-bit length-prefixed strings (BSTR), currency (CY), dates (DATE), byte arrays
// (SAFEARRAY of VT_UI1) and VARIANT, with the Sys*/Variant*/SafeArray* functions.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/status_codes.h"
#include "platform/base/wintypes.h"


// Strings are 8-bit: a BSTR points at the first byte, a 32-bit byte count sits just before
// it and a terminating zero just after the last byte.
typedef char OLECHAR;
typedef OLECHAR* BSTR;
typedef const OLECHAR* LPCOLESTR;

typedef double DATE;
typedef short VARIANT_BOOL;
#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

// Currency: a 64-bit integer count of ten-thousandths.
typedef union tagCY {
  LONGLONG int64;
} CY;

typedef unsigned short VARTYPE;
enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UI1 = 17,
  VT_ARRAY = 0x2000,
};
// The variant constructors' marker for "store this 8-bit text as it is" (a BSTR of bytes).
#define VT_BSTRT VT_BSTR

typedef struct tagSAFEARRAYBOUND {
  ULONG cElements;
  LONG lLbound;
} SAFEARRAYBOUND;

// One-dimensional arrays of bytes are the only kind the variants make.
typedef struct tagSAFEARRAY {
  USHORT cDims;
  USHORT fFeatures;
  ULONG cbElements;
  ULONG cLocks;
  void* pvData;
  SAFEARRAYBOUND rgsabound[1];
} SAFEARRAY;

typedef struct tagVARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    LONGLONG llVal;
    LONG lVal;
    BYTE bVal;
    SHORT iVal;
    FLOAT fltVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    CY cyVal;
    DATE date;
    BSTR bstrVal;
    SAFEARRAY* parray;
  };
} VARIANT, *LPVARIANT;
typedef const VARIANT* LPCVARIANT;

// Strings. Lengths are byte counts; a null BSTR is the empty string. Return null when out
// of memory.
BSTR SysAllocString(LPCOLESTR psz);
BSTR SysAllocStringLen(LPCOLESTR pch, UINT cch);
BSTR SysAllocStringByteLen(LPCSTR psz, UINT len);
void SysFreeString(BSTR bstr);
UINT SysStringLen(BSTR bstr);
UINT SysStringByteLen(BSTR bstr);

// Byte arrays (VT_UI1, one dimension).
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements);
HRESULT SafeArrayDestroy(SAFEARRAY* psa);
HRESULT SafeArrayCopy(const SAFEARRAY* psa, SAFEARRAY** ppsaOut);

// Variants: VariantClear frees what the variant owns and leaves VT_EMPTY; VariantCopy makes
// a deep copy (strings and arrays duplicated).
void VariantInit(VARIANT* pvarg);
HRESULT VariantClear(VARIANT* pvarg);
HRESULT VariantCopy(VARIANT* pvargDest, const VARIANT* pvargSrc);
