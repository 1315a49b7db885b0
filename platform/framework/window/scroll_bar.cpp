/*
 * Finds a scroll message's CScrollBar; an object of another type gives null.
 */
#include "platform/framework/window/scroll_bar.h"

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

namespace px::msgmap {

CScrollBar* ScrollBarOf(LPARAM lParam) {
  return dynamic_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
}

}  // namespace px::msgmap
