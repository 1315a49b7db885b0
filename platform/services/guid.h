// GUIDs: CoCreateGuid and the HRESULT values the calls return.
#pragma once

#include "platform/base/wintypes.h"

typedef LONG HRESULT;
#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
#define E_FAIL ((HRESULT)0x80004005L)
#define E_INVALIDARG ((HRESULT)0x80070057L)
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

typedef struct _GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
} GUID, UUID, *LPGUID;

// A random (version 4, RFC 4122 variant) GUID from the kernel's random source.
HRESULT CoCreateGuid(GUID* pguid);
