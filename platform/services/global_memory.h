// Global memory blocks: the movable memory handles that carry clipboard data between a
// program and the clipboard. Handles are checked: a freed or forged one fails the call.
#pragma once

#include <cstddef>

#include "platform/base/wintypes.h"

typedef size_t SIZE_T;

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE GMEM_SHARE
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
LPVOID GlobalLock(HGLOBAL hMem);  // the block's bytes; every lock needs an unlock
BOOL GlobalUnlock(HGLOBAL hMem);  // FALSE once the lock count reaches zero (with no error)
SIZE_T GlobalSize(HGLOBAL hMem);
HGLOBAL GlobalFree(HGLOBAL hMem);  // NULL on success, the handle when it could not be freed
