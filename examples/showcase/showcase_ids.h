// Resource ids shared by showcase.rc and the program.
#pragma once

// The program's icon (16 x 16 and 32 x 32, drawn at build time)
#define IDR_MAINFRAME 128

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
#define IDD_BROWSER 310
#define IDC_SEARCH 311
#define IDC_FIND 312
#define IDC_ITEMS 313
#define IDC_BROWSER_STATUS 314
#define IDC_CATEGORIES 315
#define IDC_CATEGORY_PICKER 316

#define IDS_PASSWORD_NEW 20
#define IDS_PASSWORD_ASK 21
#define IDS_BAD_PASSWORD 22
#define IDS_FOUND_KEY 23
#define IDS_FOUND_NAME 24
#define IDS_NOT_FOUND 25
#define IDS_BROWSER_READY 26
#define IDS_RENAMED 27
#define IDS_EVERY_CATEGORY 28
#define IDS_CATEGORY_SHOWN 29
#define IDS_PASSWORD_TITLE 30
#define IDS_LANGUAGE_TITLE 31
#define IDS_FOLDER_CHOSEN 32
#define IDS_SHOT_SAVED 33
#define IDS_CONTROLS_APPLIED 34
#define IDS_CATALOG_INFO 35
#define IDS_SHOT_NAME_QUESTION 36
#define IDS_SHOT_TITLE 37
#define IDS_BAD_SHOT_NAME 38

// The Controls dialog and its pages
#define IDD_CONTROLS 420
#define IDC_CONTROL_TABS 421
#define IDD_PAGE_BUTTONS 430
#define IDC_BUTTON_LIST 431
#define IDC_CLICK_SOUNDS 432
#define IDD_PAGE_DIALOGS 440
#define IDC_CHOOSE_LANGUAGE 441
#define IDC_CHOOSE_FOLDER 442
#define IDC_SHOT_FOLDER 443
#define IDC_SAVE_SHOT 444
#define IDD_PAGE_CATALOG 450
#define IDC_CATALOG_INFO 451

// The stage's pop-up menu (its items are the buttons' commands) and the About box
#define IDR_STAGE_MENU 400
#define IDD_ABOUT 410
#define IDC_MAIL 411
