/*
 * Centres the dialog after the base class has initialised it, and hands kAddress to MailTo when
 * the button is clicked.
 */
#include "about_dialog.h"

#include "app/desktop_helpers.h"
#include "showcase_ids.h"

BEGIN_MESSAGE_MAP(CAboutDialog, CDialog)
  ON_BN_CLICKED(IDC_MAIL, &CAboutDialog::OnMail)
END_MESSAGE_MAP()

CAboutDialog::CAboutDialog(CWnd* pParent) : CDialog(IDD_ABOUT, pParent) {}

BOOL CAboutDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  return TRUE;
}

void CAboutDialog::OnMail() { MailTo(this, kAddress); }
