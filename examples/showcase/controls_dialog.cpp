/*
 * Builds the three-page Controls window and carries its check marks back to the main window.
 * OnInitDialog makes the pages first, then fills them from the view's current state, and last fits
 * the dialog around the tab control. Ticking a row changes nothing in the view until OnOK compares
 * the list with the buttons and applies the differences. The list's rows, kListedTexts and
 * kListedButtons share one index, so all three must keep the same order.
 */
#include "controls_dialog.h"

#include <iterator>

#include "showcase_view.h"

namespace {

// The caption of each listed button, as the main window shows it.
constexpr UINT kListedTexts[] = {IDS_WALK, IDS_DATABASE, IDS_TREE, IDS_LANGUAGE, IDS_ABOUT};
// A caption without its button, or the reverse, stops the build; the order within the two arrays
// is not checked.
static_assert(std::size(kListedTexts) == std::size(CControlsDialog::kListedButtons));

}  // namespace

CControlsDialog::CControlsDialog(CShowcaseView* pView)
    : CDialog(IDD_CONTROLS, pView), m_pView(pView), m_pageDialogs(pView) {}

BOOL CControlsDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!MakePages()) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  FillButtonList();
  ::CheckDlgButton(m_pageButtons.m_hWnd, IDC_CLICK_SOUNDS, m_pView->ClickSounds() ? BST_CHECKED : BST_UNCHECKED);
  DescribeCatalog();

  // The buttons go under the tab control, which has grown to its largest page.
  CRect rcTabs;
  m_tabs.GetWindowRect(&rcTabs);
  ScreenToClient(&rcTabs);
  CRect rcOk, rcCancel;
  GetDlgItem(IDOK)->GetWindowRect(&rcOk);
  GetDlgItem(IDCANCEL)->GetWindowRect(&rcCancel);
  const int y = rcTabs.bottom + 8;
  GetDlgItem(IDCANCEL)->SetWindowPos(nullptr, rcTabs.right - rcCancel.Width(), y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  GetDlgItem(IDOK)->SetWindowPos(nullptr, rcTabs.right - rcCancel.Width() - 6 - rcOk.Width(), y, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER);
  CRect rcWindow, rcClient;
  GetWindowRect(&rcWindow);
  GetClientRect(&rcClient);
  // The client area repeats the tab control's left margin on the right and its top margin below
  // the buttons. With tabs from x 10 to 410 the client width becomes 420; the difference between
  // window and client size adds the frame.
  SetWindowPos(nullptr, 0, 0, rcWindow.Width() - rcClient.Width() + rcTabs.right + rcTabs.left,
               rcWindow.Height() - rcClient.Height() + y + rcOk.Height() + rcTabs.top, SWP_NOMOVE | SWP_NOZORDER);
  CenterWindow();
  return TRUE;
}

BOOL CControlsDialog::MakePages() {
  if (!m_tabs.SubclassDlgItem(IDC_CONTROL_TABS, this)) return FALSE;
  if (!m_pageButtons.Create(IDD_PAGE_BUTTONS, &m_tabs) || !m_pageDialogs.Create(IDD_PAGE_DIALOGS, &m_tabs) ||
      !m_pageCatalog.Create(IDD_PAGE_CATALOG, &m_tabs)) {
    return FALSE;
  }
  for (CDialog* pPage : {static_cast<CDialog*>(&m_pageButtons), static_cast<CDialog*>(&m_pageDialogs),
                         static_cast<CDialog*>(&m_pageCatalog)}) {
    // The item data carries the page itself, and the order of this loop gives the tab indexes:
    // kCatalogTab is 2 because m_pageCatalog comes third.
    m_tabs.AddItem("", -1, reinterpret_cast<LONG_PTR>(pPage));
  }
  m_tabs.SetCurSel(0);
  m_pageButtons.ShowWindow(SW_SHOW);
  // The catalog's page tells about the open catalog only.
  m_tabs.EnableItem(kCatalogTab, m_pView->Browser() != nullptr);
  return m_buttonList.Init(IDC_BUTTON_LIST, &m_pageButtons, "Button") != 0;
}

void CControlsDialog::FillButtonList() {
  for (size_t i = 0; i < std::size(kListedButtons); ++i) {
    m_buttonList.InsertItem(CShowcaseView::String(kListedTexts[i]),
                            m_pView->Button(kListedButtons[i]).IsWindowEnabled() ? 1 : 0, 0);
  }
}

void CControlsDialog::DescribeCatalog() {
  CDatabaseBrowser* pBrowser = m_pView->Browser();
  CString strInfo;
  if (pBrowser) strInfo.Format(CShowcaseView::String(IDS_CATALOG_INFO), pBrowser->Path().c_str(), pBrowser->CountRows());
  ::SetDlgItemText(m_pageCatalog.m_hWnd, IDC_CATALOG_INFO, strInfo);
}

void CControlsDialog::OnOK() {
  for (size_t i = 0; i < std::size(kListedButtons); ++i) {
    // The button draws the image of its state when it paints; the change needs a paint.
    CDibButton& button = m_pView->Button(kListedButtons[i]);
    const BOOL bEnable = m_buttonList.GetCheck(static_cast<int>(i)) == 1;
    // The negations reduce both BOOLs to 0 or 1, so any nonzero value counts as enabled; a button
    // already in the wanted state is skipped.
    if (!button.IsWindowEnabled() == !bEnable) continue;
    button.EnableWindow(bEnable);
    button.Invalidate(FALSE);
  }
  m_pView->SetClickSounds(::IsDlgButtonChecked(m_pageButtons.m_hWnd, IDC_CLICK_SOUNDS) == BST_CHECKED);
  m_pView->SetStatus(CShowcaseView::String(IDS_CONTROLS_APPLIED));
  CDialog::OnOK();
}
