#include "platform/framework/controls/status_bar_ctrl.h"

#include <vector>

IMPLEMENT_DYNAMIC(CStatusBarCtrl, CWnd)

BOOL CStatusBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(STATUSCLASSNAME, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CStatusBarCtrl::SetText(LPCTSTR lpszText, int nPane, int nType) {
  WPARAM wParam = static_cast<WPARAM>((nPane & 0xFF) | (nType & 0xFF00));
  return static_cast<BOOL>(SendMessage(SB_SETTEXT, wParam, reinterpret_cast<LPARAM>(lpszText)));
}

int CStatusBarCtrl::GetTextLength(int nPane, int* pType) const {
  auto result = static_cast<DWORD>(SendMessage(SB_GETTEXTLENGTH, static_cast<WPARAM>(nPane)));
  if (pType) *pType = HIWORD(result);
  return LOWORD(result);
}

CString CStatusBarCtrl::GetText(int nPane, int* pType) const {
  // SB_GETTEXT takes no size: the buffer holds the length the bar reports plus the zero. A
  // length at the 16-bit limit may be cut short, so such a text is not copied at all.
  int nLength = GetTextLength(nPane, pType);
  if (nLength >= 0xFFFF) return CString();
  std::vector<char> text(static_cast<size_t>(nLength) + 1, '\0');
  auto result = static_cast<DWORD>(SendMessage(SB_GETTEXT, static_cast<WPARAM>(nPane), reinterpret_cast<LPARAM>(text.data())));
  if (pType) *pType = HIWORD(result);
  text.back() = '\0';
  return text.data();
}

BOOL CStatusBarCtrl::GetBorders(int& nHorz, int& nVert, int& nSpacing) const {
  int borders[3] = {};
  BOOL bResult = GetBorders(borders);
  nHorz = borders[0];
  nVert = borders[1];
  nSpacing = borders[2];
  return bResult;
}
