/*
 * Lets the default handling store new window text first, then passes the same text to the label.
 */
#include "status_line.h"

BEGIN_MESSAGE_MAP(CStatusLine, CDibStatic)
  ON_MESSAGE(WM_SETTEXT, &CStatusLine::OnSetText)
END_MESSAGE_MAP()

namespace {
const CPoint kTextClient(4, 2);
}

LRESULT CStatusLine::OnSetText(WPARAM, LPARAM lParam) {
  const LRESULT lResult = Default();
  SetText(reinterpret_cast<char*>(lParam), kTextClient);
  return lResult;
}
