// Pop-up menus and command-UI updates: the window's ON_UPDATE_COMMAND_UI handlers enable,
// check or rename the items of a menu (at any depth of pop-ups) or the window itself.
#pragma once

#include "platform/framework/afxwin.h"

class CMenu;

// Shows the first pop-up of menu resource nID (low 16 bits; looked up in the program and
// every extension module) at the mouse cursor, after updating its items for pWnd; the chosen
// command reaches pWnd as WM_COMMAND. Nothing without such a menu.
void TrackMenu(CWnd* pWnd, int nID);
// Runs the command-UI update of every item of pMenu and of its pop-ups, in order; items
// without a handler stay as they are.
void CmdRouteMenu(CWnd* pWnd, CMenu* pMenu);
// Runs the command-UI update of command nID with pWnd itself as the item; returns 0.
int CmdUpdate(CWnd* pWnd, int nID);
