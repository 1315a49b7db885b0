// Status codes of the COM-style calls (SCODE/HRESULT) with their documented values and macros.
#pragma once

#include "platform/base/wintypes.h"

// Reads a 32-bit status as severity, facility and code, and tests success by sign: S_FALSE (1)
// still passes SUCCEEDED, while 0x80070057 becomes negative, with facility 7 and code 0x57.
typedef LONG SCODE;
typedef LONG HRESULT;
#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
#define E_FAIL ((HRESULT)0x80004005)
#define E_INVALIDARG ((HRESULT)0x80070057)
#define E_OUTOFMEMORY ((HRESULT)0x8007000E)
#define DISP_E_TYPEMISMATCH ((HRESULT)0x80020005)
#define DISP_E_OVERFLOW ((HRESULT)0x8002000A)
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)
#define SCODE_CODE(sc) ((sc) & 0xFFFF)
#define SCODE_FACILITY(sc) (((sc) >> 16) & 0x1FFF)
#define SCODE_SEVERITY(sc) ((((SCODE)(sc)) >> 31) & 0x1)
#define ResultFromScode(sc) ((HRESULT)(sc))
#define GetScode(hr) ((SCODE)(hr))
