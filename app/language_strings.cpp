/*
 * Keeps one language offset and one static buffer behind every string lookup.
 */
#include "app/language_strings.h"

#include "platform/resources/resources.h"

int g_nLanguage = 0;

namespace {

constexpr int kStringBufferSize = 1000;
char g_szString[kStringBufferSize];

}  // namespace

char* LoadStringA(HINSTANCE hInstance, UINT nID) {
  const UINT nLanguageID = nID + static_cast<UINT>(g_nLanguage);
  // Four arguments select the platform's overload; a count of 0 means that no text was loaded.
  if (::LoadStringA(hInstance, nLanguageID, g_szString, kStringBufferSize) <= 0) return nullptr;
  return g_szString;
}

int GetLanguage() { return g_nLanguage; }

void SetLanguage(int nLanguage) { g_nLanguage = nLanguage; }
