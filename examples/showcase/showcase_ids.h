// Resource ids shared by showcase.rc and the program.
#pragma once

// Bitmaps
#define IDB_MAIN_SKIN 100
#define IDB_CAPTION 101
#define IDB_BUTTON_NORMAL 102
#define IDB_BUTTON_PRESSED 103
#define IDB_BUTTON_HOVER 104
#define IDB_BUTTON_DISABLED 105

// Buttons of the main window
#define IDC_WALK 200
#define IDC_DATABASE 201
#define IDC_TREE 202
#define IDC_CONTROLS 203
#define IDC_LANGUAGE 204
#define IDC_ABOUT 205
#define IDC_EXIT 206
#define IDC_STATUS 210

// Strings: one block per language, the second block 1000 ids above the first.
#define IDS_LANGUAGE_OFFSET 1000
#define IDS_TITLE 1
#define IDS_WALK 2
#define IDS_STOP 3
#define IDS_DATABASE 4
#define IDS_TREE 5
#define IDS_CONTROLS 6
#define IDS_LANGUAGE 7
#define IDS_ABOUT 8
#define IDS_EXIT 9
#define IDS_READY 10
#define IDS_WALKING 11
#define IDS_STOPPED 12
#define IDS_DRAG_FIGURE 13
#define IDS_DRAG_STAR 14
#define IDS_LANGUAGE_CHANGED 15

// The database's dialogs
#define IDB_PANEL_TILE 106
#define IDD_PASSWORD 300
#define IDC_PASSWORD_PROMPT 301
#define IDC_PASSWORD 302
#define IDD_BROWSER 310
#define IDC_SEARCH 311
#define IDC_FIND 312
#define IDC_ITEMS 313
#define IDC_BROWSER_STATUS 314
#define IDC_CATEGORIES 315

#define IDS_PASSWORD_NEW 20
#define IDS_PASSWORD_ASK 21
#define IDS_BAD_PASSWORD 22
#define IDS_FOUND_KEY 23
#define IDS_FOUND_NAME 24
#define IDS_NOT_FOUND 25
#define IDS_BROWSER_READY 26
#define IDS_RENAMED 27

// The stage's pop-up menu (its items are the buttons' commands) and the About box
#define IDR_STAGE_MENU 400
#define IDD_ABOUT 410
#define IDC_MAIL 411
