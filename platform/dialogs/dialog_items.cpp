// Reaching controls by id: texts, numbers and check states.
#include <cctype>
#include <climits>
#include <cstdio>
#include <string>

#include "platform/controls/controls.h"
#include "platform/dialogs/dialog.h"
#include "platform/windows/user.h"

// Reads and writes a dialog's controls by id, as text, numbers or check states. Lookups go through
// GetDlgItem, except in CheckRadioButton, which walks the dialog's children. A missing control
// gives 0 or FALSE. Numbers pass through the control's text: SetDlgItemInt formats them and
// GetDlgItemInt parses them back.
LRESULT SendDlgItemMessageA(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = GetDlgItem(hDlg, nIDDlgItem);
  return hwnd ? SendMessage(hwnd, Msg, wParam, lParam) : 0;
}

BOOL SetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPCSTR lpString) {
  HWND hwnd = GetDlgItem(hDlg, nIDDlgItem);
  return hwnd ? SetWindowText(hwnd, lpString ? lpString : "") : FALSE;
}

UINT GetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax) {
  if (!lpString || cchMax <= 0) return 0;
  HWND hwnd = GetDlgItem(hDlg, nIDDlgItem);
  if (!hwnd) {
    lpString[0] = '\0';
    return 0;
  }
  return static_cast<UINT>(GetWindowText(hwnd, lpString, cchMax));
}

BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned) {
  // The longest text, "-2147483648", takes 11 characters and a terminator.
  char text[16];
  if (bSigned)
    std::snprintf(text, sizeof text, "%d", static_cast<int>(uValue));
  else
    std::snprintf(text, sizeof text, "%u", uValue);
  return SetDlgItemTextA(hDlg, nIDDlgItem, text);
}

UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned) {
  // Set first, so every early return below reports failure without doing more.
  if (lpTranslated) *lpTranslated = FALSE;
  char text[64];
  HWND hwnd = GetDlgItem(hDlg, nIDDlgItem);
  if (!hwnd) return 0;
  int n = GetWindowText(hwnd, text, sizeof text);
  // 63 characters fill the buffer, so the text may have been cut and its value cannot be relied
  // on.
  if (n >= static_cast<int>(sizeof text) - 1) return 0;  // longer than any number
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  bool bNegative = false;
  // One sign is accepted, and only for signed reads; "-5" read as unsigned fails at the digit
  // test.
  if (bSigned && (*p == '-' || *p == '+')) bNegative = *p++ == '-';
  if (!std::isdigit(static_cast<unsigned char>(*p))) return 0;
  unsigned long long value = 0;
  while (std::isdigit(static_cast<unsigned char>(*p))) {
    value = value * 10 + static_cast<unsigned>(*p++ - '0');
    // Testing after each digit keeps the value small enough that the next multiplication cannot
    // overflow 64 bits.
    if (value > UINT_MAX) return 0;
  }
  while (*p == ' ' || *p == '\t') ++p;
  if (*p) return 0;
  // The negative range reaches one further: "-2147483648" passes, "2147483648" does not.
  if (bSigned && value > (bNegative ? 2147483648ull : 2147483647ull)) return 0;
  if (lpTranslated) *lpTranslated = TRUE;
  // Widened before negating, so 2147483648 does not overflow; -5 is returned as 4294967291.
  if (bNegative) return static_cast<UINT>(-static_cast<long long>(value));
  return static_cast<UINT>(value);
}

BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck) {
  HWND hwnd = GetDlgItem(hDlg, nIDButton);
  if (!hwnd) return FALSE;
  SendMessage(hwnd, BM_SETCHECK, uCheck, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int nIDButton) {
  // A missing button gives 0, the same as BST_UNCHECKED.
  return static_cast<UINT>(SendDlgItemMessageA(hDlg, nIDButton, BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  if (!IsWindow(hDlg) || nIDFirstButton > nIDLastButton) return FALSE;
  // Only the buttons that exist: the id range may have gaps.
  for (HWND hwnd = GetWindow(hDlg, GW_CHILD); hwnd; hwnd = GetWindow(hwnd, GW_HWNDNEXT)) {
    int id = GetDlgCtrlID(hwnd);
    if (id < nIDFirstButton || id > nIDLastButton) continue;
    // An nIDCheckButton outside the range matches nothing, so the whole range ends up unchecked.
    SendMessage(hwnd, BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}
