/*
 * Passes simple requests on to the platform's sound, shell and GUID services and keeps no state
 * between calls.
 */
#include "app/desktop_helpers.h"

#include "platform/services/guid.h"
#include "platform/services/shell.h"
#include "platform/services/sound.h"
#include "support/u_string.h"

void PlayWave(HINSTANCE hInstance, const char* pszSound, int nFlags) {
  ::PlaySoundA(nullptr, nullptr, 0);
  // SND_RESOURCE makes the name a resource of hInstance, not a file path.
  if (pszSound) ::PlaySoundA(pszSound, hInstance, static_cast<DWORD>(nFlags) | SND_RESOURCE);
}

void MailTo(CWnd* pWnd, const char* pszAddress) {
  CUString link;
  link.Format("mailto:%s", pszAddress ? pszAddress : "");
  ::ShellExecuteA(pWnd ? pWnd->GetSafeHwnd() : nullptr, "open", link, nullptr, nullptr, SW_SHOW);
}

unsigned long CreateUID() {
  GUID guid;
  if (FAILED(::CoCreateGuid(&guid))) return 0;
  return guid.Data1;
}
