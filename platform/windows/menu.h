// Menus: menu objects and their items, menu bars in the non-client area of top-level windows,
// pop-up menus with their modal tracking loop, the system menu, and accelerator tables.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/windows/messages.h"

// --- Item flags ----------------------------------------------------------------------------
#define MF_INSERT 0x00000000L
#define MF_CHANGE 0x00000080L
#define MF_APPEND 0x00000100L
#define MF_DELETE 0x00000200L
#define MF_REMOVE 0x00001000L
#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_USECHECKBITMAPS 0x00000200L
#define MF_STRING 0x00000000L
#define MF_BITMAP 0x00000004L
#define MF_OWNERDRAW 0x00000100L
#define MF_POPUP 0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK 0x00000040L
#define MF_UNHILITE 0x00000000L
#define MF_HILITE 0x00000080L
#define MF_DEFAULT 0x00001000L
#define MF_SYSMENU 0x00002000L
#define MF_HELP 0x00004000L
#define MF_RIGHTJUSTIFY 0x00004000L
#define MF_MOUSESELECT 0x00008000L
#define MF_END 0x00000080L
#define MFT_STRING MF_STRING
#define MFT_BITMAP MF_BITMAP
#define MFT_OWNERDRAW MF_OWNERDRAW
#define MFT_RIGHTORDER 0x00002000L
#define MFT_SEPARATOR MF_SEPARATOR
#define MFT_MENUBARBREAK MF_MENUBARBREAK
#define MFT_MENUBREAK MF_MENUBREAK
#define MFT_RADIOCHECK 0x00000200L
#define MFT_RIGHTJUSTIFY MF_RIGHTJUSTIFY
#define MFS_GRAYED 0x00000003L
#define MFS_DISABLED MFS_GRAYED
#define MFS_CHECKED MF_CHECKED
#define MFS_UNCHECKED MF_UNCHECKED
#define MFS_HILITE MF_HILITE
#define MFS_UNHILITE MF_UNHILITE
#define MFS_ENABLED MF_ENABLED
#define MFS_DEFAULT MF_DEFAULT

// --- TrackPopupMenu flags --------------------------------------------------------------------
#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_HORIZONTAL 0x0000L
#define TPM_VERTICAL 0x0040L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L

typedef struct tagTPMPARAMS {
  UINT cbSize;
  RECT rcExclude;  // screen coordinates the menu must not cover
} TPMPARAMS, *LPTPMPARAMS;

// WM_MENUCHAR results (HIWORD) and WM_ENTERIDLE sources.
#define MNC_IGNORE 0
#define MNC_CLOSE 1
#define MNC_EXECUTE 2
#define MNC_SELECT 3
#define MSGF_DIALOGBOX 0
#define MSGF_MESSAGEBOX 1
#define MSGF_MENU 2

#define WM_NEXTMENU 0x0213
#define WM_UNINITMENUPOPUP 0x0125

// --- Menu objects --------------------------------------------------------------------------
HMENU CreateMenu();       // a menu bar
HMENU CreatePopupMenu();  // a pop-up
BOOL DestroyMenu(HMENU hMenu);  // with every pop-up it holds
BOOL IsMenu(HMENU hMenu);

// uIDNewItem is the pop-up's HMENU for MF_POPUP; the pop-up then belongs to the menu.
BOOL AppendMenuA(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
BOOL InsertMenuA(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
BOOL ModifyMenuA(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags);  // a pop-up is detached, not destroyed
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);  // a pop-up is destroyed
#define AppendMenu AppendMenuA
#define InsertMenu InsertMenuA
#define ModifyMenu ModifyMenuA

// Previous state, or (UINT)-1 / -1 for an item that does not exist. MF_BYCOMMAND searches
// the pop-ups too.
BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);
BOOL CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags);
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);  // pop-ups: item count in the high byte
int GetMenuItemCount(HMENU hMenu);                      // -1 for a bad menu
UINT GetMenuItemID(HMENU hMenu, int nPos);              // 0 for a separator, (UINT)-1 for a pop-up
HMENU GetSubMenu(HMENU hMenu, int nPos);
// Copies at most cchMax - 1 bytes (never half a character); a null buffer asks for the length.
int GetMenuStringA(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags);
#define GetMenuString GetMenuStringA
// The mnemonic of a menu or control text: the character after a single '&' ("&&" is a plain
// '&'), lower-cased; 0 when there is none.
unsigned PxMnemonicOf(LPCSTR pszText);
DWORD GetMenuCheckMarkDimensions();  // the check mark items draw: width low, height high
// The screen rectangle of an item of a menu that is shown (hWnd: the window of a menu bar;
// NULL for a pop-up that is open).
BOOL GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT uItem, LPRECT lprcItem);

// MENU and MENUEX resources and in-memory templates.
HMENU LoadMenuA(HINSTANCE hInstance, LPCSTR lpMenuName);
HMENU LoadMenuIndirectA(const void* lpMenuTemplate);
// The same, for a template of cbTemplate bytes: a damaged template fails instead of being
// read past its end.
HMENU PxLoadMenuFromTemplate(const void* lpMenuTemplate, DWORD cbTemplate);
#define LoadMenu LoadMenuA
#define LoadMenuIndirect LoadMenuIndirectA

// --- Menu bars -----------------------------------------------------------------------------
// The frame is recalculated and redrawn at once. Child windows have no menu bar.
BOOL SetMenu(HWND hWnd, HMENU hMenu);
HMENU GetMenu(HWND hWnd);
BOOL DrawMenuBar(HWND hWnd);
// The window's own copy of the standard window menu (Restore, Move, Size, Minimize,
// Maximize, Close); its commands arrive as WM_SYSCOMMAND. bRevert TRUE restores the default.
HMENU GetSystemMenu(HWND hWnd, BOOL bRevert);

// --- Pop-up menus ----------------------------------------------------------------------------
// A modal loop until an item is chosen or the menu is dismissed (Escape, Alt, a click outside:
// that click is consumed). The owner gets WM_INITMENU and WM_INITMENUPOPUP before any pop-up
// shows, WM_MENUSELECT while the selection moves, and the chosen command as a posted
// WM_COMMAND. With TPM_RETURNCMD the id is returned instead (0 when nothing was chosen).
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect);
BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hwnd, LPTPMPARAMS lptpm);
BOOL EndMenu();  // ends the menu loop that runs

// --- Accelerator tables ------------------------------------------------------------------------
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

typedef struct tagACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
} ACCEL, *LPACCEL;

HACCEL LoadAcceleratorsA(HINSTANCE hInstance, LPCSTR lpTableName);
HACCEL CreateAcceleratorTableA(LPACCEL paccel, int cAccel);
BOOL DestroyAcceleratorTable(HACCEL hAccel);
int CopyAcceleratorTableA(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries);
// A key message matching an entry becomes WM_COMMAND (HIWORD 1) or, for an item of the
// system menu, WM_SYSCOMMAND, sent to hWnd; returns nonzero when it did.
int TranslateAcceleratorA(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg);
#define LoadAccelerators LoadAcceleratorsA
#define CreateAcceleratorTable CreateAcceleratorTableA
#define TranslateAccelerator TranslateAcceleratorA
