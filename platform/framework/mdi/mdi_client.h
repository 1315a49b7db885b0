// The multiple-document interface of the window system: the "MDIClient" window class, which
// keeps the child frames of a frame window inside its client area (creating, activating,
// arranging and destroying them on request and listing them in the frame's window menu),
// and the default procedures of the frame (DefFrameProc) and of its children
// (DefMDIChildProc).
//
// The client's children are numbered from idFirstChild in creation order; the window menu
// lists them after a separator as "&1 title", "&2 title", ..., the active one checked, and
// choosing one (a WM_COMMAND with its id through DefFrameProc) activates it.
#pragma once

#include "platform/windows/user.h"

#define PX_MDICLIENT_CLASS "MDIClient"

typedef struct tagCLIENTCREATESTRUCT {
  HMENU hWindowMenu;  // the pop-up that lists the children, or null
  UINT idFirstChild;
} CLIENTCREATESTRUCT, *LPCLIENTCREATESTRUCT;

typedef struct tagMDICREATESTRUCTA {
  LPCSTR szClass;
  LPCSTR szTitle;
  HINSTANCE hOwner;
  int x;  // CW_USEDEFAULT: the next cascade position
  int y;
  int cx;  // CW_USEDEFAULT: the client's size less the cascade offset
  int cy;
  DWORD style;
  LPARAM lParam;  // the child's CREATESTRUCT carries this record as lpCreateParams
} MDICREATESTRUCTA, *LPMDICREATESTRUCTA;
typedef MDICREATESTRUCTA MDICREATESTRUCT;
typedef LPMDICREATESTRUCTA LPMDICREATESTRUCT;

#define MDITILE_VERTICAL 0x0000
#define MDITILE_HORIZONTAL 0x0001
#define MDITILE_SKIPDISABLED 0x0002

// Registers "MDIClient" unless it is there; TRUE when it is.
BOOL PxRegisterMdiClientClass();

// The frame's default: child-list commands activate their child, the frame's focus goes to
// the client, everything else to DefWindowProc.
LRESULT DefFrameProcA(HWND hWnd, HWND hWndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam);
// A child's default: activated by a click on it or when it is moved to the top, closed
// through the client (WM_MDIDESTROY), its title kept in the window menu.
LRESULT DefMDIChildProcA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
#define DefFrameProc DefFrameProcA
#define DefMDIChildProc DefMDIChildProcA
