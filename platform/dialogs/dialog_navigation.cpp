// The keyboard interface of dialogs: tab order, groups, the default button, Escape and
// mnemonics, and how the dialog manager moves the focus.
#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/controls/controls.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/internal/dialog_state.h"
#include "platform/services/sound.h"
#include "platform/windows/user.h"

namespace px {
namespace {

LONG StyleOf(HWND hwnd) { return GetWindowLong(hwnd, GWL_STYLE); }
bool IsContainer(HWND hwnd) { return (GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0; }
// By the control's own styles: a dialog that is still hidden (WM_INITDIALOG) has its tab order too.
bool CanTakeFocus(HWND hwnd) { return (StyleOf(hwnd) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }

// The dialog's controls in z-order (template order), looking into children that hold
// controls of their own (WS_EX_CONTROLPARENT, nested dialogs) instead of counting them.
void CollectControls(HWND hwndParent, std::vector<HWND>* pOut) {
  for (HWND hwnd = GetWindow(hwndParent, GW_CHILD); hwnd; hwnd = GetWindow(hwnd, GW_HWNDNEXT)) {
    if (IsContainer(hwnd)) {
      if (CanTakeFocus(hwnd)) CollectControls(hwnd, pOut);
    } else {
      pOut->push_back(hwnd);
    }
  }
}

std::vector<HWND> ControlsOf(HWND hDlg) {
  std::vector<HWND> controls;
  CollectControls(hDlg, &controls);
  return controls;
}

int IndexOf(const std::vector<HWND>& controls, HWND hwnd) {
  for (size_t i = 0; i < controls.size(); ++i)
    if (controls[i] == hwnd) return static_cast<int>(i);
  return -1;
}

UINT DialogCodeOf(HWND hwnd, const MSG* pMsg) {
  return hwnd ? static_cast<UINT>(SendMessage(hwnd, WM_GETDLGCODE, pMsg ? pMsg->wParam : 0, reinterpret_cast<LPARAM>(pMsg))) : 0;
}

unsigned MnemonicOfText(HWND hwnd) {
  char text[256];
  GetWindowText(hwnd, text, sizeof text);
  return PxMnemonicOf(text);
}

// The control whose mnemonic is ch, after the focus and wrapping around; null if none.
HWND FindMnemonic(HWND hDlg, unsigned ch) {
  std::vector<HWND> controls = ControlsOf(hDlg);
  int n = static_cast<int>(controls.size());
  int start = IndexOf(controls, GetFocus());
  for (int step = 1; step <= n; ++step) {
    HWND hwnd = controls[static_cast<size_t>((start + step + n) % n)];
    if (!(StyleOf(hwnd) & WS_VISIBLE)) continue;
    if ((StyleOf(hwnd) & SS_NOPREFIX) && (DialogCodeOf(hwnd, nullptr) & DLGC_STATIC)) continue;
    if (MnemonicOfText(hwnd) == ch) return hwnd;
  }
  return nullptr;
}

// A mnemonic: a label or group box hands the focus to the next control that can take it; a
// button takes the focus and is clicked (a push button is pressed at once).
bool DoMnemonic(HWND hDlg, unsigned ch) {
  HWND hwnd = FindMnemonic(hDlg, ch);
  if (!hwnd) return false;
  UINT code = DialogCodeOf(hwnd, nullptr);
  bool bGroupBox = (code & DLGC_BUTTON) && (StyleOf(hwnd) & BS_TYPEMASK) == BS_GROUPBOX;
  if ((code & DLGC_STATIC) || bGroupBox) {
    std::vector<HWND> controls = ControlsOf(hDlg);
    int at = IndexOf(controls, hwnd);
    for (size_t i = static_cast<size_t>(at) + 1; i < controls.size(); ++i) {
      if (CanTakeFocus(controls[i]) && !(DialogCodeOf(controls[i], nullptr) & DLGC_STATIC)) {
        SetDialogFocus(hDlg, controls[i]);
        return true;
      }
    }
    return true;
  }
  if (!IsWindowEnabled(hwnd)) return true;
  SetDialogFocus(hDlg, hwnd);
  if (code & DLGC_BUTTON) SendMessage(hwnd, BM_CLICK, 0, 0);
  return true;
}

// Sends the command of a button: the dialog gets WM_COMMAND(id, BN_CLICKED) unless the
// button is there and disabled.
void PressButton(HWND hDlg, int id) {
  HWND hwndButton = GetDlgItem(hDlg, id);
  if (hwndButton && !IsWindowEnabled(hwndButton)) {
    MessageBeep(0);
    return;
  }
  SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(hwndButton));
}

bool IsRadio(HWND hwnd) { return (DialogCodeOf(hwnd, nullptr) & DLGC_RADIOBUTTON) != 0; }

// The radio buttons of hwnd's group (WS_GROUP to WS_GROUP).
std::vector<HWND> GroupOf(HWND hDlg, HWND hwnd) {
  std::vector<HWND> controls = ControlsOf(hDlg);
  int at = IndexOf(controls, hwnd);
  std::vector<HWND> group;
  if (at < 0) return group;
  int first = at;
  while (first > 0 && !(StyleOf(controls[static_cast<size_t>(first)]) & WS_GROUP)) --first;
  for (size_t i = static_cast<size_t>(first); i < controls.size(); ++i) {
    if (i > static_cast<size_t>(first) && (StyleOf(controls[i]) & WS_GROUP)) break;
    group.push_back(controls[i]);
  }
  return group;
}

// Tab treats a group of radio buttons as one stop: it enters the group on its checked
// button and leaves it without visiting the others.
HWND NextTabStop(HWND hDlg, HWND hwndFrom, bool bPrevious) {
  std::vector<HWND> leaving = hwndFrom && IsRadio(hwndFrom) ? GroupOf(hDlg, hwndFrom) : std::vector<HWND>();
  HWND hwnd = hwndFrom;
  for (size_t guard = 0; guard < 1024; ++guard) {
    hwnd = GetNextDlgTabItem(hDlg, hwnd, bPrevious);
    if (!hwnd || hwnd == hwndFrom) return hwnd;
    if (std::find(leaving.begin(), leaving.end(), hwnd) != leaving.end()) continue;
    if (!IsRadio(hwnd)) return hwnd;
    for (HWND member : GroupOf(hDlg, hwnd))
      if (IsRadio(member) && CanTakeFocus(member) && SendMessage(member, BM_GETCHECK, 0, 0) == BST_CHECKED) return member;
    return hwnd;
  }
  return hwnd;
}

bool IsDialogOrChild(HWND hDlg, HWND hwnd) { return hwnd == hDlg || IsChild(hDlg, hwnd); }

bool HandleKeyDown(HWND hDlg, MSG* pMsg) {
  HWND hwndFocus = GetFocus();
  UINT code = DialogCodeOf(hwndFocus, pMsg);
  // DLGC_WANTALLKEYS (DLGC_WANTMESSAGE) keeps Enter and Escape; Tab and the arrows stay the
  // dialog's unless asked for by name, so Tab leaves even a multi-line edit.
  switch (pMsg->wParam) {
    case VK_TAB: {
      if (code & DLGC_WANTTAB) return false;
      HWND hwnd = NextTabStop(hDlg, hwndFocus, GetKeyState(VK_SHIFT) < 0);
      if (hwnd) SetDialogFocus(hDlg, hwnd);
      return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if (code & DLGC_WANTARROWS) return false;
      bool bPrevious = pMsg->wParam == VK_LEFT || pMsg->wParam == VK_UP;
      HWND hwnd = GetNextDlgGroupItem(hDlg, hwndFocus, bPrevious);
      if (!hwnd || hwnd == hwndFocus) return true;
      SetDialogFocus(hDlg, hwnd);
      // Moving onto an automatic radio button checks it.
      if ((DialogCodeOf(hwnd, nullptr) & DLGC_RADIOBUTTON) && (StyleOf(hwnd) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
        SendMessage(hwnd, BM_CLICK, 0, 0);
      return true;
    }
    case VK_RETURN: {
      if (code & DLGC_WANTALLKEYS) return false;
      int id;
      if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
        id = GetDlgCtrlID(hwndFocus);  // a push button with the focus is the one pressed
      } else {
        LRESULT def = SendMessage(hDlg, DM_GETDEFID, 0, 0);
        id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
      }
      PressButton(hDlg, id);
      return true;
    }
    case VK_ESCAPE:
      if (code & DLGC_WANTALLKEYS) return false;
      PressButton(hDlg, IDCANCEL);
      return true;
    default: return false;
  }
}

}  // namespace

void SetDialogFocus(HWND hDlg, HWND hwndControl) {
  if (!hwndControl) return;
  UINT code = DialogCodeOf(hwndControl, nullptr);
  DialogState* pState = DialogStateOf(hDlg);
  // The default button follows the focus among push buttons and goes back when it leaves them.
  HWND hwndOldFocus = GetFocus();
  UINT oldCode = hwndOldFocus && IsChild(hDlg, hwndOldFocus) ? DialogCodeOf(hwndOldFocus, nullptr) : 0;
  if (pState) {
    HWND hwndDefault = GetDlgItem(hDlg, static_cast<int>(pState->defId));
    if ((oldCode & DLGC_DEFPUSHBUTTON) && hwndOldFocus != hwndControl) SendMessage(hwndOldFocus, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
      if (hwndDefault && hwndDefault != hwndControl) SendMessage(hwndDefault, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      SendMessage(hwndControl, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    } else if (hwndDefault && (DialogCodeOf(hwndDefault, nullptr) & DLGC_UNDEFPUSHBUTTON)) {
      SendMessage(hwndDefault, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
  }
  SetFocus(hwndControl);
  if (code & DLGC_HASSETSEL) SendMessage(hwndControl, EM_SETSEL, 0, -1);
}

}  // namespace px

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  if (!IsWindow(hDlg)) return nullptr;
  std::vector<HWND> controls = px::ControlsOf(hDlg);
  int n = static_cast<int>(controls.size());
  if (n == 0) return nullptr;
  int at = hCtl ? px::IndexOf(controls, hCtl) : -1;
  if (at < 0) at = bPrevious ? 0 : n - 1;  // from before the first (after the last)
  for (int step = 1; step <= n; ++step) {
    HWND hwnd = controls[static_cast<size_t>(((at + (bPrevious ? -step : step)) % n + n) % n)];
    if ((px::StyleOf(hwnd) & WS_TABSTOP) && px::CanTakeFocus(hwnd)) return hwnd;
  }
  return hCtl && px::IndexOf(controls, hCtl) >= 0 ? hCtl : nullptr;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  if (!IsWindow(hDlg)) return nullptr;
  std::vector<HWND> controls = px::ControlsOf(hDlg);
  int at = px::IndexOf(controls, hCtl);
  if (at < 0) return GetNextDlgTabItem(hDlg, nullptr, bPrevious);
  // The group: from the WS_GROUP control at or before hCtl up to the next WS_GROUP one.
  int first = at;
  while (first > 0 && !(px::StyleOf(controls[static_cast<size_t>(first)]) & WS_GROUP)) --first;
  int last = at;
  while (last + 1 < static_cast<int>(controls.size()) && !(px::StyleOf(controls[static_cast<size_t>(last + 1)]) & WS_GROUP)) ++last;
  int n = last - first + 1;
  for (int step = 1; step <= n; ++step) {
    int i = first + (((at - first) + (bPrevious ? -step : step)) % n + n) % n;
    if (px::CanTakeFocus(controls[static_cast<size_t>(i)])) return controls[static_cast<size_t>(i)];
  }
  return hCtl;
}

BOOL IsDialogMessageA(HWND hDlg, LPMSG lpMsg) {
  if (!lpMsg || !IsWindow(hDlg) || !lpMsg->hwnd || !px::IsDialogOrChild(hDlg, lpMsg->hwnd)) return FALSE;
  switch (lpMsg->message) {
    case WM_KEYDOWN:
      if (lpMsg->wParam == VK_F1) {
        // F1 asks for help on the control that has the focus; unanswered, it goes up to the dialog.
        HELPINFO hi = {sizeof(HELPINFO), HELPINFO_WINDOW, GetDlgCtrlID(lpMsg->hwnd), lpMsg->hwnd, 0, {}};
        GetCursorPos(&hi.MousePos);
        SendMessage(lpMsg->hwnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&hi));
        if (!IsWindow(hDlg)) return TRUE;
        break;
      }
      if (px::HandleKeyDown(hDlg, lpMsg)) return TRUE;
      break;
    case WM_CHAR: {
      UINT code = px::DialogCodeOf(GetFocus(), lpMsg);
      if (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE | DLGC_WANTALLKEYS)) break;
      if (lpMsg->wParam == '\t' || lpMsg->wParam == '\r' || lpMsg->wParam == 27) return TRUE;  // done on the key
      unsigned ch = lpMsg->wParam < 0x80 ? static_cast<unsigned>(std::tolower(static_cast<int>(lpMsg->wParam))) : 0;
      if (ch && px::DoMnemonic(hDlg, ch)) return TRUE;
      if (lpMsg->wParam != ' ') MessageBeep(0);
      break;
    }
    case WM_SYSCHAR: {
      unsigned ch = lpMsg->wParam < 0x80 ? static_cast<unsigned>(std::tolower(static_cast<int>(lpMsg->wParam))) : 0;
      if (ch && px::DoMnemonic(hDlg, ch)) return TRUE;
      break;
    }
    default: break;
  }
  TranslateMessage(lpMsg);
  DispatchMessage(lpMsg);
  return TRUE;
}
