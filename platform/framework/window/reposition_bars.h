// WM_SIZEPARENT: how CWnd::RepositionBars asks each control bar for its place.
#pragma once

#include "platform/base/wintypes.h"

#define WM_SIZEPARENT 0x0361

// lParam of WM_SIZEPARENT. A bar takes its side of rect (and moves there when bMove), then
// shrinks rect by what it took; sizeTotal adds up the bars' sizes.
struct AFX_SIZEPARENTPARAMS {
  RECT rect;
  SIZE sizeTotal;
  BOOL bStretch;
  BOOL bMove;
};
