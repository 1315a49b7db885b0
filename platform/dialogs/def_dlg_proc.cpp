// DefDlgProc: the window procedure of the dialog class. The dialog procedure sees every
// message first; what it leaves gets the dialog defaults, then DefWindowProc.
#include <algorithm>

#include "platform/controls/controls.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/internal/dialog_state.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/system_metrics.h"
#include "platform/services/sound.h"
#include "platform/windows/user.h"

namespace px {
namespace {

// Messages whose answer is the dialog procedure's return value itself, not DWLP_MSGRESULT.
bool AnswersDirectly(UINT msg) {
  // For the WM_CTLCOLOR messages, for instance, the value returned is the brush itself, so it must
  // not be swapped for the stored result.
  switch (msg) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG: return true;
    default: return false;
  }
}

// Asks the control through WM_GETDLGCODE, so custom buttons that answer with these codes count
// too.
bool IsPushButton(HWND hwnd) {
  LRESULT code = SendMessage(hwnd, WM_GETDLGCODE, 0, 0);
  return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// The old button is looked up before defId is overwritten. Only push buttons are restyled, since
// BM_SETSTYLE would turn a check box into another kind of button. The id is stored even when no
// such control exists.
void SetDefaultId(HWND hDlg, DialogState* pState, UINT id) {
  HWND hwndOld = GetDlgItem(hDlg, static_cast<int>(pState->defId));
  if (hwndOld && IsPushButton(hwndOld)) SendMessage(hwndOld, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  pState->defId = id;
  HWND hwndNew = GetDlgItem(hDlg, static_cast<int>(id));
  if (hwndNew && IsPushButton(hwndNew)) SendMessage(hwndNew, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void RestoreFocus(HWND hDlg, DialogState* pState) {
  HWND hwnd = pState ? pState->hwndSavedFocus : nullptr;
  // The saved control may have been destroyed, moved elsewhere, disabled or hidden since it was
  // noted; the first tab stop then takes its place.
  if (!hwnd || !IsWindow(hwnd) || !IsChild(hDlg, hwnd) || !IsWindowEnabled(hwnd) || !IsWindowVisible(hwnd))
    hwnd = GetNextDlgTabItem(hDlg, nullptr, FALSE);
  if (hwnd) SetDialogFocus(hDlg, hwnd);
}

LRESULT DefaultDialogMessage(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  DialogState* pState = DialogStateOf(hDlg);
  switch (msg) {
    case WM_ERASEBKGND: {
      HDC hdc = reinterpret_cast<HDC>(wParam);
      // Sent to the dialog itself, so the dialog procedure can choose the brush before the default
      // applies.
      auto hbr = reinterpret_cast<HBRUSH>(SendMessage(hDlg, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hDlg)));
      // The handler may have destroyed the window while choosing the brush; 0 tells the caller
      // that nothing was erased.
      if (!hbr || !IsWindow(hDlg)) return 0;
      RECT rc;
      GetClientRect(hDlg, &rc);
      FillRect(hdc, &rc, hbr);
      return 1;
    }
    case WM_CLOSE: {
      // A dialog whose Cancel button is disabled cannot be cancelled: the close box beeps.
      HWND hwndCancel = GetDlgItem(hDlg, IDCANCEL);
      if (hwndCancel && !IsWindowEnabled(hwndCancel)) {
        MessageBeep(0);
        return 0;
      }
      // Closing only posts the Cancel command; ending the dialog is left to its handler. Without a
      // Cancel button lParam is null.
      PostMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(hwndCancel));
      return 0;
    }
    case WM_ACTIVATE:
      if (!pState) break;
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND hwndFocus = GetFocus();
        if (hwndFocus && IsChild(hDlg, hwndFocus)) pState->hwndSavedFocus = hwndFocus;
      } else {
        RestoreFocus(hDlg, pState);
      }
      return 0;
    case WM_SETFOCUS: RestoreFocus(hDlg, pState); return 0;
    case WM_SHOWWINDOW:
      // Notes the focus before the window is hidden, then goes on to DefWindowProc for the actual
      // change.
      if (!wParam && pState) {
        HWND hwndFocus = GetFocus();
        if (hwndFocus && IsChild(hDlg, hwndFocus)) pState->hwndSavedFocus = hwndFocus;
      }
      break;
    case DM_GETDEFID:
      if (!pState || !pState->defId) return 0;
      // The high word DC_HASDEFID tells a real id from the plain 0 returned when there is none.
      return MAKELRESULT(pState->defId, DC_HASDEFID);
    case DM_SETDEFID:
      if (pState) SetDefaultId(hDlg, pState, static_cast<UINT>(wParam));
      return TRUE;
    case DM_REPOSITION: {
      RECT rc;
      GetWindowRect(hDlg, &rc);
      int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
      // With a screen 1920 wide, a 400 wide dialog at 1700 moves to 1520. One wider than the
      // screen gives a negative limit, and the outer max puts its left edge at 0.
      int x = std::max(0, std::min<int>(rc.left, GetSystemMetrics(SM_CXSCREEN) - cx));
      int y = std::max(0, std::min<int>(rc.top, GetSystemMetrics(SM_CYSCREEN) - cy));
      SetWindowPos(hDlg, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_NEXTDLGCTL: {
      // A nonzero low word of lParam means wParam is the control's handle; otherwise wParam gives
      // the direction, nonzero for the previous tab stop.
      HWND hwnd = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                 : GetNextDlgTabItem(hDlg, GetFocus(), wParam != 0 ? TRUE : FALSE);
      if (hwnd && IsChild(hDlg, hwnd)) SetDialogFocus(hDlg, hwnd);
      return 0;
    }
    case WM_GETFONT: return pState ? reinterpret_cast<LRESULT>(pState->hFont) : 0;
    case WM_NCDESTROY:
      DetachDialogState(hDlg);
      break;
    default: break;
  }
  return DefWindowProc(hDlg, msg, wParam, lParam);
}

}  // namespace

bool RegisterDialogClass() {
  WNDCLASS wc = {};
  // A repeated call finds the class and succeeds without registering it twice.
  if (GetClassInfo(nullptr, PX_DIALOG_CLASS, &wc)) return true;
  wc.style = CS_DBLCLKS | CS_SAVEBITS;
  wc.lpfnWndProc = DefDlgProcA;
  // Reserves the DWLP_ slots that DefDlgProcA reads and writes in each window.
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = PX_DIALOG_CLASS;
  return RegisterClass(&wc) != 0;
}

}  // namespace px

LRESULT DefDlgProcA(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(hDlg)) return 0;
  // The pending procedure is stored before the lookup below, so it already sees WM_NCCREATE.
  if (Msg == WM_NCCREATE) {
    if (DLGPROC pending = px::TakePendingDialogProc())
      SetWindowLongPtr(hDlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(pending));
  }
  auto dlgProc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(hDlg, DWLP_DLGPROC));
  if (dlgProc) {
    // Cleared first, so a procedure that sets no result returns 0 and not the value left by an
    // earlier message.
    SetWindowLongPtr(hDlg, DWLP_MSGRESULT, 0);
    INT_PTR handled = dlgProc(hDlg, Msg, wParam, lParam);
    // The procedure may have destroyed the dialog, after which its window slots can no longer be
    // read.
    if (!IsWindow(hDlg)) return handled;
    if (handled) return px::AnswersDirectly(Msg) ? handled : GetWindowLongPtr(hDlg, DWLP_MSGRESULT);
    // FALSE has its own meaning here, that the procedure has set the focus itself, so it is
    // returned as the answer and gets no default handling.
    if (Msg == WM_INITDIALOG) return FALSE;
  }
  if (Msg == WM_INITDIALOG) return TRUE;
  return px::DefaultDialogMessage(hDlg, Msg, wParam, lParam);
}
