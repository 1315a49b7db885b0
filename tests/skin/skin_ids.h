// Resource ids of the test skins (tests/skin/res, all on one color table).
#pragma once

#define IDB_TILE 101
#define IDB_BUTTON_NORMAL 102
#define IDB_BUTTON_PRESSED 103
#define IDB_BUTTON_HOVER 104
#define IDB_BUTTON_DISABLED 105
#define IDB_CAPTION 106
#define IDB_SHAPE 107

#define IDD_SKINNED 200
#define IDC_LABEL 201
#define IDC_CHECK 202
#define IDC_PLAIN 203
#define IDC_NAME 204
