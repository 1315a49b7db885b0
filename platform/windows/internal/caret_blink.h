// The caret's side of the clock: the queue lets it blink when its time comes.
#pragma once

#include "platform/base/wintypes.h"

namespace px {

// Inverts the caret when its blink time has come.
void BlinkCaretIfDue();
// Clock time of the next blink, false when no caret blinks.
bool NextCaretBlink(ULONGLONG* pDue);
// Paint and scrolling hide the caret around their drawing so it never leaves a trace.
void HideCaretForDrawing(HWND hwnd);
void ShowCaretAfterDrawing(HWND hwnd);
// The owner goes away (or a new session starts): the caret goes too.
void DestroyCaretOf(HWND hwnd);

}  // namespace px
