// CCmdUI: one user-interface item of a command (a menu item at position m_nIndex of m_pMenu,
// or a control m_pOther) while ON_UPDATE_COMMAND_UI handlers enable, check or rename it. An
// item that opens a pop-up (m_pSubMenu) is routed by the pop-up's first command and left as
// it is.
#pragma once

#include "platform/base/wintypes.h"

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI {
 public:
  CCmdUI() = default;
  virtual ~CCmdUI() = default;

  UINT m_nID = 0;
  UINT m_nIndex = 0;               // position of the item in m_pMenu
  CMenu* m_pMenu = nullptr;        // the menu holding the item, or null for a control
  CMenu* m_pSubMenu = nullptr;     // the pop-up the item opens, if it is one
  CMenu* m_pParentMenu = nullptr;  // the menu whose pop-up m_pMenu is
  CWnd* m_pOther = nullptr;        // the control, when not a menu item
  UINT m_nIndexMax = 0;            // number of items in m_pMenu
  BOOL m_bEnableChanged = FALSE;   // a handler called Enable
  BOOL m_bContinueRouting = FALSE;

  // A control that has the focus gives it to the next control of its dialog first.
  virtual void Enable(BOOL bOn = TRUE);
  // A control gets BM_SETCHECK when it is a button (WM_GETDLGCODE answers DLGC_BUTTON).
  virtual void SetCheck(int nCheck = 1);
  virtual void SetRadio(BOOL bOn = TRUE);
  // A control's text changes only when it differs.
  virtual void SetText(LPCTSTR lpszText);
  // Lets the update go on to the next command target after this handler.
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Routes the update through pTarget's OnCmdMsg (id 0 is ignored). bDisableIfNoHndler: an
  // item nobody updates is enabled exactly when some target handles the command. TRUE when a
  // handler ran.
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

 private:
  bool IsMenuItem() const;  // m_nIndex is an item of m_pMenu
};
