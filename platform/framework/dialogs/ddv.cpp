/*
 * Checks the value a DDX_ call has just saved against a length or a range, and ends the pass
 * through px::FailExchange when it lies outside. On load the range checks do nothing, while
 * DDV_MaxChars sets the control's text limit. Both uses rely on the control that CDataExchange
 * recorded last, so a call must directly follow the DDX_ call of its field.
 */
#include "platform/framework/dialogs/ddv.h"

#include <cfloat>
#include <cstdio>
#include <cstring>

#include "platform/controls/controls.h"

namespace {

// pszPromptFormat needs two conversions that fit T, for minVal and then maxVal. Both bounds are
// themselves allowed values.
template <class T>
void CheckRange(CDataExchange* pDX, T value, T minVal, T maxVal, const char* pszPromptFormat) {
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  char szPrompt[128];
  std::snprintf(szPrompt, sizeof szPrompt, pszPromptFormat, minVal, maxVal);
  px::FailExchange(pDX, szPrompt);
}

}  // namespace

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  if (pDX->m_bSaveAndValidate) {
    if (value.GetLength() <= nChars) return;
    char szPrompt[96];
    std::snprintf(szPrompt, sizeof szPrompt, "Please enter no more than %d characters.", nChars);
    px::FailExchange(pDX, szPrompt);
  }
  // The limit needs an edit as the last control, so after a list box exchange nothing is sent.
  if (pDX->m_idLastControl == 0 || !pDX->m_bEditLastControl) return;
  HWND hWndLast = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, static_cast<int>(pDX->m_idLastControl));
  char szClass[16] = "";
  ::GetClassName(hWndLast, szClass, sizeof szClass);
  UINT nLimitMessage = strcasecmp(szClass, WC_COMBOBOX) == 0 ? CB_LIMITTEXT : EM_LIMITTEXT;
  ::SendMessage(hWndLast, nLimitMessage, static_cast<WPARAM>(nChars), 0);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  CheckRange(pDX, value, minVal, maxVal, "Please enter an integer between %d and %d.");
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
  CheckRange(pDX, value, minVal, maxVal, "Please enter an integer between %u and %u.");
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
  CheckRange(pDX, value, minVal, maxVal, "Please enter an integer between %ld and %ld.");
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal) {
  // Written so that a NaN, for which both comparisons are false, is refused.
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  char szPrompt[128];
  std::snprintf(szPrompt, sizeof szPrompt, "Please enter a number between %.*g and %.*g.", DBL_DIG, minVal, DBL_DIG,
                maxVal);
  px::FailExchange(pDX, szPrompt);
}
