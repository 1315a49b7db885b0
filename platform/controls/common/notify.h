// What every common control shares: WM_NOTIFY codes and structures, custom draw, the
// owner-draw types of the common controls, and sending a notification to the parent.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/controls/dialog_codes.h"
#include "platform/windows/messages.h"

#define NM_OUTOFMEMORY (-1)
#define NM_CLICK (-2)
#define NM_DBLCLK (-3)
#define NM_RETURN (-4)
#define NM_RCLICK (-5)
#define NM_RDBLCLK (-6)
#define NM_SETFOCUS (-7)
#define NM_KILLFOCUS (-8)
#define NM_CUSTOMDRAW (-12)

// Item text and images the parent supplies on demand (display-info notifications).
#define LPSTR_TEXTCALLBACK ((LPSTR)(LONG_PTR)-1)
#define LPSTR_TEXTCALLBACKA LPSTR_TEXTCALLBACK
#define I_IMAGECALLBACK (-1)

#define ODT_HEADER 100
#define ODT_TAB 101
#define ODT_LISTVIEW 102

#define CDDS_PREPAINT 0x00000001
#define CDDS_POSTPAINT 0x00000002
#define CDDS_PREERASE 0x00000003
#define CDDS_POSTERASE 0x00000004
#define CDDS_ITEM 0x00010000
#define CDDS_ITEMPREPAINT (CDDS_ITEM | CDDS_PREPAINT)
#define CDDS_ITEMPOSTPAINT (CDDS_ITEM | CDDS_POSTPAINT)
#define CDDS_SUBITEM 0x00020000

#define CDRF_DODEFAULT 0x00000000
#define CDRF_NEWFONT 0x00000002
#define CDRF_SKIPDEFAULT 0x00000004
#define CDRF_NOTIFYPOSTPAINT 0x00000010
#define CDRF_NOTIFYITEMDRAW 0x00000020
#define CDRF_NOTIFYSUBITEMDRAW 0x00000020
#define CDRF_NOTIFYPOSTERASE 0x00000040

#define CDIS_SELECTED 0x0001
#define CDIS_GRAYED 0x0002
#define CDIS_DISABLED 0x0004
#define CDIS_CHECKED 0x0008
#define CDIS_FOCUS 0x0010
#define CDIS_DEFAULT 0x0020
#define CDIS_HOT 0x0040

typedef struct tagNMCUSTOMDRAWINFO {
  NMHDR hdr;
  DWORD dwDrawStage;
  HDC hdc;
  RECT rc;
  DWORD_PTR dwItemSpec;
  UINT uItemState;
  LPARAM lItemlParam;
} NMCUSTOMDRAW, *LPNMCUSTOMDRAW;

namespace px::controls {

// Fills pnm's header (hwndFrom, idFrom, code) and sends WM_NOTIFY to hwnd's parent; the
// answer is the parent's. No parent: 0.
LRESULT SendNotify(HWND hwnd, int code, NMHDR* pnm);
// A notification that carries nothing but its header.
LRESULT SendSimpleNotify(HWND hwnd, int code);

// Where a scroll-bar request (SB_LINEUP ... SB_BOTTOM) moves a position, with the given line
// and page steps; SB_THUMB* take the bar's tracking position. False for other codes.
bool ScrollRequestTarget(HWND hwnd, int nBar, int code, int pos, int line, int page, int* pTarget);

// True once the pointer has moved from ptPress past SM_CXDRAG / SM_CYDRAG: a drag begins.
bool PastDragThreshold(POINT ptPress, POINT pt);

// WM_DRAWITEM (ODA_DRAWENTIRE) to hwnd's parent for one item of an owner-drawn control.
void SendDrawItem(HWND hwnd, UINT ctlType, UINT itemID, UINT itemState, HDC hdc, const RECT& rcItem, ULONG_PTR itemData);

}  // namespace px::controls
