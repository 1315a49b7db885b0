// CCommonDialog: the base of the framework's wrappers of the system's stock dialogs. Their own
// dialog procedure ends them, so OK and Cancel do the default processing instead of
// UpdateData and EndDialog.
#pragma once

#include "platform/framework/dialogs/dialog.h"

class CCommonDialog : public CDialog {
  DECLARE_DYNAMIC(CCommonDialog)
 public:
  explicit CCommonDialog(CWnd* pParentWnd) { m_pParentWnd = pParentWnd; }

  void OnOK() override;
  void OnCancel() override;
};
