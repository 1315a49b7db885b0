// The "SysHeader32" class.
//
// Mouse (state -> input -> effect):
//   idle      press on a divider     HDN_BEGINTRACK; a zero answer starts tracking (capture)
//   idle      press on an item       (HDS_BUTTONS) the item is drawn pushed, capture
//   idle      double click divider   HDN_DIVIDERDBLCLICK
//   tracking  move                   HDN_TRACK (nonzero stops); HDS_FULLDRAG: width changes now
//   tracking  release                HDN_ENDTRACK, then the width change
//   pushed    release on the item    HDN_ITEMCLICK; elsewhere nothing
//   any       capture lost           tracking or push ends without a change
// Width and other item changes go through HDN_ITEMCHANGING (nonzero refuses) and
// HDN_ITEMCHANGED. Every paint starts with NM_CUSTOMDRAW to the parent.
#include "platform/controls/header/header_control.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/controls/common/state_window_proc.h"
#include "platform/controls/common/text_support.h"

namespace px::controls {
namespace {

constexpr int kDividerGrip = 4;  // pixels each side of a divider that grab it
constexpr int kTextMargin = 6;

// Fields missing from an insert's mask keep these defaults. The text is a copy owned here; the
// bitmap is kept only as a handle, and nothing below frees it.
struct HeaderItem {
  std::string text;
  int cxy = 0;
  int fmt = HDF_LEFT | HDF_STRING;
  LPARAM lParam = 0;
  int iImage = 0;
  HBITMAP hbm = nullptr;
};

// Shared by painting, mouse handling and the item messages. iActive names an item only while mode
// is not kIdle, and bPushedInside counts only in kPushed. Item positions are not stored but summed
// from the widths, so a width change needs nothing more than a repaint.
struct HeaderState {
  std::vector<HeaderItem> items;
  HFONT hFont = nullptr;
  HIMAGELIST himl = nullptr;
  enum class Mode { kIdle, kTracking, kPushed } mode = Mode::kIdle;
  int iActive = -1;        // the item tracked or pushed
  int xTrackStart = 0;     // pointer x where tracking began
  int cxyTrackStart = 0;   // the item's width then
  bool bPushedInside = false;
};

int Count(const HeaderState& state) { return static_cast<int>(state.items.size()); }

// index must be valid, as it is not checked here. Widths of 50, 30 and 40 put item 2 at 80 to 120.
RECT ItemRect(HWND hwnd, const HeaderState& state, int index) {
  RECT rcClient;
  GetClientRect(hwnd, &rcClient);
  int x = 0;
  for (int i = 0; i < index; ++i) x += state.items[static_cast<size_t>(i)].cxy;
  return RECT{x, 0, x + state.items[static_cast<size_t>(index)].cxy, rcClient.bottom};
}

// Sets *piItem to the item hit, or -1. Outside the client area the flags can combine, such as
// HHT_ABOVE with HHT_TOLEFT, and the items are not looked at.
UINT HitTest(HWND hwnd, const HeaderState& state, POINT pt, int* piItem) {
  RECT rcClient;
  GetClientRect(hwnd, &rcClient);
  *piItem = -1;
  UINT flags = 0;
  if (pt.y < 0) flags |= HHT_ABOVE;
  if (pt.y >= rcClient.bottom) flags |= HHT_BELOW;
  if (pt.x < 0) flags |= HHT_TOLEFT;
  if (pt.x >= rcClient.right) flags |= HHT_TORIGHT;
  if (flags) return flags;
  // Dividers first, from the right, so that a run of zero-width items gives the last of
  // them (the one a drag can open again).
  int x = 0;
  std::vector<int> rights;
  // Right edges are running sums: widths 50, 0 and 30 give 50, 50 and 80. A press at x 48 is
  // within the grip of items 0 and 1, and the search from the right picks 1.
  for (const HeaderItem& item : state.items) rights.push_back(x += item.cxy);
  for (int i = Count(state) - 1; i >= 0; --i) {
    int right = rights[static_cast<size_t>(i)];
    if (pt.x >= right - kDividerGrip && pt.x < right + kDividerGrip) {
      *piItem = i;
      return HHT_ONDIVIDER;
    }
  }
  x = 0;
  for (int i = 0; i < Count(state); ++i) {
    int right = rights[static_cast<size_t>(i)];
    // A zero-width item has x equal to right and cannot match here, so it is reached only through
    // its divider.
    if (pt.x >= x && pt.x < right) {
      *piItem = i;
      return HHT_ONHEADER;
    }
    x = right;
  }
  return HHT_NOWHERE;
}

void FillItem(const HeaderItem& item, HDITEM* pItem) {
  if (pItem->mask & HDI_WIDTH) pItem->cxy = item.cxy;
  if (pItem->mask & HDI_FORMAT) pItem->fmt = item.fmt;
  if (pItem->mask & HDI_LPARAM) pItem->lParam = item.lParam;
  if (pItem->mask & HDI_IMAGE) pItem->iImage = item.iImage;
  if (pItem->mask & HDI_BITMAP) pItem->hbm = item.hbm;
  if ((pItem->mask & HDI_TEXT) && pItem->pszText && pItem->cchTextMax > 0) {
    // One byte is kept for the terminator: "Name" with a cchTextMax of 3 comes out as "Na".
    size_t n = std::min(item.text.size(), static_cast<size_t>(pItem->cchTextMax - 1));
    std::memcpy(pItem->pszText, item.text.data(), n);
    pItem->pszText[n] = '\0';
  }
}

// Serves inserts as well as changes. A negative width becomes 0, and a null pszText keeps the text
// the item had.
void ApplyItem(const HDITEM& change, HeaderItem* pItem) {
  if (change.mask & HDI_WIDTH) pItem->cxy = std::max(0, change.cxy);
  if (change.mask & HDI_FORMAT) pItem->fmt = change.fmt;
  if (change.mask & HDI_LPARAM) pItem->lParam = change.lParam;
  if (change.mask & HDI_IMAGE) pItem->iImage = change.iImage;
  if (change.mask & HDI_BITMAP) pItem->hbm = change.hbm;
  if ((change.mask & HDI_TEXT) && change.pszText) pItem->text = change.pszText;
}

// The parent gets the address of hdr, the first member of NMHEADER, and can so reach the other
// fields. pitem points to the caller's own HDITEM, so what the parent writes there is seen by the
// caller afterwards.
LRESULT SendHeaderNotify(HWND hwnd, int code, int index, int iButton, HDITEM* pItem) {
  NMHEADER nm = {};
  nm.iItem = index;
  nm.iButton = iButton;
  nm.pitem = pItem;
  return SendNotify(hwnd, code, &nm.hdr);
}

// An item change through the HDN_ITEMCHANGING veto; false when refused or the header died.
bool ChangeItem(HWND hwnd, HeaderState* pState, int index, HDITEM change) {
  // change is a local copy whose address the parent gets, so a width it adjusts during
  // HDN_ITEMCHANGING is the one applied below.
  if (SendHeaderNotify(hwnd, HDN_ITEMCHANGING, index, 0, &change)) return false;
  // The parent's code runs inside the notification and may destroy the header or delete items, so
  // both are checked before the item is touched.
  if (!StillAlive(hwnd, pState) || index >= Count(*pState)) return false;
  ApplyItem(change, &pState->items[static_cast<size_t>(index)]);
  InvalidateRect(hwnd, nullptr, TRUE);
  SendHeaderNotify(hwnd, HDN_ITEMCHANGED, index, 0, &change);
  return StillAlive(hwnd, pState);
}

int HeaderHeight(HWND hwnd, const HeaderState& state) {
  // The text is centred vertically, so the margin is split above and below it: a line of 16 pixels
  // gives a height of 22.
  return LineHeightOf(hwnd, state.hFont) + kTextMargin;
}

void DrawItemFace(HWND hwnd, const HeaderState& state, HDC hdc, int index, RECT rcItem, bool bPushed) {
  const HeaderItem& item = state.items[static_cast<size_t>(index)];
  // An owner-drawn item is left whole to the parent, its edge included.
  if (item.fmt & HDF_OWNERDRAW) {
    SendDrawItem(hwnd, ODT_HEADER, static_cast<UINT>(index), bPushed ? ODS_SELECTED : 0, hdc, rcItem,
                 static_cast<ULONG_PTR>(item.lParam));
    return;
  }
  RECT rcEdge = rcItem;
  if (bPushed) FrameRect(hdc, &rcEdge, GetSysColorBrush(COLOR_3DSHADOW));
  else DrawEdge(hdc, &rcEdge, EDGE_RAISED, BF_RECT);
  // An item from 0 to 80 has its content between 6 and 74; the pushed look moves it one pixel
  // right and down.
  RECT rcInside = {rcItem.left + kTextMargin, rcItem.top, rcItem.right - kTextMargin, rcItem.bottom};
  if (bPushed) OffsetRect(&rcInside, 1, 1);
  int cxImage = 0, cyImage = 0;
  // An image needs both the format flag and an image list. A 16-pixel icon in an unpushed item at
  // 0 moves the text's left edge from 6 to 25.
  if ((item.fmt & HDF_IMAGE) && state.himl && ImageList_GetIconSize(state.himl, &cxImage, &cyImage)) {
    ImageList_Draw(state.himl, item.iImage, hdc, rcInside.left, (rcInside.top + rcInside.bottom - cyImage) / 2,
                   ILD_TRANSPARENT);
    rcInside.left += cxImage + kTextMargin / 2;
  }
  if (rcInside.right <= rcInside.left) return;
  UINT justify = (item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT    ? DT_RIGHT
                 : (item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER
                                                              : DT_LEFT;
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
  DrawText(hdc, item.text.c_str(), -1, &rcInside, justify | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// The per-item form of NM_CUSTOMDRAW, sent before and after the face is drawn. The answer to the
// first decides whether the face is drawn here and whether the second is sent.
LRESULT SendItemCustomDraw(HWND hwnd, const HeaderState& state, HDC hdc, DWORD stage, int index, RECT rcItem,
                           bool bPushed) {
  NMCUSTOMDRAW cd = {};
  cd.dwDrawStage = stage;
  cd.hdc = hdc;
  cd.rc = rcItem;
  cd.dwItemSpec = static_cast<DWORD_PTR>(index);
  cd.uItemState = bPushed ? CDIS_SELECTED : 0;
  cd.lItemlParam = state.items[static_cast<size_t>(index)].lParam;
  return SendNotify(hwnd, NM_CUSTOMDRAW, &cd.hdr);
}

// The answer to CDDS_PREPAINT steers the rest: CDRF_SKIPDEFAULT leaves out the background and all
// items, CDRF_NOTIFYITEMDRAW adds a notification for each visible item, and CDRF_NOTIFYPOSTPAINT
// one at the end. pState is checked after each step that can run the parent's code, since it may
// be gone by then.
void Paint(HWND hwnd, HeaderState* pState, HDC hdc) {
  RECT rcClient;
  GetClientRect(hwnd, &rcClient);
  HGDIOBJ hOldFont = SelectObject(hdc, FontOrDefault(pState->hFont));
  NMCUSTOMDRAW cd = {};
  cd.dwDrawStage = CDDS_PREPAINT;
  cd.hdc = hdc;
  cd.rc = rcClient;
  LRESULT answer = SendNotify(hwnd, NM_CUSTOMDRAW, &cd.hdr);
  // The parent may have drawn over us, validated us, or destroyed us in that notification.
  if (!StillAlive(hwnd, pState)) return;
  if (!(answer & CDRF_SKIPDEFAULT)) {
    FillRect(hdc, &rcClient, GetSysColorBrush(COLOR_BTNFACE));
    int x = 0;
    for (int i = 0; i < Count(*pState); ++i) {
      RECT rcItem = {x, 0, x + pState->items[static_cast<size_t>(i)].cxy, rcClient.bottom};
      // x moves on before any notification, so a width the parent changes for this item does not
      // shift the next one within this paint.
      x = rcItem.right;
      if (rcItem.right <= rcItem.left) continue;
      bool bPushed = pState->mode == HeaderState::Mode::kPushed && pState->iActive == i && pState->bPushedInside;
      LRESULT itemAnswer = 0;
      if (answer & CDRF_NOTIFYITEMDRAW) {
        itemAnswer = SendItemCustomDraw(hwnd, *pState, hdc, CDDS_ITEMPREPAINT, i, rcItem, bPushed);
        if (!StillAlive(hwnd, pState)) return;
        if (i >= Count(*pState)) break;
      }
      if (!(itemAnswer & CDRF_SKIPDEFAULT)) DrawItemFace(hwnd, *pState, hdc, i, rcItem, bPushed);
      // Owner drawing also runs the parent's code, so the header and the index are checked once
      // more.
      if (!StillAlive(hwnd, pState) || i >= Count(*pState)) return;
      if (itemAnswer & CDRF_NOTIFYPOSTPAINT) {
        SendItemCustomDraw(hwnd, *pState, hdc, CDDS_ITEMPOSTPAINT, i, rcItem, bPushed);
        if (!StillAlive(hwnd, pState)) return;
      }
    }
    // The empty part right of the last item looks like one more raised item.
    if (x < rcClient.right) {
      RECT rcRest = {x, 0, rcClient.right, rcClient.bottom};
      DrawEdge(hdc, &rcRest, EDGE_RAISED, BF_RECT);
    }
  }
  if (answer & CDRF_NOTIFYPOSTPAINT) {
    cd.dwDrawStage = CDDS_POSTPAINT;
    SendNotify(hwnd, NM_CUSTOMDRAW, &cd.hdr);
    if (!StillAlive(hwnd, pState)) return;
  }
  SelectObject(hdc, hOldFont);
}

void EndMode(HWND hwnd, HeaderState* pState) {
  // The mode goes idle before ReleaseCapture, because that call sends WM_CAPTURECHANGED to this
  // window at once and its handler must find nothing left to end.
  pState->mode = HeaderState::Mode::kIdle;
  pState->iActive = -1;
  if (GetCapture() == hwnd) ReleaseCapture();
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Keeps the distance between pointer and divider from the moment of the press. A 100-pixel item
// grabbed at x 98 is 122 wide with the pointer at 120; at -10 the sum is -8 and the width 0.
int TrackedWidth(const HeaderState& state, int x) {
  return std::max(0, state.cxyTrackStart + x - state.xTrackStart);
}

void OnButtonDown(HWND hwnd, HeaderState* pState, POINT pt) {
  int index;
  UINT flags = HitTest(hwnd, *pState, pt, &index);
  if (flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) {
    HDITEM item = {};
    item.mask = HDI_WIDTH;
    item.cxy = pState->items[static_cast<size_t>(index)].cxy;
    if (SendHeaderNotify(hwnd, HDN_BEGINTRACK, index, 0, &item) || !StillAlive(hwnd, pState)) return;
    if (index >= Count(*pState)) return;
    pState->mode = HeaderState::Mode::kTracking;
    pState->iActive = index;
    pState->xTrackStart = pt.x;
    // Read after the notification, so a width the parent set meanwhile is the one the drag starts
    // from.
    pState->cxyTrackStart = pState->items[static_cast<size_t>(index)].cxy;
    SetCapture(hwnd);
  } else if ((flags & HHT_ONHEADER) && (StyleOf(hwnd) & HDS_BUTTONS)) {
    pState->mode = HeaderState::Mode::kPushed;
    pState->iActive = index;
    pState->bPushedInside = true;
    SetCapture(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
  }
}

void OnMouseMove(HWND hwnd, HeaderState* pState, POINT pt) {
  if (pState->mode == HeaderState::Mode::kTracking) {
    int index = pState->iActive;
    HDITEM item = {};
    item.mask = HDI_WIDTH;
    // Worked out from where the drag began, not from the last move, so live changes under
    // HDS_FULLDRAG do not add up.
    item.cxy = TrackedWidth(*pState, pt.x);
    if (SendHeaderNotify(hwnd, HDN_TRACK, index, 0, &item)) {
      if (StillAlive(hwnd, pState)) EndMode(hwnd, pState);
      return;
    }
    if (!StillAlive(hwnd, pState) || index >= Count(*pState)) return;
    // item has been through HDN_TRACK, so a limit the parent wrote into its width carries over.
    if (StyleOf(hwnd) & HDS_FULLDRAG) ChangeItem(hwnd, pState, index, item);
  } else if (pState->mode == HeaderState::Mode::kPushed) {
    RECT rcItem = ItemRect(hwnd, *pState, pState->iActive);
    bool bInside = PtInRect(&rcItem, pt) != FALSE;
    if (bInside != pState->bPushedInside) {
      pState->bPushedInside = bInside;
      InvalidateRect(hwnd, &rcItem, TRUE);
    }
  }
}

void OnButtonUp(HWND hwnd, HeaderState* pState, POINT pt) {
  // Taken before EndMode resets iActive to -1.
  int index = pState->iActive;
  if (pState->mode == HeaderState::Mode::kTracking) {
    HDITEM item = {};
    item.mask = HDI_WIDTH;
    item.cxy = TrackedWidth(*pState, pt.x);
    // The drag ends before the parent hears of it, so code run by the notification finds the
    // header idle.
    EndMode(hwnd, pState);
    SendHeaderNotify(hwnd, HDN_ENDTRACK, index, 0, &item);
    if (!StillAlive(hwnd, pState) || index >= Count(*pState)) return;
    // Under HDS_FULLDRAG the last move may have set this width already; then no second change is
    // announced.
    if (pState->items[static_cast<size_t>(index)].cxy != item.cxy) ChangeItem(hwnd, pState, index, item);
  } else if (pState->mode == HeaderState::Mode::kPushed) {
    bool bClick = pState->bPushedInside;
    EndMode(hwnd, pState);
    if (bClick) SendHeaderNotify(hwnd, HDN_ITEMCLICK, index, 0, nullptr);
  }
}

LRESULT OnMessage(HWND hwnd, HeaderState* pState, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case HDM_GETITEMCOUNT:
      return Count(*pState);
    case HDM_INSERTITEM: {
      const HDITEM* pItem = reinterpret_cast<const HDITEM*>(lParam);
      if (!pItem) return -1;
      HeaderItem item;
      ApplyItem(*pItem, &item);
      // With 3 items, an index of 10 becomes 3 and appends; a negative one inserts at the front.
      int index = std::clamp(static_cast<int>(wParam), 0, Count(*pState));
      pState->items.insert(pState->items.begin() + index, std::move(item));
      InvalidateRect(hwnd, nullptr, TRUE);
      return index;
    }
    case HDM_DELETEITEM: {
      int index = static_cast<int>(wParam);
      if (index < 0 || index >= Count(*pState)) return FALSE;
      // A drag or push is dropped first, as erasing an item shifts the indices iActive refers to.
      if (pState->mode != HeaderState::Mode::kIdle) EndMode(hwnd, pState);
      pState->items.erase(pState->items.begin() + index);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case HDM_GETITEM: {
      int index = static_cast<int>(wParam);
      HDITEM* pItem = reinterpret_cast<HDITEM*>(lParam);
      if (!pItem || index < 0 || index >= Count(*pState)) return FALSE;
      FillItem(pState->items[static_cast<size_t>(index)], pItem);
      return TRUE;
    }
    case HDM_SETITEM: {
      int index = static_cast<int>(wParam);
      const HDITEM* pItem = reinterpret_cast<const HDITEM*>(lParam);
      if (!pItem || index < 0 || index >= Count(*pState)) return FALSE;
      return ChangeItem(hwnd, pState, index, *pItem) ? TRUE : FALSE;
    }
    case HDM_LAYOUT: {
      HDLAYOUT* pLayout = reinterpret_cast<HDLAYOUT*>(lParam);
      if (!pLayout || !pLayout->prc || !pLayout->pwpos) return FALSE;
      int cy = (StyleOf(hwnd) & HDS_HIDDEN) ? 0 : HeaderHeight(hwnd, *pState);
      RECT& rc = *pLayout->prc;
      cy = std::min(cy, std::max(0, static_cast<int>(rc.bottom - rc.top)));
      *pLayout->pwpos = WINDOWPOS{hwnd, nullptr, rc.left, rc.top, rc.right - rc.left, cy, SWP_NOZORDER};
      // The header's strip is taken off the caller's rectangle: from 0 to 200 with a height of 22,
      // the header goes to y 0 and rc.top becomes 22. The WINDOWPOS above needs the old top, so it
      // is filled first; moving the window is left to the caller.
      rc.top += cy;
      return TRUE;
    }
    case HDM_HITTEST: {
      HDHITTESTINFO* pInfo = reinterpret_cast<HDHITTESTINFO*>(lParam);
      if (!pInfo) return -1;
      pInfo->flags = HitTest(hwnd, *pState, pInfo->pt, &pInfo->iItem);
      return pInfo->iItem;
    }
    case HDM_GETITEMRECT: {
      int index = static_cast<int>(wParam);
      RECT* prc = reinterpret_cast<RECT*>(lParam);
      if (!prc || index < 0 || index >= Count(*pState)) return FALSE;
      *prc = ItemRect(hwnd, *pState, index);
      return TRUE;
    }
    case HDM_SETIMAGELIST: {
      // The previous list goes back to the caller; nothing here destroys it.
      HIMAGELIST himlOld = pState->himl;
      pState->himl = reinterpret_cast<HIMAGELIST>(lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(himlOld);
    }
    case HDM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(pState->himl);
    case WM_SETFONT:
      pState->hFont = reinterpret_cast<HFONT>(wParam);
      // The low word of lParam is the redraw flag. A new font also changes the height HDM_LAYOUT
      // reports, but the header does not resize itself.
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(pState->hFont);
    case WM_ERASEBKGND:
      return 1;  // painting fills everything
    // WM_PRINTCLIENT brings a DC in wParam; apart from that, both messages share one painting
    // path.
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      PaintDC dc(hwnd, message, wParam);
      Paint(hwnd, pState, dc.hdc());
      return 0;
    }
    case WM_LBUTTONDOWN:
      OnButtonDown(hwnd, pState, PointOf(lParam));
      return 0;
    // Windows sends this in place of the second WM_LBUTTONDOWN, so off a divider it is handled as
    // a press; otherwise the second of two quick clicks would be lost.
    case WM_LBUTTONDBLCLK: {
      int index;
      if (HitTest(hwnd, *pState, PointOf(lParam), &index) & (HHT_ONDIVIDER | HHT_ONDIVOPEN))
        SendHeaderNotify(hwnd, HDN_DIVIDERDBLCLICK, index, 0, nullptr);
      else
        OnButtonDown(hwnd, pState, PointOf(lParam));
      return 0;
    }
    case WM_MOUSEMOVE:
      OnMouseMove(hwnd, pState, PointOf(lParam));
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp(hwnd, pState, PointOf(lParam));
      return 0;
    case WM_CAPTURECHANGED:
      // lParam is the window gaining the capture. After EndMode the mode is already idle and
      // nothing happens here; the branch acts when another window takes the capture in mid-drag or
      // mid-push.
      if (pState->mode != HeaderState::Mode::kIdle && reinterpret_cast<HWND>(lParam) != hwnd) {
        pState->mode = HeaderState::Mode::kIdle;
        pState->iActive = -1;
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case WM_SETCURSOR: {
      POINT pt;
      // The message carries no client position, so the pointer is read in screen coordinates and
      // converted for HitTest.
      GetCursorPos(&pt);
      ScreenToClient(hwnd, &pt);
      int index;
      if (pState->mode == HeaderState::Mode::kTracking ||
          (HitTest(hwnd, *pState, pt, &index) & (HHT_ONDIVIDER | HHT_ONDIVOPEN))) {
        SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
        return TRUE;
      }
      break;
    }
    default:
      break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace
}  // namespace px::controls

// Ties HeaderState and OnMessage to the procedure signature Windows calls. It stands outside the
// unnamed namespace so that other code can name it.
LRESULT CALLBACK PxHeaderWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return px::controls::DispatchWithState<px::controls::HeaderState>(hwnd, message, wParam, lParam, px::controls::OnMessage);
}
