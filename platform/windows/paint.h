// Painting: update regions, invalidation and validation, WM_PAINT through BeginPaint/EndPaint,
// redrawing, LockWindowUpdate, and device contexts on windows and on the screen.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/windows/messages.h"

typedef struct tagPAINTSTRUCT {
  HDC hdc;
  BOOL fErase;     // the background still needs erasing (WM_ERASEBKGND returned 0)
  RECT rcPaint;    // bounding box of the update region, client coordinates
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
} PAINTSTRUCT, *PPAINTSTRUCT, *LPPAINTSTRUCT;

// Rectangles and regions in client coordinates; NULL: the whole client area.
BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
BOOL InvalidateRgn(HWND hWnd, HRGN hRgn, BOOL bErase);
BOOL ValidateRect(HWND hWnd, const RECT* lpRect);
BOOL ValidateRgn(HWND hWnd, HRGN hRgn);
BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase);  // FALSE when nothing is invalid
int GetUpdateRgn(HWND hWnd, HRGN hRgn, BOOL bErase);        // region kind
BOOL UpdateWindow(HWND hWnd);  // sends WM_PAINT now if anything is invalid
BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags);
BOOL LockWindowUpdate(HWND hWndLock);  // NULL unlocks; only one window at a time

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);

// DCs clipped to what is visible of the window (its client area, or the whole window for
// GetWindowDC). GetDC(NULL): the whole screen. Every DC from these is given back by ReleaseDC.
HDC GetDC(HWND hWnd);
HDC GetWindowDC(HWND hWnd);
HDC GetDCEx(HWND hWnd, HRGN hrgnClip, DWORD flags);  // hrgnClip in screen coordinates
int ReleaseDC(HWND hWnd, HDC hDC);
HWND WindowFromDC(HDC hDC);

// Scrolling the client area: the pixels move and the uncovered part is invalidated.
BOOL ScrollWindow(HWND hWnd, int XAmount, int YAmount, const RECT* lpRect, const RECT* lpClipRect);
int ScrollWindowEx(HWND hWnd, int dx, int dy, const RECT* prcScroll, const RECT* prcClip, HRGN hrgnUpdate,
                   LPRECT prcUpdate, UINT flags);
#define SW_SCROLLCHILDREN 0x0001
#define SW_INVALIDATE 0x0002
#define SW_ERASE 0x0004
