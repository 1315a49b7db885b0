// The "SysTabControl32" class.
//
// Layout (client coordinates): tab rows start 2 pixels below the top (room for the selected
// tab, which stands 2 pixels higher and wider); each row is one tab height (text or image
// height plus padding); the display area's raised frame starts under the last row; the
// display area is the frame's inside less a 2-pixel margin. TCM_ADJUSTRECT uses the same
// numbers both ways.
//
// Selection (mouse press on another tab, Left / Right, Ctrl+Tab, Ctrl+PgUp / PgDn):
//   TCN_SELCHANGING first, with the pointer still where it went down; nonzero refuses and
//   nothing changes; then the selection changes, both tabs repaint, TCN_SELCHANGE.
//   TCM_SETCURSEL changes it without notifications.
// Owner-drawn tabs: the control draws each tab's frame, then WM_DRAWITEM (ODT_TAB) gives the
// owner the inside, with the DC clipped to rcItem so that drawing one pixel past it cannot
// touch the frame.
#include "platform/controls/tab/tab_control.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/controls/common/state_window_proc.h"
#include "platform/controls/common/text_support.h"

namespace px::controls {
namespace {

constexpr int kTop = 2;          // above the first row
constexpr int kLift = 2;         // the selected tab's extra size on top, left and right
constexpr int kFrame = 2;        // display frame edge
constexpr int kMargin = 2;       // inside the frame
constexpr int kLeft = 2;         // before the first tab

struct TabItem {
  std::string text;
  int iImage = -1;
  LPARAM lParam = 0;
  DWORD dwState = 0;
};

// Everything one tab control remembers. iSel is -1 or a valid index, and iFocus is changed along
// with it to the same value. The font and image list belong to the caller.
struct TabState {
  std::vector<TabItem> items;
  // One rectangle per item, but valid only while bLayoutDirty is false; call Layout before reading
  // it.
  std::vector<RECT> rcTabs;  // laid out, unselected size
  int nRows = 1;
  int iSel = -1;
  int iFocus = -1;
  HFONT hFont = nullptr;
  HIMAGELIST himl = nullptr;
  // A width or height of 0 or less means that dimension is not fixed.
  SIZE sizeFixed = {0, 0};
  SIZE padding = {6, 3};
  bool bFocus = false;
  bool bLayoutDirty = true;
};

int Count(const TabState& state) { return static_cast<int>(state.items.size()); }

SIZE ImageSize(const TabState& state) {
  int cx = 0, cy = 0;
  if (state.himl) ImageList_GetIconSize(state.himl, &cx, &cy);
  return SIZE{cx, cy};
}

// A 13-pixel text line with the default padding gives 13 + 2 * 3 + 1 = 20; a 16-pixel image raises
// that to 23. All rows share this height, and a fixed height overrides it.
int TabHeight(HWND hwnd, const TabState& state) {
  if (state.sizeFixed.cy > 0) return state.sizeFixed.cy;
  int cy = LineHeightOf(hwnd, state.hFont);
  return std::max(cy, static_cast<int>(ImageSize(state).cy)) + 2 * state.padding.cy + 1;
}

// Text 40 pixels wide with the default padding of 6 needs 40 + 12 = 52; a 16-pixel image adds 16 +
// 3, making 71.
int TabWidth(HWND hwnd, const TabState& state, const TabItem& item) {
  if ((StyleOf(hwnd) & (TCS_FIXEDWIDTH | TCS_OWNERDRAWFIXED)) && state.sizeFixed.cx > 0) return state.sizeFixed.cx;
  int cx = TextWidthOf(hwnd, state.hFont, item.text) + 2 * state.padding.cx;
  if (state.himl && item.iImage >= 0) cx += ImageSize(state).cx + state.padding.cx / 2;
  return cx;
}

// Lays the tabs out for a client width; returns the number of rows.
int LayoutFor(HWND hwnd, TabState* pState, int cxClient, std::vector<RECT>* pRects) {
  // Works on the caller's vector and leaves the cached layout alone, so AdjustRect can try out
  // widths the control does not have.
  int cyTab = TabHeight(hwnd, *pState);
  bool bMulti = (StyleOf(hwnd) & TCS_MULTILINE) != 0;
  bool bFixed = (StyleOf(hwnd) & TCS_FIXEDWIDTH) != 0;
  // With TCS_FIXEDWIDTH every tab takes the width of the widest one.
  int widest = 0;
  if (bFixed)
    for (const TabItem& item : pState->items) widest = std::max(widest, TabWidth(hwnd, *pState, item));
  pRects->clear();
  int x = kLeft, row = 0;
  for (const TabItem& item : pState->items) {
    int cx = bFixed ? widest : TabWidth(hwnd, *pState, item);
    // With a 200-pixel client and 80-pixel tabs, the first two end at 82 and 162; the third would
    // end at 242, past 198, and starts a new row. The x > kLeft test lets a tab wider than the
    // client stay on its row instead of leaving an empty row before it.
    if (bMulti && x > kLeft && x + cx > cxClient - kLeft) {
      ++row;
      x = kLeft;
    }
    int top = kTop + row * cyTab;
    pRects->push_back(RECT{x, top, x + cx, top + cyTab});
    x += cx;
  }
  // A control with no tabs still counts as one row, so the frame keeps its place when the first
  // tab arrives.
  return row + 1;
}

// Recomputes the rectangles only when something has changed. Several insertions in a row therefore
// cost one layout, done when a rectangle or the row count is next needed.
void Layout(HWND hwnd, TabState* pState) {
  if (!pState->bLayoutDirty) return;
  RECT rcClient;
  GetClientRect(hwnd, &rcClient);
  pState->nRows = LayoutFor(hwnd, pState, rcClient.right, &pState->rcTabs);
  pState->bLayoutDirty = false;
}

void Relayout(HWND hwnd, TabState* pState) {
  pState->bLayoutDirty = true;
  InvalidateRect(hwnd, nullptr, TRUE);
}

int FrameTop(HWND hwnd, const TabState& state, int nRows) { return kTop + nRows * TabHeight(hwnd, state); }

// Converts between the window rectangle and the display area. With one row of 20-pixel tabs, the
// window (0, 0, 200, 100) becomes (4, 26, 196, 96), since 26 is 2 + 20 for the tab row plus the
// inset of 4; bLarger turns that back.
void AdjustRect(HWND hwnd, TabState* pState, bool bLarger, RECT* prc) {
  int inset = kFrame + kMargin;
  if (bLarger) {
    // Only the width matters here. The rows must be counted for the full window width, not the
    // narrower display width, or a multiline control could come out with a different number of
    // rows in each direction.
    RECT rcWindow = {prc->left - inset, 0, prc->right + inset, 0};
    std::vector<RECT> rects;
    int nRows = LayoutFor(hwnd, pState, rcWindow.right - rcWindow.left, &rects);
    prc->left -= inset;
    prc->right += inset;
    prc->bottom += inset;
    prc->top -= FrameTop(hwnd, *pState, nRows) + inset;
  } else {
    std::vector<RECT> rects;
    int nRows = LayoutFor(hwnd, pState, prc->right - prc->left, &rects);
    prc->left += inset;
    prc->right -= inset;
    prc->bottom -= inset;
    prc->top += FrameTop(hwnd, *pState, nRows) + inset;
  }
}

// The rectangle a tab is drawn in. A tab laid out at (2, 2, 82, 22) is drawn at (0, 0, 84, 23)
// when selected. The layout must be up to date, because rcTabs is read directly.
RECT ShownRect(const TabState& state, int index) {
  RECT rc = state.rcTabs[static_cast<size_t>(index)];
  if (index == state.iSel) {
    InflateRect(&rc, kLift, 0);
    rc.top -= kLift;
    rc.bottom += 1;  // over the frame's top edge
  }
  return rc;
}

int HitTest(HWND hwnd, TabState* pState, POINT pt, UINT* pFlags) {
  Layout(hwnd, pState);
  *pFlags = TCHT_NOWHERE;
  for (int i = 0; i < Count(*pState); ++i) {
    // Uses the unselected size, so the extra pixels around the selected tab do not count as part
    // of it. PtInRect leaves out the right and bottom edges, which gives a point between two
    // neighbours to just one of them.
    RECT rc = pState->rcTabs[static_cast<size_t>(i)];
    if (!PtInRect(&rc, pt)) continue;
    int xImageEnd = rc.left + pState->padding.cx + (pState->himl && pState->items[static_cast<size_t>(i)].iImage >= 0
                                                        ? ImageSize(*pState).cx
                                                        : 0);
    *pFlags = pt.x < xImageEnd && pState->himl ? TCHT_ONITEMICON : TCHT_ONITEMLABEL;
    return i;
  }
  return -1;
}

void InvalidateTab(HWND hwnd, TabState* pState, int index) {
  // A selection of -1 is ignored, so callers may pass iSel without checking it.
  if (index < 0 || index >= Count(*pState)) return;
  Layout(hwnd, pState);
  RECT rc = pState->rcTabs[static_cast<size_t>(index)];
  // Grows the area to the tab's selected size, plus the piece of frame edge below it, so both
  // looks are covered whether the tab gains or loses the selection.
  InflateRect(&rc, kLift, kLift);
  rc.bottom += kFrame;
  InvalidateRect(hwnd, &rc, TRUE);
}

// A user's choice of another tab; false when refused or the control went away.
bool ChooseTab(HWND hwnd, TabState* pState, int index) {
  if (index < 0 || index >= Count(*pState) || index == pState->iSel) return false;
  if (SendSimpleNotify(hwnd, TCN_SELCHANGING)) return false;
  // The parent may have destroyed the control or removed tabs while handling TCN_SELCHANGING, so
  // both are checked again before the index is used.
  if (!StillAlive(hwnd, pState) || index >= Count(*pState)) return false;
  InvalidateTab(hwnd, pState, pState->iSel);
  pState->iSel = pState->iFocus = index;
  InvalidateTab(hwnd, pState, index);
  SendSimpleNotify(hwnd, TCN_SELCHANGE);
  // The TCN_SELCHANGE handler may destroy the control too; callers must not use pState after
  // false.
  return StillAlive(hwnd, pState);
}

void DrawTab(HWND hwnd, TabState* pState, HDC hdc, int index) {
  const TabItem& item = pState->items[static_cast<size_t>(index)];
  bool bSelected = index == pState->iSel;
  RECT rc = ShownRect(*pState, index);
  // Face, then the classic edges: light left and top, dark right; the bottom stays open.
  RECT rcFace = rc;
  FillRect(hdc, &rcFace, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(hdc, &rc, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
  // Inside the left, top and right edges. The selected tab gives up the one extra row that covers
  // the frame.
  RECT rcInside = {rc.left + kFrame, rc.top + kFrame, rc.right - kFrame, rc.bottom - (bSelected ? 1 : 0)};
  if (StyleOf(hwnd) & TCS_OWNERDRAWFIXED) {
    // Saving the DC undoes the clip and whatever the owner selects or sets, so the next tab starts
    // from the same font and colors.
    int nSaved = SaveDC(hdc);
    IntersectClipRect(hdc, rcInside.left, rcInside.top, rcInside.right, rcInside.bottom);
    SendDrawItem(hwnd, ODT_TAB, static_cast<UINT>(index), bSelected ? ODS_SELECTED : 0, hdc, rcInside,
                 static_cast<ULONG_PTR>(item.lParam));
    RestoreDC(hdc, nSaved);
    return;
  }
  RECT rcContent = rcInside;
  SIZE sizeImage = ImageSize(*pState);
  // For a natural width this is the text and image without padding. Text of 40 in a 52-pixel tab
  // leaves (48 - 40) / 2 = 4 after the 2-pixel edge, so it starts 6 from the laid-out left.
  // Selected, the inside is 52 wide and starts 2 further left, and the text again lands at 6: it
  // does not shift sideways when the tab is chosen.
  int cxContent = TabWidth(hwnd, *pState, item) - 2 * pState->padding.cx;
  int x = rcContent.left + std::max(0, static_cast<int>(rcContent.right - rcContent.left) - cxContent) / 2;
  if (pState->himl && item.iImage >= 0) {
    ImageList_Draw(pState->himl, item.iImage, hdc, x, (rcContent.top + rcContent.bottom - sizeImage.cy) / 2,
                   ILD_TRANSPARENT);
    x += sizeImage.cx + pState->padding.cx / 2;
  }
  RECT rcText = {x, rcContent.top, rcContent.right, rcContent.bottom};
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
  DrawText(hdc, item.text.c_str(), -1, &rcText, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  // Only the selected tab shows the focus rectangle, and only while the control has the keyboard.
  if (bSelected && pState->bFocus) {
    RECT rcFocus = rcInside;
    InflateRect(&rcFocus, -1, -1);
    DrawFocusRect(hdc, &rcFocus);
  }
}

void Paint(HWND hwnd, TabState* pState, HDC hdc) {
  // Must come first: the frame's position needs nRows and the tabs need rcTabs.
  Layout(hwnd, pState);
  HGDIOBJ hOldFont = SelectObject(hdc, FontOrDefault(pState->hFont));
  RECT rcClient;
  GetClientRect(hwnd, &rcClient);
  FillRect(hdc, &rcClient, GetSysColorBrush(COLOR_BTNFACE));
  RECT rcFrame = {0, FrameTop(hwnd, *pState, pState->nRows), rcClient.right, rcClient.bottom};
  DrawEdge(hdc, &rcFrame, EDGE_RAISED, BF_RECT);
  for (int i = 0; i < Count(*pState); ++i)
    if (i != pState->iSel) DrawTab(hwnd, pState, hdc, i);
  // The selected tab last: it overlaps its neighbours and the frame's top edge.
  if (pState->iSel >= 0 && pState->iSel < Count(*pState)) DrawTab(hwnd, pState, hdc, pState->iSel);
  if (StillAlive(hwnd, pState)) SelectObject(hdc, hOldFont);
}

// Writes only the fields the caller's mask asks for. Text is cut to fit and always terminated:
// with cchTextMax 5, "Settings" comes back as "Sett".
void FillItem(const TabItem& item, TCITEM* pItem) {
  if ((pItem->mask & TCIF_TEXT) && pItem->pszText && pItem->cchTextMax > 0) {
    size_t n = std::min(item.text.size(), static_cast<size_t>(pItem->cchTextMax - 1));
    std::memcpy(pItem->pszText, item.text.data(), n);
    pItem->pszText[n] = '\0';
  }
  if (pItem->mask & TCIF_IMAGE) pItem->iImage = item.iImage;
  if (pItem->mask & TCIF_PARAM) pItem->lParam = item.lParam;
  if (pItem->mask & TCIF_STATE) pItem->dwState = item.dwState & pItem->dwStateMask;
}

// Changes only the fields named in the mask, for both new and existing tabs. A null text pointer
// leaves the text as it was.
void ApplyItem(const TCITEM& change, TabItem* pItem) {
  if ((change.mask & TCIF_TEXT) && change.pszText) pItem->text = change.pszText;
  if (change.mask & TCIF_IMAGE) pItem->iImage = change.iImage;
  if (change.mask & TCIF_PARAM) pItem->lParam = change.lParam;
  // Only bits in dwStateMask change: state 0101 with mask 0011 and new bits 0010 becomes 0110.
  if (change.mask & TCIF_STATE) pItem->dwState = (pItem->dwState & ~change.dwStateMask) | (change.dwState & change.dwStateMask);
}

// The parent hears of every key first; the selection moves afterwards, through ChooseTab, so it
// can still be refused.
void OnKeyDown(HWND hwnd, TabState* pState, WPARAM vk, LPARAM lParam) {
  NMTCKEYDOWN nm = {};
  nm.wVKey = static_cast<WORD>(vk);
  nm.flags = static_cast<UINT>(HIWORD(lParam));
  SendNotify(hwnd, TCN_KEYDOWN, &nm.hdr);
  // The TCN_KEYDOWN handler may have destroyed the control or emptied it; with no tabs, the
  // remainder below would divide by zero.
  if (!StillAlive(hwnd, pState) || Count(*pState) == 0) return;
  int n = Count(*pState);
  // With nothing selected, movement counts from tab 0, so Right goes to tab 1.
  int iSel = std::max(0, pState->iSel);
  bool bCtrl = KeyDown(VK_CONTROL);
  if (vk == VK_LEFT || vk == VK_RIGHT) {
    int target = iSel + (vk == VK_LEFT ? -1 : 1);
    // The arrows stop at the first and last tab; the Ctrl keys below wrap around.
    if (target >= 0 && target < n) ChooseTab(hwnd, pState, target);
  } else if (bCtrl && (vk == VK_TAB || vk == VK_PRIOR || vk == VK_NEXT)) {
    bool bBack = vk == VK_PRIOR || (vk == VK_TAB && KeyDown(VK_SHIFT));
    // Going back adds n - 1 instead of subtracting 1, which keeps the sum from being negative:
    // from tab 0 of 4, (0 + 3) % 4 = 3. With a single tab the target is the current one, and
    // ChooseTab does nothing.
    ChooseTab(hwnd, pState, (iSel + (bBack ? n - 1 : 1)) % n);
  }
}

LRESULT OnMessage(HWND hwnd, TabState* pState, UINT message, WPARAM wParam, LPARAM lParam) {
  int index = static_cast<int>(wParam);
  switch (message) {
    case TCM_GETITEMCOUNT: return Count(*pState);
    case TCM_INSERTITEM: {
      const TCITEM* pItem = reinterpret_cast<const TCITEM*>(lParam);
      if (!pItem || index < 0) return -1;
      // An index past the end appends the tab.
      index = std::min(index, Count(*pState));
      TabItem item;
      ApplyItem(*pItem, &item);
      pState->items.insert(pState->items.begin() + index, std::move(item));
      // Inserting while nothing is selected selects tab 0. Otherwise the same tab stays selected:
      // with tab 2 selected, an insertion at 1 moves iSel to 3.
      if (pState->iSel < 0) pState->iSel = pState->iFocus = 0;
      else if (index <= pState->iSel) pState->iFocus = ++pState->iSel;
      Relayout(hwnd, pState);
      return index;
    }
    case TCM_DELETEITEM:
      if (index < 0 || index >= Count(*pState)) return FALSE;
      pState->items.erase(pState->items.begin() + index);
      // Deleting the selected tab leaves no selection, and no notification is sent. Deleting one
      // before it moves the index down, so 3 becomes 2.
      if (index == pState->iSel) pState->iSel = -1;
      else if (index < pState->iSel) --pState->iSel;
      pState->iFocus = pState->iSel;
      Relayout(hwnd, pState);
      return TRUE;
    case TCM_DELETEALLITEMS:
      pState->items.clear();
      pState->iSel = pState->iFocus = -1;
      Relayout(hwnd, pState);
      return TRUE;
    case TCM_GETITEM: {
      TCITEM* pItem = reinterpret_cast<TCITEM*>(lParam);
      if (!pItem || index < 0 || index >= Count(*pState)) return FALSE;
      FillItem(pState->items[static_cast<size_t>(index)], pItem);
      return TRUE;
    }
    case TCM_SETITEM: {
      const TCITEM* pItem = reinterpret_cast<const TCITEM*>(lParam);
      if (!pItem || index < 0 || index >= Count(*pState)) return FALSE;
      ApplyItem(*pItem, &pState->items[static_cast<size_t>(index)]);
      Relayout(hwnd, pState);
      return TRUE;
    }
    case TCM_GETITEMRECT: {
      RECT* prc = reinterpret_cast<RECT*>(lParam);
      if (!prc || index < 0 || index >= Count(*pState)) return FALSE;
      Layout(hwnd, pState);
      *prc = pState->rcTabs[static_cast<size_t>(index)];
      return TRUE;
    }
    case TCM_GETCURSEL: return pState->iSel;
    case TCM_SETCURSEL: {
      // A bad index keeps the current selection. The result -1 can also mean that nothing was
      // selected before.
      if (index < 0 || index >= Count(*pState)) return -1;
      int iOld = pState->iSel;
      InvalidateTab(hwnd, pState, iOld);
      pState->iSel = pState->iFocus = index;
      InvalidateTab(hwnd, pState, index);
      return iOld;
    }
    case TCM_GETCURFOCUS: return pState->iFocus;
    case TCM_SETCURFOCUS:
      // Goes through ChooseTab, so unlike TCM_SETCURSEL it sends both notifications and can be
      // refused.
      if (index >= 0 && index < Count(*pState)) ChooseTab(hwnd, pState, index);
      return 0;
    case TCM_HITTEST: {
      TCHITTESTINFO* pInfo = reinterpret_cast<TCHITTESTINFO*>(lParam);
      if (!pInfo) return -1;
      return HitTest(hwnd, pState, pInfo->pt, &pInfo->flags);
    }
    case TCM_ADJUSTRECT: {
      RECT* prc = reinterpret_cast<RECT*>(lParam);
      if (!prc) return 0;
      AdjustRect(hwnd, pState, wParam != 0, prc);
      return 0;
    }
    case TCM_SETITEMSIZE: {
      LRESULT old = MAKELONG(pState->sizeFixed.cx, pState->sizeFixed.cy);
      // The casts to SHORT keep the sign, so a negative size stays negative and counts as not
      // fixed.
      pState->sizeFixed = SIZE{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
      Relayout(hwnd, pState);
      return old;
    }
    case TCM_SETPADDING:
      pState->padding = SIZE{std::max<SHORT>(0, static_cast<SHORT>(LOWORD(lParam))), std::max<SHORT>(0, static_cast<SHORT>(HIWORD(lParam)))};
      Relayout(hwnd, pState);
      return 0;
    case TCM_GETROWCOUNT:
      // nRows may be out of date after a change, so the layout is brought up to date first.
      Layout(hwnd, pState);
      return pState->nRows;
    case TCM_GETIMAGELIST: return reinterpret_cast<LRESULT>(pState->himl);
    case TCM_SETIMAGELIST: {
      HIMAGELIST himlOld = pState->himl;
      pState->himl = reinterpret_cast<HIMAGELIST>(lParam);
      Relayout(hwnd, pState);
      // The old list goes back to the caller, who remains responsible for it.
      return reinterpret_cast<LRESULT>(himlOld);
    }
    case WM_SETFONT:
      pState->hFont = reinterpret_cast<HFONT>(wParam);
      // Marks the layout directly instead of calling Relayout, so that the sender's redraw flag
      // decides about repainting.
      pState->bLayoutDirty = true;
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(pState->hFont);
    case WM_SIZE:
      Relayout(hwnd, pState);
      return 0;
    case WM_STYLECHANGED:
      // Styles such as TCS_MULTILINE change the widths and rows, so the old rectangles no longer
      // hold.
      Relayout(hwnd, pState);
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      PaintDC dc(hwnd, message, wParam);
      Paint(hwnd, pState, dc.hdc());
      return 0;
    }
    case WM_LBUTTONDOWN:
    // With CS_DBLCLKS, a quick second press arrives as a double-click; it must choose a tab just
    // as a single press does.
    case WM_LBUTTONDBLCLK: {
      UINT flags;
      int hit = HitTest(hwnd, pState, PointOf(lParam), &flags);
      if (hit < 0) return 0;
      DWORD dwStyle = StyleOf(hwnd);
      if ((dwStyle & TCS_FOCUSONBUTTONDOWN) && !(dwStyle & TCS_FOCUSNEVER)) SetFocus(hwnd);
      // SetFocus sends messages to other windows, whose handlers may destroy this control, hence
      // the check before the state is used.
      if (StillAlive(hwnd, pState)) ChooseTab(hwnd, pState, hit);
      return 0;
    }
    case WM_LBUTTONUP: {
      UINT flags;
      // Sent when the button is released over any tab, whether or not that tab was pressed or
      // became selected.
      if (HitTest(hwnd, pState, PointOf(lParam), &flags) >= 0) SendSimpleNotify(hwnd, NM_CLICK);
      return 0;
    }
    case WM_KEYDOWN:
      OnKeyDown(hwnd, pState, wParam, lParam);
      return 0;
    // Tab is claimed only while Ctrl is down, so in a dialog plain Tab still moves to the next
    // control.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | (KeyDown(VK_CONTROL) ? DLGC_WANTTAB : 0);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      pState->bFocus = message == WM_SETFOCUS;
      // Only the selected tab carries the focus rectangle, so repainting that one is enough.
      InvalidateTab(hwnd, pState, pState->iSel);
      SendSimpleNotify(hwnd, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
      return 0;
    default:
      break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace
}  // namespace px::controls

LRESULT CALLBACK PxTabControlWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return px::controls::DispatchWithState<px::controls::TabState>(hwnd, message, wParam, lParam, px::controls::OnMessage);
}
