// The modal menu loop shared by pop-up menus (TrackPopupMenuEx) and menu bars (a click on the
// bar, Alt, F10, Alt+letter). While it runs, the open pop-up windows and the bar paint
// themselves from its state.
//
//   input            | no pop-up open (bar only)     | pop-ups open
//   -----------------+-------------------------------+-----------------------------------------
//   mouse move       | highlight the bar item        | select the item under it; a sub-menu
//                    |                               | opens; over another bar item: switch
//   button down      | bar item: drop its pop-up;    | in a menu: select; outside every menu
//                    | outside: end (click eaten)    | and the bar: end (click eaten)
//   button up        | bar command item: choose      | enabled command item: choose
//   Up / Down        | Down: drop the pop-up         | previous / next item, separators skipped
//   Left / Right     | previous / next bar item      | close the sub-menu / open it; at the top
//                    |                               | level of a bar: the neighbouring bar item
//   Enter            | drop the pop-up               | open the sub-menu or choose the command
//   Escape           | end                           | close the deepest pop-up (the last one of
//                    |                               | TrackPopupMenu ends the loop)
//   letter           | bar item with that mnemonic   | item with that mnemonic (else WM_MENUCHAR)
//   Alt, F10         | end                           | end
#pragma once

#include "platform/base/wintypes.h"

namespace px {

// Runs the loop for a pop-up menu at a screen point; returns the chosen command or 0.
// *pbSystem tells whether the command came from a system menu.
UINT TrackPopup(HMENU hMenu, UINT uFlags, int x, int y, HWND hwndOwner, const RECT* prcExclude, bool* pbSystem);
// Runs the loop on the menu bar of hwnd: from a click at ptScreen, or from the keyboard with
// the typed mnemonic (0: Alt or F10 alone). The chosen command is posted to the window.
void TrackMenuBar(HWND hwnd, POINT ptScreen);
void TrackMenuBarByKey(HWND hwnd, unsigned chMnemonic);

// While a loop runs: the bar item it shows selected (-1 for none) and the state of its pop-ups.
int MenuBarSelection(HWND hwnd);
bool IsMenuLoopActive();
// Screen rectangle of item nPos of a menu shown by the loop (a pop-up window that is open).
bool OpenPopupItemRect(HMENU hMenu, UINT nPos, RECT* prcScreen);
void RequestMenuLoopEnd();
// Opens the system menu of hwnd below its system-menu box.
void TrackSystemMenu(HWND hwnd);
// Paints the pop-up window hwnd from the loop's state.
void PaintPopupWindow(HWND hwnd, HDC hdc);

}  // namespace px
