// The caret's state and its side of the clock: the queue lets it blink when its time comes.
#pragma once

#include "platform/base/wintypes.h"

namespace px {

struct Caret {
  HWND hwndOwner = nullptr;
  HBITMAP hBitmap = nullptr;  // null: solid; (HBITMAP)1: gray
  int cx = 0;
  int cy = 0;
  POINT ptClient = {};
  int nHideCount = 1;       // created hidden
  bool bInverted = false;   // drawn on the screen now
  ULONGLONG nextBlink = 0;
};

struct CaretState {
  bool bHasCaret = false;
  Caret caret;
  UINT nBlinkTime = 500;
};

// Inverts the caret when its blink time has come.
void BlinkCaretIfDue();
// Clock time of the next blink, false when no caret blinks.
bool NextCaretBlink(ULONGLONG* pDue);
// Paint and scrolling hide the caret around their drawing so it never leaves a trace.
void HideCaretForDrawing(HWND hwnd);
void ShowCaretAfterDrawing(HWND hwnd);
// The owner goes away: the caret goes too.
void DestroyCaretOf(HWND hwnd);

}  // namespace px
