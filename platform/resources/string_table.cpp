#include <algorithm>
#include <cstring>
#include <string>

#include "platform/base/utf8_append.h"
#include "platform/resources/resources.h"

using px::AppendUtf8;

namespace {

WORD ReadWord(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

// String uID from the RT_STRING block (uID / 16 + 1) that holds it: 16 strings, each a
// length in UTF-16 units followed by that many units. False when missing or malformed.
bool FindString(HINSTANCE hInstance, UINT uID, std::string* pText) {
  const BYTE* pBlock = nullptr;
  DWORD cbBlock = 0;
  if (!PxGetResourceData(hInstance, RT_STRING, MAKEINTRESOURCEA((uID >> 4) + 1), &pBlock, &cbBlock)) return false;
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);  // until the string is found
  size_t offset = 0;
  for (UINT index = 0; index <= (uID & 15); ++index) {
    if (cbBlock - offset < 2) return false;
    size_t cUnits = ReadWord(pBlock + offset);
    offset += 2;
    if ((cbBlock - offset) / 2 < cUnits) return false;
    if (index == (uID & 15)) {
      SetLastError(ERROR_SUCCESS);
      pText->clear();
      for (size_t i = 0; i < cUnits; ++i) {
        uint32_t unit = ReadWord(pBlock + offset + 2 * i);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < cUnits) {
          uint32_t low = ReadWord(pBlock + offset + 2 * (i + 1));
          if (low >= 0xDC00 && low < 0xE000) {
            AppendUtf8(pText, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            ++i;
            continue;
          }
        }
        AppendUtf8(pText, unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit);
      }
      return true;
    }
    offset += 2 * cUnits;
  }
  return false;
}

}  // namespace

int LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
  if (lpBuffer == nullptr || cchBufferMax <= 0 || uID > 0xFFFF) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  lpBuffer[0] = '\0';
  std::string text;
  if (!FindString(hInstance, uID, &text)) return 0;
  size_t n = std::min<size_t>(text.size(), static_cast<size_t>(cchBufferMax) - 1);
  // Never cut a UTF-8 sequence in half: back up to the start of the last whole character.
  if (n < text.size())
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(lpBuffer, text.data(), n);
  lpBuffer[n] = '\0';
  return static_cast<int>(n);
}
