// CControlsDialog: the Controls window: a tab control with three pages. "Main window" holds a
// check-box list of the main window's buttons and the click sound, applied on OK; "Dialogs"
// opens the stock selection, directory and (through the catalog) input dialogs; "Catalog"
// tells about the open catalog and is disabled while none is open.
#pragma once

#include "controls/base_page.h"
#include "controls/select_list_ctrl.h"
#include "controls/xtab_ctrl.h"
#include "dialogs_page.h"
#include "showcase_ids.h"

class CShowcaseView;

class CControlsDialog : public CDialog {
 public:
  explicit CControlsDialog(CShowcaseView* pView);

  // What the tour looks at.
  CXTabCtrl& Tabs() { return m_tabs; }
  CSelectListCtrl& ButtonList() { return m_buttonList; }
  CDialogsPage& DialogsPage() { return m_pageDialogs; }
  static constexpr int kCatalogTab = 2;
  // The buttons the list holds, by row (Controls and Exit always stay enabled).
  static constexpr int kListedButtons[] = {IDC_WALK, IDC_DATABASE, IDC_TREE, IDC_LANGUAGE, IDC_ABOUT};

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;  // applies the check marks and the sound switch

 private:
  BOOL MakePages();
  void FillButtonList();
  void DescribeCatalog();

  CShowcaseView* m_pView;  // not owned
  CXTabCtrl m_tabs;
  CBasePage m_pageButtons;
  CDialogsPage m_pageDialogs;
  CBasePage m_pageCatalog;
  CSelectListCtrl m_buttonList;
};
