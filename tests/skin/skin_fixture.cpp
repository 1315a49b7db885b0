/*
 * Routes child activation and background erasing to the parent window's handlers.
 */
#include "tests/skin/skin_fixture.h"

namespace skin_test {

BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
  ON_WM_CHILDACTIVATE()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

}  // namespace skin_test
