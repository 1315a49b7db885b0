// The cursor position as the input path moves it.
#pragma once

#include "platform/base/wintypes.h"

namespace px {

POINT ClampCursor(POINT pt);  // on the screen and inside ClipCursor's rectangle
void SetCursorPosition(POINT pt);
void ResetCursorState();
// Queues a mouse move to pt (screen) with the buttons as they are now.
void QueueMouseMove(POINT pt);

}  // namespace px
