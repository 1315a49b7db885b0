// Resource ids of the composite-control tests.
#pragma once

#define IDD_TAB_HOLDER 300
#define IDD_PAGE_LARGE 301
#define IDD_PAGE_SMALL 302
#define IDC_TABS 310
#define IDC_PAGE_EDIT 311
