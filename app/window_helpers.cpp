/*
 * Answers simple questions about windows, with 0 for a missing one, and pumps messages.
 */
#include "app/window_helpers.h"

#include <climits>
#include <cstdlib>

int GetWindowInt(CWnd* pWnd) {
  if (!pWnd || !pWnd->GetSafeHwnd()) return 0;
  CString text;
  pWnd->GetWindowText(text);
  // strtol reads what atoi reads, but reports numbers out of range instead of overflowing.
  const long long nValue = std::strtoll(text, nullptr, 10);
  // "3000000000" gives 2147483647.
  if (nValue > INT_MAX) return INT_MAX;
  if (nValue < INT_MIN) return INT_MIN;
  return static_cast<int>(nValue);
}

int IsVisible(CWnd* pWnd) {
  if (!pWnd || !pWnd->GetSafeHwnd()) return 0;
  return ::IsWindowVisible(pWnd->GetSafeHwnd()) ? 1 : 0;
}

void ProcessMessages() {
  MSG msg;
  // The null window handle takes messages for all of this thread's windows and those posted to the
  // thread itself.
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

CRect SetupRect(CPoint ptTopLeft, int nWidth, int nHeight) {
  // Corner (10, 20) with size 30 x 40 gives (10, 20, 40, 60).
  return CRect(ptTopLeft.x, ptTopLeft.y, ptTopLeft.x + nWidth, ptTopLeft.y + nHeight);
}
