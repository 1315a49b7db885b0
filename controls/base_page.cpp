#include "controls/base_page.h"

CBasePage::CBasePage(CWnd*) {}

void CBasePage::OnOK() { SendToHolder(IDOK); }

void CBasePage::OnCancel() { SendToHolder(IDCANCEL); }

void CBasePage::DoDataExchange(CDataExchange*) {}

void CBasePage::SendToHolder(int nCommand) {
  // The page's parent is the tab control; its parent holds the buttons.
  HWND hWndTab = ::GetParent(m_hWnd);
  HWND hWndHolder = hWndTab ? ::GetParent(hWndTab) : nullptr;
  if (hWndHolder) ::SendMessage(hWndHolder, WM_COMMAND, static_cast<WPARAM>(nCommand), 0);
}
