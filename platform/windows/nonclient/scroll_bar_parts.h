// The geometry and drawing of a standard scroll bar over any rectangle, for scroll-bar
// controls: the same arrows, track and thumb as the window scroll bars of the frame code.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/windows/scroll_info.h"

// What lies under a point of a bar.
#define PX_SBP_NONE 0
#define PX_SBP_LINEUP 1
#define PX_SBP_PAGEUP 2
#define PX_SBP_THUMB 3
#define PX_SBP_PAGEDOWN 4
#define PX_SBP_LINEDOWN 5

// The range, page and position rules of SetScrollInfo applied to *psi.
void PxNormalizeScrollInfo(SCROLLINFO* psi);
// The part under pt (both in the bar's coordinates), the thumb drawn at nThumbPos.
int PxScrollBarPartAt(const RECT* prcBar, BOOL bVertical, const SCROLLINFO* psi, int nThumbPos, BOOL bEnabled, POINT pt);
// Where the thumb starts along the bar (y or x) with the thumb at nThumbPos; -1 without a thumb.
int PxScrollBarThumbStart(const RECT* prcBar, BOOL bVertical, const SCROLLINFO* psi, int nThumbPos);
// The position whose thumb starts at thumbStart, clamped to the range.
int PxScrollBarPosFromThumbStart(const RECT* prcBar, BOOL bVertical, const SCROLLINFO* psi, int thumbStart);
// Draws the bar; nPressedPart shows pushed in, arrowsDisabled: ESB_DISABLE_UP / _DOWN bits.
void PxPaintScrollBarParts(HDC hdc, const RECT* prcBar, BOOL bVertical, const SCROLLINFO* psi, int nThumbPos,
                           UINT arrowsDisabled, int nPressedPart);
