/*
 * Ends the dialog with the list's current index as its result, from OK and a double-click alike,
 * or with -1 on cancel.
 */
#include "controls/select_dialog.h"

#include "app/message_helpers.h"
#include "controls/resources/controls_resources.h"

BEGIN_MESSAGE_MAP(CSelectDialog, CDialog)
  ON_COMMAND(IDOK, &CSelectDialog::OnSelect)
  ON_LBN_DBLCLK(IDC_SELECT_LIST, &CSelectDialog::OnSelect)
  ON_COMMAND(IDHELP, &CSelectDialog::OnHelp)
END_MESSAGE_MAP()

CSelectDialog::CSelectDialog(FillFunction pfnFill, const char* pszTitle, int bHelp, int bCancel)
    : CDialog(IDD_SELECT_DIALOG, nullptr), m_pfnFill(pfnFill), m_bCancel(bCancel), m_strTitle(pszTitle), m_bHelp(bHelp) {}

void CSelectDialog::DoDataExchange(CDataExchange* pDX) { DDX_Control(pDX, IDC_SELECT_LIST, m_listBox); }

BOOL CSelectDialog::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches m_listBox; filling it and selecting below
  // depend on that.
  CDialog::OnInitDialog();
  if (!m_bHelp)
    if (CWnd* pHelp = GetDlgItem(IDHELP)) pHelp->EnableWindow(FALSE);
  if (m_pfnFill) m_pfnFill(&m_listBox);
  m_listBox.SetCurSel(0);
  if (!m_bCancel)
    if (CWnd* pCancel = GetDlgItem(IDCANCEL)) pCancel->EnableWindow(FALSE);
  SetWindowText(m_strTitle);
  return TRUE;
}

// With an empty list GetCurSel gives LB_ERR, which is -1, so the caller sees the same result as
// for cancel.
void CSelectDialog::OnSelect() { EndDialog(m_listBox.GetCurSel()); }

void CSelectDialog::OnCancel() { EndDialog(-1); }

void CSelectDialog::OnHelp() { Error("Help not implemented."); }
