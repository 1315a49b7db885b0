/*
 * Updates the state of a command's menu item or control. DoUpdate sends the object itself through
 * OnCmdMsg, and a handler calls Enable, SetCheck, SetRadio or SetText on it. Each of these acts on
 * the menu if m_pMenu is set and otherwise on the window in m_pOther. m_bEnableChanged tells
 * DoUpdate whether Enable took effect, and m_bContinueRouting lets a handler decline the update.
 */
#include "platform/framework/window/cmd_ui.h"

#include "platform/framework/menus/menu.h"
#include "platform/framework/window/wnd.h"

namespace {

// The dialog messages and codes a control item needs.
constexpr UINT kWmNextDlgCtl = 0x0028;
constexpr LRESULT kDlgcButton = 0x2000;
constexpr UINT kBmSetCheck = 0x00F1;

}  // namespace

BOOL px::msgmap::FinishCmdUI(void* pExtra) {
  auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
  BOOL bHandled = !pCmdUI->m_bContinueRouting;
  // Reset after reading, so one handler's request to continue does not carry over to the next.
  pCmdUI->m_bContinueRouting = FALSE;
  return bHandled;
}

bool CCmdUI::IsMenuItem() const {
  return m_pMenu && m_pMenu->m_hMenu && m_nIndex < m_nIndexMax;
}

void CCmdUI::Enable(BOOL bOn) {
  if (m_pMenu) {
    // A pop-up's item is routed by its first command but is not changed by it.
    if (m_pSubMenu || !IsMenuItem()) return;
    // m_nIndex is a position in the menu, not a command id, hence MF_BYPOSITION here and in the
    // other menu calls.
    m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
  } else if (m_pOther && m_pOther->m_hWnd) {
    HWND hWnd = m_pOther->m_hWnd;
    // Focus must move to the next control before disabling, or a disabled window would keep it and
    // keyboard input would be lost.
    if (!bOn && ::GetFocus() == hWnd) ::SendMessage(::GetParent(hWnd), kWmNextDlgCtl, 0, FALSE);
    ::EnableWindow(hWnd, bOn);
  }
  // The early return for pop-ups and non-items skips this, so DoUpdate still regards the state as
  // undecided.
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
  if (m_pMenu) {
    if (m_pSubMenu || !IsMenuItem()) return;
    // A menu item is only checked or unchecked, while a button receives nCheck itself and can also
    // show the third state, 2.
    m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
  } else if (m_pOther && m_pOther->m_hWnd &&
             (::SendMessage(m_pOther->m_hWnd, WM_GETDLGCODE, 0, 0) & kDlgcButton)) {
    ::SendMessage(m_pOther->m_hWnd, kBmSetCheck, static_cast<WPARAM>(nCheck), 0);
  }
}

void CCmdUI::SetRadio(BOOL bOn) {
  if (m_pMenu) {
    if (m_pSubMenu || !IsMenuItem()) return;
    // A radio item shows a dot instead of a check mark.
    if (bOn) {
      // The range is this single item, so its neighbours keep their marks; a handler clears the
      // others in its group itself.
      m_pMenu->CheckMenuRadioItem(m_nIndex, m_nIndex, m_nIndex, MF_BYPOSITION);
    } else {
      m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | MF_UNCHECKED);
    }
    return;
  }
  SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCTSTR lpszText) {
  if (m_pMenu) {
    if (m_pSubMenu || !IsMenuItem() || !lpszText) return;
    // The item keeps its state; only its text changes.
    UINT nState = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION) &
                  static_cast<UINT>(MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_MENUBARBREAK | MF_MENUBREAK | MFT_RADIOCHECK);
    // ModifyMenu replaces the flags together with the text, so the state read above is passed back
    // in.
    m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | nState, m_nID, lpszText);
  } else if (m_pOther && m_pOther->m_hWnd) {
    AfxSetWindowText(m_pOther->m_hWnd, lpszText);
  }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  // Id 0 belongs to separators, and 0xFFFF is the low word of -1, used by static controls; neither
  // names a command.
  if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF || !pTarget) return FALSE;
  // Cleared before routing, so that it reflects only this update.
  m_bEnableChanged = FALSE;
  BOOL bResult = pTarget->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this, nullptr);
  if (bDisableIfNoHndler && !m_bEnableChanged) {
    AFX_CMDHANDLERINFO info = {nullptr, nullptr};
    // Passing info only looks the handler up, so the command does not run. An item whose update
    // handler did not call Enable is thus enabled if the command has a handler and grayed if not.
    // bResult still reports only the update routing.
    Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
  }
  return bResult;
}
