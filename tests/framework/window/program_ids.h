// Resource ids of the test program's own resources.
#pragma once

#define IDD_ORDER 6001
#define IDC_NAME 6002
#define IDC_COUNT 6003
#define IDC_PRICE 6004
#define IDC_UNITS 6005
#define IDC_EXPRESS 6006
#define IDC_SMALL 6007
#define IDC_MEDIUM 6008
#define IDC_LARGE 6009
#define IDC_COLOR 6010
#define IDC_SHOP 6011
#define IDC_CODE 6012
