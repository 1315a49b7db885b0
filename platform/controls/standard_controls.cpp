/*
 * Registers the basic control window classes from one table in which each row pairs a class name
 * with its window procedure, style bits and cursor. The registration runs while this module's
 * globals are initialised, and PxRegisterStandardControls can be called again later because it
 * passes over names that are already known.
 */
#include "platform/controls/controls.h"

#include "platform/controls/internal/combo_list.h"
#include "platform/controls/internal/control_support.h"

namespace {

struct ControlClass {
  const char* pszName;
  WNDPROC wndProc;
  UINT style;
  LPCSTR pszCursor;
};

const ControlClass kControlClasses[] = {
    {WC_BUTTON, PxButtonWndProc, CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, IDC_ARROW},
    {WC_STATIC, PxStaticWndProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW},
    {WC_EDIT, PxEditWndProc, CS_DBLCLKS | CS_PARENTDC, IDC_IBEAM},
    {WC_LISTBOX, PxListBoxWndProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW},
    {WC_COMBOBOX, PxComboBoxWndProc, CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, IDC_ARROW},
    {PX_WC_COMBOLBOX, PxListBoxWndProc, CS_DBLCLKS | CS_SAVEBITS, IDC_ARROW},
    {WC_SCROLLBAR, PxScrollBarWndProc, CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, IDC_ARROW},
};

// Registration when the library is loaded, before any program code can create a control.
[[maybe_unused]] const bool g_registered = PxRegisterStandardControls() != FALSE;

}  // namespace

BOOL PxRegisterStandardControls() {
  BOOL bAll = TRUE;
  for (const ControlClass& control : kControlClasses) {
    WNDCLASS wc = {};
    // An existing class stays as it is and does not count as a failure.
    if (GetClassInfo(nullptr, control.pszName, &wc)) continue;
    wc.style = control.style | CS_GLOBALCLASS;
    wc.lpfnWndProc = control.wndProc;
    wc.cbWndExtra = px::controls::kStateBytes;
    wc.hCursor = LoadCursor(nullptr, control.pszCursor);
    wc.lpszClassName = control.pszName;
    // One failed class does not stop the loop; the others still get registered.
    if (!RegisterClass(&wc)) bAll = FALSE;
  }
  return bAll;
}
