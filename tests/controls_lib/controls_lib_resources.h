// Resource ids of the composite-control tests.
#pragma once

// The numbers are distinct across dialogs and controls, with each holder dialog starting its own
// group: 300, 320, 330.
#define IDD_TAB_HOLDER 300
#define IDD_PAGE_LARGE 301
#define IDD_PAGE_SMALL 302
#define IDC_TABS 310
#define IDC_PAGE_EDIT 311

#define IDD_COMBO_HOLDER 320
#define IDC_TREE_COMBO 321
#define IDC_EDIT_TREE_COMBO 322
#define IDC_OTHER_BUTTON 323

#define IDD_CHECK_LIST_HOLDER 330
#define IDC_CHECK_LIST 331
