// The reflected owner-draw messages of a list or combo box, handed to its virtual DrawItem and
// MeasureItem.
#pragma once

#include "platform/framework/window/wnd.h"

namespace px {

// TRUE when message was WM_DRAWITEM or WM_MEASUREITEM and went to the control.
template <class TControl>
BOOL ForwardOwnerDraw(TControl& control, UINT message, LPARAM lParam) {
  if (message == WM_DRAWITEM) {
    control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
  }
  if (message == WM_MEASUREITEM) {
    control.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace px
