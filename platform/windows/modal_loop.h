// Waiting in a modal loop of its own (menus, dialogs, message boxes, the frame's tracking
// loops) when its queue is empty.
#pragma once

#include "platform/base/wintypes.h"

// Waits until a message may be there. On the virtual clock nothing arrives by itself: the
// display is pumped and the test's idle script runs; FALSE when that script has nothing more
// to do, so nothing can ever arrive and the loop should give up.
BOOL PxWaitForModalInput();
