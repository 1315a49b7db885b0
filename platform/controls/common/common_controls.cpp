/*
 * Registers the window classes of the common controls from one table, each entry pairing a class
 * name with its procedure and style. The same pass runs at static initialization and again from
 * the public init functions; a class that already exists is skipped, so a repeated call adds only
 * what is missing.
 */
#include "platform/controls/common_controls.h"

#include "platform/controls/internal/control_support.h"
#include "platform/windows/user.h"

namespace {

struct CommonClass {
  const char* pszName;
  WNDPROC wndProc;
  UINT style;
};

const CommonClass kCommonClasses[] = {
    {WC_HEADER, PxHeaderWndProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW},
    {WC_LISTVIEW, PxListViewWndProc, CS_DBLCLKS},
    {WC_TREEVIEW, PxTreeViewWndProc, CS_DBLCLKS},
    {WC_TABCONTROL, PxTabControlWndProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW},
    {STATUSCLASSNAME, PxStatusBarWndProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW},
};

BOOL RegisterCommonClasses() {
  BOOL bAll = TRUE;
  for (const CommonClass& control : kCommonClasses) {
    WNDCLASS wc = {};
    // A class found here counts as success, since bAll stays TRUE.
    if (GetClassInfo(nullptr, control.pszName, &wc)) continue;
    wc.style = control.style | CS_GLOBALCLASS;
    wc.lpfnWndProc = control.wndProc;
    wc.cbWndExtra = px::controls::kStateBytes;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = control.pszName;
    if (!RegisterClass(&wc)) bAll = FALSE;
  }
  return bAll;
}

// Registration when the library is loaded, before any dialog template can name a class.
[[maybe_unused]] const bool g_registered = RegisterCommonClasses() != FALSE;

}  // namespace

void InitCommonControls() { RegisterCommonClasses(); }

// Only dwSize is checked; the whole table is registered whichever classes picce asks for.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce) {
  if (!picce || picce->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
  return RegisterCommonClasses();
}
