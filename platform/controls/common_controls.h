// The common controls: header ("SysHeader32"), list view ("SysListView32"), tree view
// ("SysTreeView32"), tab control ("SysTabControl32") and status bar ("msctls_statusbar32"),
// registered as window classes when this library is loaded, so that dialog templates naming them just work.
#pragma once

#include "platform/controls/common/notify.h"
#include "platform/controls/header/header_control.h"
#include "platform/controls/listview/list_view.h"
#include "platform/controls/statusbar/status_bar.h"
#include "platform/controls/tab/tab_control.h"
#include "platform/controls/treeview/tree_view.h"

typedef struct tagINITCOMMONCONTROLSEX {
  DWORD dwSize;
  DWORD dwICC;
} INITCOMMONCONTROLSEX, *LPINITCOMMONCONTROLSEX;

#define ICC_LISTVIEW_CLASSES 0x00000001
#define ICC_TREEVIEW_CLASSES 0x00000002
#define ICC_BAR_CLASSES 0x00000004
#define ICC_TAB_CLASSES 0x00000008
#define ICC_WIN95_CLASSES 0x000000FF
#define ICC_STANDARD_CLASSES 0x00004000

// Registers the classes not registered yet (loading the library already did).
void InitCommonControls();
// FALSE for a null structure or a wrong dwSize.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce);
