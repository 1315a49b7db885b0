#include "platform/framework/controls/control_text.h"

int px::GetControlItemText(HWND hWnd, UINT nLenMessage, UINT nTextMessage, int nIndex, CString& rString) {
  rString.Empty();
  auto nLen = static_cast<int>(::SendMessage(hWnd, nLenMessage, static_cast<WPARAM>(nIndex), 0));
  if (nLen < 0) return nLen;
  LPTSTR pszBuffer = rString.GetBuffer(nLen);
  auto nCopied = static_cast<int>(
      ::SendMessage(hWnd, nTextMessage, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(pszBuffer)));
  // The text cannot have grown between the two messages of one thread; keep within the room.
  rString.ReleaseBuffer(nCopied < 0 ? 0 : (nCopied > nLen ? nLen : nCopied));
  return nCopied;
}
