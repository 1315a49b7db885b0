/*
 * Sends OK and Cancel to Default() in place of CDialog's handlers.
 */
#include "platform/framework/dialogs/common_dialog.h"

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

void CCommonDialog::OnOK() { Default(); }

void CCommonDialog::OnCancel() { Default(); }
