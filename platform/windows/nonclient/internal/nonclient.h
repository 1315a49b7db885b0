// The non-client area: caption, borders, standard scroll bars, and the modal move/size and
// scroll-bar tracking loops. DefWindowProc hands the WM_NC* messages and WM_SYSCOMMAND moves
// and sizes to these functions.
#pragma once

#include "platform/base/wintypes.h"

// WM_NCCALCSIZE: shrinks *prcWindow (parent client coordinates) to the client rectangle.
void PxNcCalcClientRect(HWND hwnd, RECT* prcWindow);
// WM_NCPAINT: draws frame, caption and scroll bars (hrgnUpdate in screen coordinates, or 1
// for the whole frame).
void PxNcPaint(HWND hwnd, HRGN hrgnUpdate);
// WM_NCACTIVATE: redraws the caption active or inactive.
void PxNcActivate(HWND hwnd, BOOL bActive);
// WM_NCHITTEST: the HT code of a point in screen coordinates.
LRESULT PxNcHitTest(HWND hwnd, POINT ptScreen);
// WM_NCLBUTTONDOWN: starts moving (HTCAPTION), sizing (HTLEFT ... HTBOTTOMRIGHT) or scroll-bar
// tracking (HTHSCROLL, HTVSCROLL); runs the tracking loop until the button goes up.
void PxNcLButtonDown(HWND hwnd, WPARAM nHitTest, POINT ptScreen);
