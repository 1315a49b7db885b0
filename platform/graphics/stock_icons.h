// The system's own icons (IDI_APPLICATION, IDI_HAND, ...), drawn by the platform: one shared
// 32 x 32 icon per id, made on first use and kept for the life of the process; and shared
// icons in general.
#pragma once

#include "platform/base/wintypes.h"

#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
#define IDI_WINLOGO MAKEINTRESOURCE(32517)
#define IDI_ERROR IDI_HAND
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_INFORMATION IDI_ASTERISK

namespace px {

// True for the numbers behind the IDI_ ids above.
bool IsStockIconId(UINT nId);
// The shared icon of that id, null (ERROR_RESOURCE_NAME_NOT_FOUND) for any other number.
HICON StockIcon(UINT nId);
// Makes an icon the system's (DestroyIcon leaves it alone); false for a stale handle.
bool MarkIconShared(HICON hIcon);
// True while the handle names a live icon.
bool IsIconHandle(HICON hIcon);
// Draws the picture of a stock icon into rc (32 x 32) with plain GDI.
void PaintStockIcon(HDC hdc, const RECT& rc, UINT nId);

}  // namespace px
