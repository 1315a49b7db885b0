// The reflected owner-draw messages of a control, handed to its virtual DrawItem (and a list's
// or combo box's MeasureItem).
#pragma once

#include "platform/framework/window/wnd.h"

namespace px {

// TRUE when message was WM_DRAWITEM and went to the control.
template <class TControl>
BOOL ForwardDrawItem(TControl& control, UINT message, LPARAM lParam) {
  if (message != WM_DRAWITEM) return FALSE;
  control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  return TRUE;
}

// TRUE when message was WM_DRAWITEM or WM_MEASUREITEM and went to the control.
template <class TControl>
BOOL ForwardOwnerDraw(TControl& control, UINT message, LPARAM lParam) {
  if (ForwardDrawItem(control, message, lParam)) return TRUE;
  if (message == WM_MEASUREITEM) {
    control.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace px
