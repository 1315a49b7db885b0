/*
 * Turns the icon bits of a message box type into a stock icon and draws it from the rectangle's
 * top left corner; other values draw nothing.
 */
#include "platform/dialogs/internal/message_box_icon.h"

#include "platform/dialogs/message_box.h"
#include "platform/graphics/image_list.h"
#include "platform/graphics/stock_icons.h"

namespace px {

void DrawMessageBoxIcon(HDC hdc, const RECT& rc, UINT uIcon) {
  LPCSTR lpszIcon = nullptr;
  switch (uIcon) {
    case MB_ICONHAND: lpszIcon = IDI_HAND; break;
    case MB_ICONQUESTION: lpszIcon = IDI_QUESTION; break;
    case MB_ICONEXCLAMATION: lpszIcon = IDI_EXCLAMATION; break;
    case MB_ICONASTERISK: lpszIcon = IDI_ASTERISK; break;
    default: return;
  }
  // The IDI_ values are numbers in pointer form, so the cast recovers the id.
  HICON hIcon = StockIcon(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszIcon)));
  if (hIcon) DrawIcon(hdc, rc.left, rc.top, hIcon);
}

}  // namespace px
