// Windows: classes, creation and destruction, the window tree and z-order, styles and
// window longs, text, properties, geometry and coordinate mapping, window regions.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/windows/messages.h"
#include "platform/windows/styles.h"

// --- Window classes ------------------------------------------------------------------------
typedef struct tagWNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;  // a brush, or COLOR_xxx + 1
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
} WNDCLASSA, WNDCLASS, *LPWNDCLASSA, *LPWNDCLASS;

typedef struct tagWNDCLASSEXA {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
  HICON hIconSm;
} WNDCLASSEXA, WNDCLASSEX, *LPWNDCLASSEXA, *LPWNDCLASSEX;

typedef WORD ATOM;

// Class names compare case-insensitively; an atom (MAKEINTATOM) names a class too.
ATOM RegisterClass(const WNDCLASS* lpWndClass);
ATOM RegisterClassEx(const WNDCLASSEX* lpWndClass);
BOOL UnregisterClass(LPCSTR lpClassName, HINSTANCE hInstance);  // fails while windows of it exist
BOOL GetClassInfo(HINSTANCE hInstance, LPCSTR lpClassName, LPWNDCLASS lpWndClass);
BOOL GetClassInfoEx(HINSTANCE hInstance, LPCSTR lpszClass, LPWNDCLASSEX lpwcx);
int GetClassName(HWND hWnd, LPSTR lpClassName, int nMaxCount);
DWORD GetClassLong(HWND hWnd, int nIndex);
ULONG_PTR GetClassLongPtr(HWND hWnd, int nIndex);
ULONG_PTR SetClassLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
#define MAKEINTATOM(i) ((LPCSTR)((ULONG_PTR)((WORD)(i))))
#define RegisterClassA RegisterClass
#define RegisterClassExA RegisterClassEx
#define GetClassInfoA GetClassInfo
#define GetClassNameA GetClassName

// --- Creation and destruction --------------------------------------------------------------
HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam);
#define CreateWindow(cls, name, style, x, y, w, h, parent, menu, inst, param) \
  CreateWindowEx(0, cls, name, style, x, y, w, h, parent, menu, inst, param)
#define CreateWindowExA CreateWindowEx
BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);
HWND GetDesktopWindow();  // covers the whole screen; parent of every top-level window

// --- Tree, z-order, lookup -----------------------------------------------------------------
HWND GetParent(HWND hWnd);  // the parent of a child, the owner of a popup or overlapped window
HWND GetAncestor(HWND hwnd, UINT gaFlags);
#define GA_PARENT 1
#define GA_ROOT 2
#define GA_ROOTOWNER 3
HWND SetParent(HWND hWndChild, HWND hWndNewParent);
BOOL IsChild(HWND hWndParent, HWND hWnd);
HWND GetWindow(HWND hWnd, UINT uCmd);
HWND GetTopWindow(HWND hWnd);  // NULL: the topmost top-level window
HWND GetNextWindow(HWND hWnd, UINT wCmd);
BOOL BringWindowToTop(HWND hWnd);
int GetDlgCtrlID(HWND hWnd);
int SetDlgCtrlID(HWND hWnd, int nID);
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
HWND WindowFromPoint(POINT ptScreen);
HWND ChildWindowFromPoint(HWND hWndParent, POINT ptClient);  // in hWndParent's client coordinates
HWND ChildWindowFromPointEx(HWND hwnd, POINT ptClient, UINT flags);
HWND FindWindow(LPCSTR lpClassName, LPCSTR lpWindowName);  // top-level windows only
HWND FindWindowEx(HWND hWndParent, HWND hWndChildAfter, LPCSTR lpszClass, LPCSTR lpszWindow);
typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);
BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam);  // all descendants, depth first
BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam);                        // top-level windows
#define FindWindowA FindWindow

// --- Window longs, text, properties ---------------------------------------------------------
LONG GetWindowLong(HWND hWnd, int nIndex);
LONG SetWindowLong(HWND hWnd, int nIndex, LONG dwNewLong);
LONG_PTR GetWindowLongPtr(HWND hWnd, int nIndex);
LONG_PTR SetWindowLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
WORD GetWindowWord(HWND hWnd, int nIndex);
WORD SetWindowWord(HWND hWnd, int nIndex, WORD wNewWord);
#define GetWindowLongA GetWindowLong
#define SetWindowLongA SetWindowLong
#define GetWindowLongPtrA GetWindowLongPtr
#define SetWindowLongPtrA SetWindowLongPtr

BOOL SetWindowText(HWND hWnd, LPCSTR lpString);  // sends WM_SETTEXT
int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount);  // sends WM_GETTEXT
int GetWindowTextLength(HWND hWnd);
int InternalGetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount);  // reads the stored text, no message
#define SetWindowTextA SetWindowText
#define GetWindowTextA GetWindowText
#define GetWindowTextLengthA GetWindowTextLength

BOOL SetProp(HWND hWnd, LPCSTR lpString, HANDLE hData);
HANDLE GetProp(HWND hWnd, LPCSTR lpString);
HANDLE RemoveProp(HWND hWnd, LPCSTR lpString);
#define SetPropA SetProp
#define GetPropA GetProp
#define RemovePropA RemoveProp

// --- State ---------------------------------------------------------------------------------
BOOL EnableWindow(HWND hWnd, BOOL bEnable);  // returns TRUE when the window was disabled before
BOOL IsWindowEnabled(HWND hWnd);
BOOL ShowWindow(HWND hWnd, int nCmdShow);  // returns TRUE when the window was visible before
BOOL IsWindowVisible(HWND hWnd);           // the window and all its ancestors have WS_VISIBLE
BOOL IsIconic(HWND hWnd);
BOOL IsZoomed(HWND hWnd);

// --- Geometry ------------------------------------------------------------------------------
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);
BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);  // screen coordinates
BOOL GetClientRect(HWND hWnd, LPRECT lpRect);  // (0, 0, width, height) of the client area
BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint);
BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint);
int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints);  // NULL: the screen
BOOL AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu);
BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle);

typedef struct tagWINDOWPLACEMENT {
  UINT length;
  UINT flags;
  UINT showCmd;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  RECT rcNormalPosition;
} WINDOWPLACEMENT, *LPWINDOWPLACEMENT;
BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl);

// --- Window regions --------------------------------------------------------------------------
// The region (window coordinates) becomes the window's: it is deleted with the window or
// when replaced. NULL removes the shape.
int SetWindowRgn(HWND hWnd, HRGN hRgn, BOOL bRedraw);
int GetWindowRgn(HWND hWnd, HRGN hRgn);  // copies the shape into hRgn; ERROR when there is none
