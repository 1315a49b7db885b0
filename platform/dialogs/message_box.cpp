/*
 * Runs a message box as a modal dialog whose template has no items. MessageBoxA records the call
 * and passes a BoxInfo on its own stack through WM_INITDIALOG to the dialog procedure, which keeps
 * the pointer in DWLP_USER and has LayOut create the text and buttons. A click ends the dialog
 * with the button's id, which comes back through RunModal. Records and queued answers are shared
 * by all boxes, and a queued answer is posted as an ordinary click, so a test takes the same path
 * as a user.
 */
#include "platform/dialogs/message_box.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "platform/controls/controls.h"
#include "platform/dialogs/internal/dialog_state.h"
#include "platform/dialogs/internal/dialog_template_data.h"
#include "platform/dialogs/internal/message_box_icon.h"
#include "platform/dialogs/internal/modal_loop.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/system_metrics.h"
#include "platform/services/sound.h"
#include "platform/windows/user.h"

namespace px {
namespace {

// These sizes are pixels, not dialog units, since LayOut places the controls itself.
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kTextId = 0xFFFF;

struct Record {
  std::string caption;
  std::string text;
  UINT type = 0;
  int result = 0;
};

struct TestState {
  std::deque<int> answers;
  std::deque<Record> records;  // a deque: pointers into it stay valid as it grows
};

TestState& Tests() {
  static TestState s_state;
  return s_state;
}

struct ButtonDef {
  int id;
  const char* text;
};

// Gives the buttons from left to right, which is also the order MB_DEFBUTTONn counts in. An
// unknown type falls back to OK, so the list is never empty; LayOut relies on that when it indexes
// the default button. Help comes last and can be the default too.
std::vector<ButtonDef> ButtonsOf(UINT type) {
  std::vector<ButtonDef> buttons;
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}}; break;
    case MB_ABORTRETRYIGNORE: buttons = {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}}; break;
    case MB_YESNOCANCEL: buttons = {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}}; break;
    case MB_YESNO: buttons = {{IDYES, "&Yes"}, {IDNO, "&No"}}; break;
    case MB_RETRYCANCEL: buttons = {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}}; break;
    case MB_CANCELTRYCONTINUE: buttons = {{IDCANCEL, "Cancel"}, {IDTRYAGAIN, "&Try Again"}, {IDCONTINUE, "&Continue"}}; break;
    default: buttons = {{IDOK, "OK"}}; break;
  }
  if (type & MB_HELP) buttons.push_back({IDHELP, "Help"});
  return buttons;
}

// Lives in MessageBoxA's frame, which outlasts the dialog because RunModal returns only after the
// box has ended.
struct BoxInfo {
  const char* pszText;
  UINT type;
  size_t recordIndex;
  std::vector<ButtonDef> buttons;
  HWND hwndHelp = nullptr;  // the window the caller named: it gets WM_HELP
  RECT rcIcon = {};
};

bool HasButton(const BoxInfo& box, int id) {
  return std::any_of(box.buttons.begin(), box.buttons.end(), [id](const ButtonDef& b) { return b.id == id; });
}

SIZE MeasureText(HWND hDlg, const char* pszText, int cxMax) {
  HDC hdc = GetDC(hDlg);
  // A DC from GetDC does not carry the dialog's font, so it is selected for measuring and the old
  // one put back before the release.
  HGDIOBJ hOld = SelectObject(hdc, reinterpret_cast<HFONT>(SendMessage(hDlg, WM_GETFONT, 0, 0)));
  RECT rc = {0, 0, cxMax, 0};
  // DT_CALCRECT draws nothing: it only sets rc to the size of the wrapped text.
  DrawText(hdc, pszText, -1, &rc, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(hdc, hOld);
  ReleaseDC(hDlg, hdc);
  return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

void LayOut(HWND hDlg, BoxInfo* pBox) {
  HFONT hFont = reinterpret_cast<HFONT>(SendMessage(hDlg, WM_GETFONT, 0, 0));
  bool bIcon = (pBox->type & MB_ICONMASK) != 0;
  int cxScreen = GetSystemMetrics(SM_CXSCREEN);
  // Text may take three quarters of the screen less margins and icon: on a 1024 pixel wide screen
  // with an icon, 768 - 24 - 44 = 700. It is never held below 100.
  int cxTextMax = std::max(100, cxScreen * 3 / 4 - 2 * kMargin - (bIcon ? kIconSize + kMargin : 0));
  SIZE text = MeasureText(hDlg, pBox->pszText, cxTextMax);
  int xText = kMargin + (bIcon ? kIconSize + kMargin : 0);
  int cyTop = std::max<int>(text.cy, bIcon ? kIconSize : 0);
  // Text lower than the icon is centred beside it: 13 pixels against 32 gives 12 + 19 / 2 = 21.
  int yText = kMargin + (cyTop - text.cy) / 2;
  if (bIcon) pBox->rcIcon = RECT{kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize};

  int n = static_cast<int>(pBox->buttons.size());
  // Three buttons take 3 * 75 + 2 * 6 = 237 pixels, so the client area is then at least 261 wide,
  // however short the text.
  int cxRow = n * kButtonWidth + (n - 1) * kButtonGap;
  int cxClient = std::max<int>(xText + text.cx + kMargin, cxRow + 2 * kMargin);
  int yButtons = kMargin + cyTop + kMargin + 4;
  int cyClient = yButtons + kButtonHeight + kMargin;

  // SS_NOPREFIX shows an ampersand in the caller's text as it stands, matching the DT_NOPREFIX
  // used for measuring.
  HWND hwndText = CreateWindowEx(0, "Static", pBox->pszText, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, xText,
                                 yText, text.cx + 1, text.cy, hDlg, reinterpret_cast<HMENU>(kTextId), nullptr, nullptr);
  SendMessage(hwndText, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
  // MB_DEFBUTTON3 is 0x200 and gives index 2; in a box with two buttons it is cut to 1, the last
  // one.
  int defIndex = std::min<int>(static_cast<int>((pBox->type & MB_DEFMASK) >> 8), n - 1);
  int x = (cxClient - cxRow) / 2;
  for (int i = 0; i < n; ++i) {
    const ButtonDef& b = pBox->buttons[static_cast<size_t>(i)];
    // Only the first button starts a group, so the arrow keys move through the whole row.
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) | (i == defIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    HWND hwnd = CreateWindowEx(0, "Button", b.text, style, x, yButtons, kButtonWidth, kButtonHeight, hDlg,
                               reinterpret_cast<HMENU>(static_cast<intptr_t>(b.id)), nullptr, nullptr);
    SendMessage(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    x += kButtonWidth + kButtonGap;
  }
  SendMessage(hDlg, DM_SETDEFID, static_cast<WPARAM>(pBox->buttons[static_cast<size_t>(defIndex)].id), 0);

  RECT rcWindow = {0, 0, cxClient, cyClient};
  // The sizes so far are for the client area; the frame and caption are added here.
  AdjustWindowRectEx(&rcWindow, static_cast<DWORD>(GetWindowLong(hDlg, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLong(hDlg, GWL_EXSTYLE)));
  int cx = rcWindow.right - rcWindow.left, cy = rcWindow.bottom - rcWindow.top;
  RECT rcArea = {0, 0, cxScreen, GetSystemMetrics(SM_CYSCREEN)};
  HWND hwndOwner = GetWindow(hDlg, GW_OWNER);
  // The box is centred over a visible owner, otherwise on the screen.
  if (hwndOwner && IsWindowVisible(hwndOwner)) GetWindowRect(hwndOwner, &rcArea);
  // Clamping keeps the box on the screen beside an owner near the edge. The inner max keeps the
  // upper bound from falling below 0, which std::clamp does not allow, so an oversized box starts
  // at 0.
  int xWin = std::clamp<int>((rcArea.left + rcArea.right - cx) / 2, 0, std::max(0, cxScreen - cx));
  int yWin = std::clamp<int>((rcArea.top + rcArea.bottom - cy) / 2, 0, std::max(0, GetSystemMetrics(SM_CYSCREEN) - cy));
  SetWindowPos(hDlg, nullptr, xWin, yWin, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
  SetDialogFocus(hDlg, GetDlgItem(hDlg, pBox->buttons[static_cast<size_t>(defIndex)].id));
}

void End(HWND hDlg, BoxInfo* pBox, int id) {
  Tests().records[pBox->recordIndex].result = id;
  EndDialog(hDlg, id);
}

// Tells the window the caller named, which may be a child rather than the disabled owner, that
// help is wanted. Both the Help button and F1 come here, and neither ends the box. The window may
// have been destroyed in the meantime, hence the IsWindow test.
void SendHelp(HWND hDlg, const BoxInfo* pBox) {
  if (!pBox->hwndHelp || !IsWindow(pBox->hwndHelp)) return;
  HELPINFO hi = {};
  hi.cbSize = sizeof hi;
  hi.iContextType = HELPINFO_WINDOW;
  hi.iCtrlId = IDHELP;
  hi.hItemHandle = GetDlgItem(hDlg, IDHELP);
  GetCursorPos(&hi.MousePos);
  SendMessage(pBox->hwndHelp, WM_HELP, 0, reinterpret_cast<LPARAM>(&hi));
}

INT_PTR CALLBACK MessageBoxProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the pointer, so the other cases test it before use.
  auto* pBox = reinterpret_cast<BoxInfo*>(GetWindowLongPtr(hDlg, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG: {
      pBox = reinterpret_cast<BoxInfo*>(lParam);
      SetWindowLongPtr(hDlg, DWLP_USER, lParam);
      LayOut(hDlg, pBox);
      if (!Tests().answers.empty()) {
        int answer = Tests().answers.front();
        Tests().answers.pop_front();
        // Posted rather than sent, so that the box finishes its initialization and the modal loop
        // handles the click. One answer is used per box; one that matches no button only beeps and
        // leaves the box open.
        PostMessage(hDlg, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
      }
      return FALSE;  // the default button has the focus already
    }
    case WM_COMMAND: {
      // BN_CLICKED is 0, so the IDCANCEL command that Escape produces passes this test as well.
      if (!pBox || HIWORD(wParam) != BN_CLICKED) return FALSE;
      int id = LOWORD(wParam);
      if (id == IDHELP && HasButton(*pBox, IDHELP)) {
        // Help keeps the box open: its owner is asked for help instead.
        SendHelp(hDlg, pBox);
      } else if (HasButton(*pBox, id)) {
        End(hDlg, pBox, id);
      } else if (id == IDCANCEL && pBox->buttons.size() == 1 && pBox->buttons[0].id == IDOK) {
        End(hDlg, pBox, IDOK);  // a box with OK alone: Escape and the close box mean OK
      } else {
        // Escape in a Yes/No box ends up here, because that box has no Cancel button to answer
        // with.
        MessageBeep(0);
      }
      return TRUE;
    }
    case WM_HELP:  // F1 on one of the box's buttons
      if (!pBox) return FALSE;
      SendHelp(hDlg, pBox);
      return TRUE;
    case WM_PAINT: {
      // Without an icon the rectangle is still empty, and painting is left to the default dialog
      // handling.
      if (!pBox || IsRectEmpty(&pBox->rcIcon)) return FALSE;
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hDlg, &ps);
      DrawMessageBoxIcon(hdc, pBox->rcIcon, pBox->type & MB_ICONMASK);
      EndPaint(hDlg, &ps);
      return TRUE;
    }
    default: return FALSE;
  }
}

// A dialog with no items: the box lays out its controls when it is made.
DialogTemplateData EmptyDialog(const char* pszCaption) {
  DialogTemplateData d;
  // The rectangle stays zero, as LayOut sizes and places the window once the text is measured.
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  d.caption = pszCaption;
  d.bFont = true;
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  return d;
}

struct DisabledWindows {
  std::vector<HWND> windows;
};

// Remembers only windows it disables itself, so one that was already disabled stays that way after
// the box.
BOOL CALLBACK DisableTopLevel(HWND hwnd, LPARAM lParam) {
  if (IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
    reinterpret_cast<DisabledWindows*>(lParam)->windows.push_back(hwnd);
    EnableWindow(hwnd, FALSE);
  }
  return TRUE;
}

}  // namespace
}  // namespace px

int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  if (hWnd && !IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  const char* pszText = lpText ? lpText : "";
  const char* pszCaption = lpCaption ? lpCaption : "Error";
  // Recorded before the box runs, so a test can already find an open box, with result 0.
  px::Tests().records.push_back(px::Record{pszCaption, pszText, uType, 0});
  px::BoxInfo box{pszText, uType, px::Tests().records.size() - 1, px::ButtonsOf(uType), hWnd};

  HWND hwndOwner = px::ModalOwnerOf(hWnd);
  HWND hwndFocus = GetFocus();
  px::DisabledWindows disabled;
  // Must come before the dialog is created, or the box could be disabled along with the other
  // windows.
  if (!hwndOwner && (uType & MB_TASKMODAL)) EnumWindows(px::DisableTopLevel, reinterpret_cast<LPARAM>(&disabled));

  MessageBeep(uType & MB_ICONMASK);
  HWND hDlg = px::CreateDialogFromData(nullptr, px::EmptyDialog(pszCaption), hwndOwner, px::MessageBoxProc,
                                       reinterpret_cast<LPARAM>(&box));
  INT_PTR result = px::RunModal(hDlg, hwndOwner, hwndFocus, MSGF_MESSAGEBOX);
  for (HWND hwnd : disabled.windows)
    if (IsWindow(hwnd)) EnableWindow(hwnd, TRUE);
  // RunModal gave the focus back while the task's windows were still disabled, so it is set again
  // now that they are enabled.
  if (hwndFocus && IsWindow(hwndFocus) && IsWindowEnabled(hwndFocus)) SetFocus(hwndFocus);
  if (result == IDCANCEL && !px::HasButton(box, IDCANCEL)) result = px::HasButton(box, IDOK) ? IDOK : IDCANCEL;
  // RunModal's -1 for a dialog that could not be made becomes 0, and the record keeps its 0.
  if (result <= 0) return 0;
  px::Tests().records[box.recordIndex].result = static_cast<int>(result);
  return static_cast<int>(result);
}

void PxTestAnswerNextMessageBox(int nButtonId) { px::Tests().answers.push_back(nButtonId); }

int PxTestMessageBoxCount() { return static_cast<int>(px::Tests().records.size()); }

BOOL PxTestGetMessageBox(int nIndex, PxMessageBoxRecord* pRecord) {
  const auto& records = px::Tests().records;
  // Index 0 is the oldest box since the last clear. On failure *pRecord is left untouched.
  if (!pRecord || nIndex < 0 || static_cast<size_t>(nIndex) >= records.size()) return FALSE;
  const px::Record& r = records[static_cast<size_t>(nIndex)];
  *pRecord = PxMessageBoxRecord{r.caption.c_str(), r.text.c_str(), r.type, r.result};
  return TRUE;
}

void PxTestClearMessageBoxes() {
  px::Tests().answers.clear();
  px::Tests().records.clear();
}
