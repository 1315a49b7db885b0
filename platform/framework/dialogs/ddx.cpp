/*
 * Moves values between members and controls, in the direction given by m_bSaveAndValidate.
 * CDataExchange looks up the control and records it for a later Fail or DDV_ call; the value then
 * travels by window message or as window text. Numbers go through ParseInteger or ParseDouble on
 * save and snprintf on load. A failed save throws out of the pass: fields before it have already
 * been stored, and a number that does not parse leaves its member unchanged.
 */
#include "platform/framework/dialogs/ddx.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include "platform/controls/controls.h"
#include "platform/framework/controls/control_text.h"

namespace {

CString TextOf(HWND hWnd) {
  CString str;
  CWnd::FromHandle(hWnd)->GetWindowText(str);
  return str;
}

bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

// The whole text is the number, blanks around it allowed.
bool IsOnlyBlanks(const char* psz) {
  while (IsBlank(*psz)) ++psz;
  return *psz == '\0';
}

// A decimal integer that fits T; unsigned types take no minus sign.
template <class T>
bool ParseInteger(const char* psz, T& value) {
  while (IsBlank(*psz)) ++psz;
  // strtoll accepts a minus sign, so it has to be refused here for unsigned types, "-0" included.
  if (std::is_unsigned_v<T> && *psz == '-') return false;
  const char* pszDigits = (*psz == '+' || *psz == '-') ? psz + 1 : psz;
  // An empty field has to stop here: strtoll would return 0 with pszEnd at the terminator, and the
  // tests below would let that pass as a number.
  if (*pszDigits < '0' || *pszDigits > '9') return false;
  char* pszEnd = nullptr;
  // strtoll does not clear errno on success, so an ERANGE left from earlier would refuse a good
  // number.
  errno = 0;
  long long nParsed = std::strtoll(psz, &pszEnd, 10);
  if (errno == ERANGE || !IsOnlyBlanks(pszEnd)) return false;
  // Parsing in long long makes this test possible: for a 32-bit UINT, 4294967295 is kept and
  // 4294967296 refused. The limits of T must themselves fit in long long.
  if (nParsed < static_cast<long long>(std::numeric_limits<T>::min()) ||
      nParsed > static_cast<long long>(std::numeric_limits<T>::max())) {
    return false;
  }
  value = static_cast<T>(nParsed);
  return true;
}

bool ParseDouble(const char* psz, double& value) {
  while (IsBlank(*psz)) ++psz;
  if (*psz == '\0') return false;
  char* pszEnd = nullptr;
  errno = 0;
  double dParsed = std::strtod(psz, &pszEnd);
  // strtod also reads "inf" and "nan", which isfinite refuses; "1e999" gives ERANGE, and "12abc"
  // stops at the a and fails IsOnlyBlanks.
  if (pszEnd == psz || errno == ERANGE || !std::isfinite(dParsed) || !IsOnlyBlanks(pszEnd)) return false;
  value = dParsed;
  return true;
}

template <class T>
void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value, const char* pszFormat, LPCTSTR lpszParseError) {
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    if (!ParseInteger(TextOf(hWndCtrl), value)) px::FailExchange(pDX, lpszParseError);
  } else {
    char szText[32];
    std::snprintf(szText, sizeof szText, pszFormat, value);
    AfxSetWindowText(hWndCtrl, szText);
  }
}

// No selection is -1 both ways: the get messages return LB_ERR or CB_ERR, and setting -1 clears
// the selection.
void ExchangeSelection(CDataExchange* pDX, int nIDC, int& index, UINT nGetMessage, UINT nSetMessage) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    index = static_cast<int>(::SendMessage(hWndCtrl, nGetMessage, 0, 0));
  } else {
    ::SendMessage(hWndCtrl, nSetMessage, static_cast<WPARAM>(index), 0);
  }
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = TextOf(hWndCtrl);
  } else {
    AfxSetWindowText(hWndCtrl, value);
  }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  ExchangeInteger(pDX, nIDC, value, "%d", "Please enter an integer.");
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
  ExchangeInteger(pDX, nIDC, value, "%u", "Please enter a positive integer.");
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
  ExchangeInteger(pDX, nIDC, value, "%ld", "Please enter an integer.");
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    if (!ParseDouble(TextOf(hWndCtrl), value)) px::FailExchange(pDX, "Please enter a number.");
  } else {
    char szText[64];
    // 15 digits print 0.1 as "0.1", where 17 would print 0.10000000000000001. A load followed by a
    // save can therefore change a member's last bits.
    std::snprintf(szText, sizeof szText, "%.*g", DBL_DIG, value);
    AfxSetWindowText(hWndCtrl, szText);
  }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = static_cast<int>(::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0));
  } else {
    // The member itself is reset too, not only what the control shows.
    if (value < BST_UNCHECKED || value > BST_INDETERMINATE) value = BST_UNCHECKED;
    ::SendMessage(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
  }
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = -1;
  // The group runs from nIDC to the next control that starts a group; only its radio
  // buttons count.
  int iButton = 0;
  // The body runs before the WS_GROUP test because the first button carries that style itself.
  // With three buttons and the second checked, a save gives 1; loading 1 checks the second and
  // clears the others, and loading -1 clears them all.
  do {
    if (::SendMessage(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
      if (pDX->m_bSaveAndValidate) {
        if (value == -1 && ::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0) != BST_UNCHECKED) value = iButton;
      } else {
        ::SendMessage(hWndCtrl, BM_SETCHECK, iButton == value ? BST_CHECKED : BST_UNCHECKED, 0);
      }
      ++iButton;
    }
    hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
  } while (hWndCtrl && !(::GetWindowLong(hWndCtrl, GWL_STYLE) & WS_GROUP));
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  if (rControl.m_hWnd) return;
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (!rControl.SubclassWindow(hWndCtrl)) pDX->Fail();  // the control has an object already
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  ExchangeSelection(pDX, nIDC, index, LB_GETCURSEL, LB_SETCURSEL);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  ExchangeSelection(pDX, nIDC, index, CB_GETCURSEL, CB_SETCURSEL);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    auto nIndex = static_cast<int>(::SendMessage(hWndCtrl, LB_GETCURSEL, 0, 0));
    // Emptied first, so that a list without a selection saves an empty string.
    value.Empty();
    if (nIndex != LB_ERR) px::GetControlItemText(hWndCtrl, LB_GETTEXTLEN, LB_GETTEXT, nIndex, value);
  } else {
    ::SendMessage(hWndCtrl, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
  }
}

// The select message matches by prefix: loading "App" selects an item "Apple" and shows that text,
// and the next save then reads "Apple". Only without a match is the text itself set.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = TextOf(hWndCtrl);
  } else if (::SendMessage(hWndCtrl, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR) {
    AfxSetWindowText(hWndCtrl, value);  // a drop-down list ignores it
  }
}
