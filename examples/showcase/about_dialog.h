// CAboutDialog: what the program is, and a button that writes to its makers through the
// desktop's mail program.
#pragma once

#include "platform/framework/afxwin.h"

class CAboutDialog : public CDialog {
 public:
  static constexpr const char* kAddress = "showcase@pellix.example";

  explicit CAboutDialog(CWnd* pParent);
  BOOL OnInitDialog() override;
  void OnMail();

  DECLARE_MESSAGE_MAP()
};
