/*
 * Builds a random GUID from 16 kernel bytes, writing to the caller's structure only once all have
 * arrived.
 */
#include "platform/services/guid.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

HRESULT CoCreateGuid(GUID* pguid) {
  if (!pguid) return E_INVALIDARG;
  unsigned char bytes[16];
  size_t got = 0;
  while (got < sizeof bytes) {
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, hence the loop.
    ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return E_FAIL;
    }
    got += static_cast<size_t>(n);
  }
  // Version 4 in the high nibble of Data3, the RFC 4122 variant in the top bits of Data4[0].
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  pguid->Data1 = (static_cast<DWORD>(bytes[0]) << 24) | (static_cast<DWORD>(bytes[1]) << 16) |
                 (static_cast<DWORD>(bytes[2]) << 8) | bytes[3];
  pguid->Data2 = static_cast<WORD>((bytes[4] << 8) | bytes[5]);
  // High byte first, so the version nibble leads: 0x4A and 0xBC give 0x4ABC.
  pguid->Data3 = static_cast<WORD>((bytes[6] << 8) | bytes[7]);
  std::memcpy(pguid->Data4, bytes + 8, 8);
  return S_OK;
}
