#include "platform/framework/controls/status_bar_ctrl.h"

IMPLEMENT_DYNAMIC(CStatusBarCtrl, CWnd)

BOOL CStatusBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(STATUSCLASSNAME, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CStatusBarCtrl::GetTextLength(int nPane, int* pType) const {
  auto dwResult = static_cast<DWORD>(SendMessage(SB_GETTEXTLENGTH, static_cast<WPARAM>(nPane)));
  if (pType) *pType = static_cast<int>(HIWORD(dwResult));
  return static_cast<int>(LOWORD(dwResult));
}

CString CStatusBarCtrl::GetText(int nPane, int* pType) const {
  CString str;
  int nLen = GetTextLength(nPane, pType);
  // The text cannot grow between the two messages of one thread; keep within the room.
  auto dwResult = static_cast<DWORD>(
      SendMessage(SB_GETTEXT, static_cast<WPARAM>(nPane), reinterpret_cast<LPARAM>(str.GetBuffer(nLen))));
  int nCopied = static_cast<int>(LOWORD(dwResult));
  str.ReleaseBuffer(nCopied > nLen ? nLen : nCopied);
  return str;
}
