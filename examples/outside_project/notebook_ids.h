// Resource and command ids of the notebook program.
#pragma once

#define IDR_MAINFRAME 200
#define IDR_PAGE 201
#define IDD_OPTIONS 202
#define IDC_OWNER 203
#define IDC_PAGES 204
#define IDC_BOLD 205

#define ID_FILE_NEW_PAGE 0xE100  // the framework's ID_FILE_NEW
#define ID_OPTIONS 210
#define ID_VIEW_GRID 211
#define ID_VIEW_READONLY 212
#define ID_EDIT_STAMP 213
#define ID_EDIT_MARK 214
#define ID_WINDOW_TILE 0xE134  // the framework's ID_WINDOW_TILE_VERT
