// Ids of the test resources.
#ifndef TEST_RESOURCE_H
#define TEST_RESOURCE_H

#define IDB_LOGO 101
#define IDD_SETTINGS 130
#define IDD_SETTINGS_EX 131
#define IDM_MAIN 200
#define IDR_TOOLBAR 11001
#define IDR_DATA 300

#define IDC_NAME 1001
#define ID_OPEN 40001
#define ID_EXIT 40002
#define ID_HELP 40003

// Strings are stored sixteen to a block, so ids 1, 17 and 1005 fall in blocks 1, 2 and 63.
#define IDS_HELLO 1
#define IDS_UMLAUT 17
#define IDS_LAST 1005

#endif
