// GUIDs: CoCreateGuid.
#pragma once

#include "platform/base/status_codes.h"
#include "platform/base/wintypes.h"

typedef struct _GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
} GUID, UUID, *LPGUID;

// A random (version 4, RFC 4122 variant) GUID from the kernel's random source.
HRESULT CoCreateGuid(GUID* pguid);
