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

}  // namespace px::controls
