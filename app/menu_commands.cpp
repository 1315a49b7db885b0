/*
 * Brings menu items up to date through the framework's command routing before a menu is shown.
 * TrackMenu loads the menu and destroys it again, CmdRouteMenu walks the items and calls itself
 * for nested pop-ups, and CmdUpdate runs the same kind of update for a single window.
 */
#include "app/menu_commands.h"

#include "platform/framework/menus/menu.h"
#include "platform/framework/window/cmd_ui.h"

namespace {

// What GetMenuItemID returns for an item that opens a pop-up: -1, seen as unsigned.
constexpr UINT kPopupItemID = 0xFFFFFFFF;

}  // namespace

void TrackMenu(CWnd* pWnd, int nID) {
  POINT ptCursorScreen = {};
  ::GetCursorPos(&ptCursorScreen);
  LPCTSTR lpszMenuName = MAKEINTRESOURCE(static_cast<WORD>(nID));
  HINSTANCE hInstance = AfxFindResourceHandle(lpszMenuName, RT_MENU);
  CMenu menu;
  if (!menu.Attach(::LoadMenuA(hInstance, lpszMenuName))) return;
  if (CMenu* pPopup = menu.GetSubMenu(0)) {
    CmdRouteMenu(pWnd, pPopup);
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptCursorScreen.x, ptCursorScreen.y, pWnd);
  }
  // Destroys the pop-up too, so it has to wait until TrackPopupMenu has returned.
  menu.DestroyMenu();
}

void CmdRouteMenu(CWnd* pWnd, CMenu* pMenu) {
  CCmdUI state;
  state.m_pMenu = pMenu;
  state.m_pParentMenu = pMenu;
  state.m_nIndexMax = static_cast<UINT>(pMenu->GetMenuItemCount());
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    const UINT nItemID = pMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
    if (nItemID == 0) continue;  // a separator
    if (nItemID == kPopupItemID) {
      if (CMenu* pSubMenu = pMenu->GetSubMenu(static_cast<int>(state.m_nIndex))) CmdRouteMenu(pWnd, pSubMenu);
      continue;
    }
    state.m_nID = nItemID;
    state.m_pSubMenu = nullptr;
    state.DoUpdate(pWnd, FALSE);
  }
}

int CmdUpdate(CWnd* pWnd, int nID) {
  CCmdUI state;
  state.m_nID = static_cast<UINT>(nID);
  // With m_pOther set and no menu, the handler's changes go to the window.
  state.m_pOther = pWnd;
  state.DoUpdate(pWnd, FALSE);
  return 0;
}
