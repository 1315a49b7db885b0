// CBasePage: a page dialog for CXTabCtrl. Enter and Escape inside the page do not close it:
// they go on as OK and Cancel to the dialog that holds the tab control.
#pragma once

#include "platform/framework/afxwin.h"

class CBasePage : public CDialog {
 public:
  // The parent is not used: the application creates the page later from its template, with
  // the tab control as parent.
  explicit CBasePage(CWnd* pParentWnd = nullptr);

 protected:
  void OnOK() override;
  void OnCancel() override;
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  void SendToHolder(int nCommand);
};
