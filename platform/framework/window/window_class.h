// Window classes of the framework: the default class of CWnd::Create and classes registered on
// demand for a combination of class style, cursor, background brush and icon.
#pragma once

#include "platform/base/wintypes.h"

// The default class: double clicks, whole-client redraw on resize, the arrow cursor, no
// background brush (the window erases its own background).
#define AFX_WND "AfxWnd"
#define AFX_WND_REG 0x00001

// Registers the framework classes named by fToRegister (AFX_WND_REG) unless they exist.
BOOL AfxDeferRegisterClass(LONG fToRegister);

// The name of a class with exactly these attributes ("Afx:..." unique per combination),
// registered on first use; the name stays valid for the life of the process. NULL when the
// class cannot be registered.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                            HICON hIcon = nullptr);
