/*
 * Resource and control numbers by which the tests name resources.
 */
#pragma once
#define IDD_ORDER 100
#define IDC_NAME 101
#define IDC_LIST 102
#define IDC_KIND 103
#define IDM_BAR 200
#define IDI_APP 300
#define IDB_LOGO 301
