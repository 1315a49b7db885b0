/*
 * Carries messages from a control to its parent and works out scroll targets and drag starts. Both
 * kinds of parent message go through SendMessage, so a structure on the caller's stack stays valid
 * until the parent has answered.
 */
#include "platform/controls/common/notify.h"

#include <cstdlib>

#include "platform/windows/user.h"

namespace px::controls {

LRESULT SendNotify(HWND hwnd, int code, NMHDR* pnm) {
  pnm->hwndFrom = hwnd;
  pnm->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
  pnm->code = static_cast<UINT>(code);
  HWND hwndParent = GetParent(hwnd);
  if (!hwndParent) return 0;
  return SendMessage(hwndParent, WM_NOTIFY, pnm->idFrom, reinterpret_cast<LPARAM>(pnm));
}

LRESULT SendSimpleNotify(HWND hwnd, int code) {
  NMHDR nm = {};
  return SendNotify(hwnd, code, &nm);
}

// Targets are not clamped to the scroll range: pos 3 with page 10 gives -7 for SB_PAGEUP, and
// SB_BOTTOM gives nMax with no page taken off.
bool ScrollRequestTarget(HWND hwnd, int nBar, int code, int pos, int line, int page, int* pTarget) {
  SCROLLINFO si = {sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(hwnd, nBar, &si);
  switch (code) {
    case SB_LINEUP: *pTarget = pos - line; return true;
    case SB_LINEDOWN: *pTarget = pos + line; return true;
    case SB_PAGEUP: *pTarget = pos - page; return true;
    case SB_PAGEDOWN: *pTarget = pos + page; return true;
    case SB_THUMBTRACK:
    // The dragged position comes from the bar, as pos is the caller's starting position.
    case SB_THUMBPOSITION: *pTarget = si.nTrackPos; return true;
    case SB_TOP: *pTarget = 0; return true;
    case SB_BOTTOM: *pTarget = si.nMax; return true;
    default: return false;
  }
}

bool PastDragThreshold(POINT ptPress, POINT pt) {
  // Either axis is enough, and reaching the threshold counts: with 4, a move of 4 passes and 3
  // does not.
  return std::abs(pt.x - ptPress.x) >= GetSystemMetrics(SM_CXDRAG) || std::abs(pt.y - ptPress.y) >= GetSystemMetrics(SM_CYDRAG);
}

void SendDrawItem(HWND hwnd, UINT ctlType, UINT itemID, UINT itemState, HDC hdc, const RECT& rcItem, ULONG_PTR itemData) {
  DRAWITEMSTRUCT dis = {};
  dis.CtlType = ctlType;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  dis.itemID = itemID;
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = itemState;
  dis.hwndItem = hwnd;
  dis.hDC = hdc;
  dis.rcItem = rcItem;
  dis.itemData = itemData;
  SendMessage(GetParent(hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

}  // namespace px::controls
