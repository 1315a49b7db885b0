#include "platform/controls/common/notify.h"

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
