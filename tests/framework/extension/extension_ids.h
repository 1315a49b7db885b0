// Resource ids of the test extension module.
#pragma once

#define IDB_EXT_STRIP 5301
#define IDS_EXT_GREETING 5302
#define IDS_SHARED 5303
#define IDD_EXT_PAGE 5304
#define IDD_EXT_ASK 5305
#define IDI_EXT 5306
