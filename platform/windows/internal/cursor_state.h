// The cursor: its shape, show count, position and clipping, as the input path moves it.
#pragma once

#include "platform/base/wintypes.h"

namespace px {

struct CursorState {
  HCURSOR hCursor = nullptr;
  int nShowCount = 0;
  POINT ptScreen = {0, 0};
  UINT nDoubleClickTime = 500;
  bool bClipped = false;
  RECT rcClipScreen = {};
};

POINT ClampCursor(POINT ptScreen);  // on the screen and inside ClipCursor's rectangle
void SetCursorPosition(POINT ptScreen);
// Queues a mouse move to ptScreen with the buttons as they are now.
void QueueMouseMove(POINT ptScreen);

}  // namespace px
