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
#define IDD_ABOUT 6013
#define IDC_ABOUT_ICON 6014

#define IDR_NOTES 0x7101  // a menu, no string: default titles
#define ID_NOTES_CLEAR 0x7102

#define IDR_MAIN 0x7200
#define ID_SAVE 0x7201
#define ID_PRINT 0x7202
#define ID_ORPHAN 0x7203
#define ID_PLAIN 0x7204
#define ID_RECENT_ONE 0x7205
#define ID_GRID 0x7206
#define ID_SMALL 0x7207
#define ID_ZOOM 0x7208

// Commands of the framework, spelled out for the resource compiler.
#define IDM_FILE_NEW 0xE100
#define IDM_WINDOW_CASCADE 0xE132
#define IDM_WINDOW_TILE_HORZ 0xE133
#define IDM_WINDOW_TILE_VERT 0xE134

#define IDR_MDIMAIN 0x7300
#define IDR_SHEET 0x7301
#define ID_SHEET_STAMP 0x7302
