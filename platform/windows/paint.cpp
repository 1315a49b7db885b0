// Update regions and WM_PAINT. Each window keeps the invalid part of its client area (client
// coordinates) plus "erase" and "frame" marks; the queue hands out WM_PAINT when nothing else
// waits, and BeginPaint turns the marks into WM_NCPAINT and WM_ERASEBKGND.
#include "platform/windows/paint.h"

#include <utility>

#include "platform/base/coord_limits.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/region/region_handle.h"
#include "platform/windows/internal/caret_blink.h"
#include "platform/windows/internal/paint_scheduler.h"
#include "platform/windows/internal/painting.h"
#include "platform/windows/internal/visible_region.h"
#include "platform/windows/internal/window_dc.h"
#include "platform/windows/internal/window_tree.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

namespace px {
namespace {

// Painting for the window is on: shown, WM_SETREDRAW not off, not under the locked window.
bool CanPaint(const WindowObject* pWnd) {
  if (!IsShownOnScreen(pWnd)) return false;
  HWND hwndLocked = LockedWindow();
  // The walk goes up through the parents because redraw turned off, or a lock, on an ancestor
  // silences its descendants too.
  for (const WindowObject* p = pWnd; p; p = LookupWindow(p->hwndParent)) {
    if (!p->bRedrawOn || p->hwnd == hwndLocked) return false;
  }
  return true;
}

// A dormant window counts as having nothing to paint although its update region is kept; the next
// invalidation clears the mark.
bool NeedsPaint(const WindowObject* pWnd) {
  if (pWnd->bUpdateDormant) return false;
  return !pWnd->updateRegion.IsEmpty() || pWnd->bInternalPaint;
}

// The part of a screen-coordinates area (null: everything) that lies over the window's frame.
bool TouchesFrame(const WindowObject* pWnd, const Region* pScreenArea) {
  // The frame is the window rectangle minus the client rectangle, so a window whose client area
  // fills it has none and gets no WM_NCPAINT.
  Region frame(pWnd->rcWindowScreen);
  frame.SubtractRect(pWnd->rcClientScreen);
  if (frame.IsEmpty()) return false;
  if (!pScreenArea) return true;
  frame.Intersect(*pScreenArea);
  return !frame.IsEmpty();
}

void EraseNow(WindowObject* pWnd);

void SendFramePaint(HWND hwnd) {
  WindowObject* pWnd = LookupWindow(hwnd);
  if (!pWnd || !pWnd->bFrameNeeded) return;
  // Cleared before the send, so a frame invalidated again by the handler stays marked. The handler
  // may also destroy the window, which is why callers look it up again afterwards.
  pWnd->bFrameNeeded = false;
  if (TouchesFrame(pWnd, nullptr)) SendMessage(hwnd, WM_NCPAINT, 1, 0);
}

// RedrawWindow on one window and, as the flags say, its children. pScreenArea null: all of it.
void RedrawTree(HWND hwnd, const Region* pScreenArea, UINT flags, bool bTarget) {
  WindowObject* pWnd = LookupWindow(hwnd);
  if (!pWnd) return;
  Region client;
  if (pScreenArea) {
    // The area is cut in screen coordinates and then shifted: with the client origin at (100, 50),
    // a corner at (120, 60) becomes (20, 10).
    client = *pScreenArea;
    client.IntersectRect(pWnd->rcClientScreen);
    client.Offset(-pWnd->rcClientScreen.left, -pWnd->rcClientScreen.top);
  } else {
    client.SetRect(ClientRectClient(pWnd));
  }
  if (flags & RDW_INVALIDATE) {
    if (!client.IsEmpty()) {
      pWnd->updateRegion.Union(client);
      if (flags & RDW_ERASE) pWnd->bEraseNeeded = true;
    }
    // Recursion strips RDW_FRAME, yet a child's frame is still marked when the area touches it,
    // because bTarget is false there.
    if (((flags & RDW_FRAME) || !bTarget) && TouchesFrame(pWnd, pScreenArea)) pWnd->bFrameNeeded = true;
    if (flags & RDW_INTERNALPAINT) pWnd->bInternalPaint = true;
    pWnd->bUpdateDormant = false;
  } else if (flags & RDW_VALIDATE) {
    pWnd->updateRegion.Subtract(client);
    if (pWnd->updateRegion.IsEmpty()) pWnd->bEraseNeeded = false;
    if (flags & RDW_NOFRAME) pWnd->bFrameNeeded = false;
    if (flags & RDW_NOINTERNALPAINT) pWnd->bInternalPaint = false;
  }
  if (flags & RDW_NOERASE) pWnd->bEraseNeeded = false;

  // RDW_ALLCHILDREN wins over RDW_NOCHILDREN. With neither, children are included unless the
  // window has WS_CLIPCHILDREN, since without that style its drawing goes over them.
  bool bChildren = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(pWnd->dwStyle & WS_CLIPCHILDREN));
  if (bChildren && !pWnd->children.empty()) {
    Region inClient(pWnd->rcClientScreen);
    if (pScreenArea) inClient.Intersect(*pScreenArea);
    for (HWND hwndChild : std::vector<HWND>(pWnd->children)) {
      WindowObject* pChild = LookupWindow(hwndChild);
      if (!pChild || !(pChild->dwStyle & WS_VISIBLE)) continue;
      // A child receives just the part of the area inside its own shape and this client area, so
      // the area shrinks at each level down.
      Region childArea = WindowShapeOnScreen(pChild);
      childArea.Intersect(inClient);
      if (!childArea.IsEmpty()) RedrawTree(hwndChild, &childArea, flags & ~RDW_FRAME, false);
    }
  }
}

void UpdateTree(HWND hwnd, bool bChildren) {
  UpdateWindow(hwnd);
  WindowObject* pWnd = LookupWindow(hwnd);
  if (!pWnd || !bChildren) return;
  // WM_PAINT handlers can create or destroy children, so the loop runs over a copy of the list and
  // each handle is looked up again in the call.
  for (HWND hwndChild : std::vector<HWND>(pWnd->children)) UpdateTree(hwndChild, true);
}

// Frames and backgrounds only, without WM_PAINT. A window that cannot paint ends the walk for its
// whole subtree, and the pointer is fetched again after each step that sends a message.
void EraseTree(HWND hwnd, bool bChildren) {
  WindowObject* pWnd = LookupWindow(hwnd);
  if (!pWnd || !CanPaint(pWnd)) return;
  SendFramePaint(hwnd);
  if ((pWnd = LookupWindow(hwnd)) == nullptr) return;
  EraseNow(pWnd);
  if (!bChildren || (pWnd = LookupWindow(hwnd)) == nullptr) return;
  for (HWND hwndChild : std::vector<HWND>(pWnd->children)) EraseTree(hwndChild, true);
}

// WM_ERASEBKGND now, on a DC cut to the update region; the region itself stays invalid.
void EraseNow(WindowObject* pWnd) {
  if (!pWnd->bEraseNeeded || pWnd->updateRegion.IsEmpty()) return;
  pWnd->bEraseNeeded = false;
  Region updateScreen = pWnd->updateRegion;
  updateScreen.Offset(pWnd->rcClientScreen.left, pWnd->rcClientScreen.top);
  HWND hwnd = pWnd->hwnd;
  HDC hdc = MakeWindowDC(pWnd, 0, &updateScreen);
  if (!SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0)) {
    // A zero result means the background was not erased, so the mark returns and a later
    // BeginPaint asks again.
    if (WindowObject* pStill = LookupWindow(hwnd)) pStill->bEraseNeeded = true;
  }
  ReleaseDC(hwnd, hdc);
}

// Searches depth first, a parent before its children. Once the filter window is met, bInFilter
// stays true for everything below it; a hidden, locked or redraw-off window hides its whole
// subtree from the search. With bLookOnly no frame is painted, so no window procedure runs.
HWND FindPaintable(WindowObject* pWnd, HWND hwndFilter, bool bInFilter, bool bLookOnly) {
  if (!pWnd || !(pWnd->dwStyle & WS_VISIBLE) || !pWnd->bRedrawOn || pWnd->hwnd == LockedWindow()) return nullptr;
  bInFilter = bInFilter || !hwndFilter || pWnd->hwnd == hwndFilter;
  // A window of another thread is passed over, but its children are still searched because they
  // may belong to this one.
  if (bInFilter && pWnd->threadId == GetCurrentThreadId()) {
    if (!bLookOnly && pWnd->bFrameNeeded && !NeedsPaint(pWnd) && !pWnd->bUpdateDormant) {
      // Only the frame is stale: it is drawn here and now, no WM_PAINT is needed for it.
      HWND hwnd = pWnd->hwnd;
      SendFramePaint(hwnd);
      pWnd = LookupWindow(hwnd);
      if (!pWnd) return nullptr;
    }
    if (NeedsPaint(pWnd)) return pWnd->hwnd;
  }
  for (HWND hwndChild : std::vector<HWND>(pWnd->children)) {
    if (HWND hwndFound = FindPaintable(LookupWindow(hwndChild), hwndFilter, bInFilter, bLookOnly)) return hwndFound;
  }
  return nullptr;
}

}  // namespace

void InvalidateScreenArea(const Region& screenArea) {
  if (screenArea.IsEmpty()) return;
  for (HWND hwnd : WindowAndDescendants(DesktopObject()->hwnd)) {
    WindowObject* pWnd = LookupWindow(hwnd);
    if (!pWnd || !IsShownOnScreen(pWnd)) continue;
    unsigned flags = kVisWindowArea | kVisIgnoreLock | ((pWnd->dwStyle & WS_CLIPCHILDREN) ? unsigned{kVisClipChildren} : 0u);
    Region part = ComputeVisibleRegion(pWnd, flags);
    part.Intersect(screenArea);
    if (part.IsEmpty()) continue;
    // Tested before the cut to the client rectangle below, which removes the frame part.
    if (TouchesFrame(pWnd, &part)) pWnd->bFrameNeeded = true;
    part.IntersectRect(pWnd->rcClientScreen);
    part.Offset(-pWnd->rcClientScreen.left, -pWnd->rcClientScreen.top);
    if (!part.IsEmpty()) AddToUpdateRegion(pWnd, &part, true);
  }
}

void InvalidateWholeWindow(WindowObject* pWnd) {
  RedrawTree(pWnd->hwnd, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN, true);
}

void AddToUpdateRegion(WindowObject* pWnd, const Region* pClientRgn, bool bErase) {
  // A null region means the whole client area. A region that misses the client area returns early
  // and leaves the erase and dormant marks as they were.
  if (pClientRgn) {
    Region clipped = *pClientRgn;
    clipped.IntersectRect(ClientRectClient(pWnd));
    if (clipped.IsEmpty()) return;
    pWnd->updateRegion.Union(clipped);
  } else {
    pWnd->updateRegion.UnionRect(ClientRectClient(pWnd));
  }
  if (bErase) pWnd->bEraseNeeded = true;
  pWnd->bUpdateDormant = false;
}

void ClearUpdateState(WindowObject* pWnd) {
  pWnd->updateRegion.Clear();
  pWnd->bEraseNeeded = false;
  pWnd->bFrameNeeded = false;
  pWnd->bInternalPaint = false;
  pWnd->bUpdateDormant = false;
}

HWND NextWindowToPaint(HWND hwndFilter, bool bLookOnly) {
  return FindPaintable(DesktopObject(), hwndFilter, false, bLookOnly);
}

}  // namespace px

using px::LookupWindow;
using px::LookupWindowOrSetError;
using px::Region;
using px::WindowObject;

BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags) {
  WindowObject* pWnd = hWnd ? LookupWindow(hWnd) : px::DesktopObject();
  if (!pWnd) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  HWND hwnd = pWnd->hwnd;
  // RDW_FRAME, RDW_ERASE and RDW_INTERNALPAINT only qualify an invalidation, so without one of
  // these flags no marks change.
  if (flags & (RDW_INVALIDATE | RDW_VALIDATE | RDW_NOERASE | RDW_NOINTERNALPAINT)) {
    Region areaScreen;
    bool bWhole = true;
    // The region takes precedence over the rectangle. Both arrive in client coordinates and are
    // shifted to the screen, the space RedrawTree shares between parent and children.
    if (hrgnUpdate) {
      if (!px::CopyFromHrgn(hrgnUpdate, &areaScreen)) return FALSE;
      areaScreen.Offset(pWnd->rcClientScreen.left, pWnd->rcClientScreen.top);
      bWhole = false;
    } else if (lprcUpdate) {
      areaScreen.SetRect(*lprcUpdate);
      areaScreen.Offset(pWnd->rcClientScreen.left, pWnd->rcClientScreen.top);
      bWhole = false;
    }
    px::RedrawTree(hwnd, bWhole ? nullptr : &areaScreen, flags, true);
  }
  // Runs after the marks are set, so the messages sent here already cover the new area. Unlike in
  // RedrawTree, WS_CLIPCHILDREN does not keep the children out.
  if (flags & RDW_UPDATENOW) {
    px::UpdateTree(hwnd, (flags & RDW_ALLCHILDREN) || !(flags & RDW_NOCHILDREN));
  } else if (flags & RDW_ERASENOW) {
    px::EraseTree(hwnd, (flags & RDW_ALLCHILDREN) || !(flags & RDW_NOCHILDREN));
  }
  return TRUE;
}

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
  // Without a window the rectangle and bErase are ignored: the desktop and all its descendants are
  // invalidated with erasing.
  if (!hWnd) return RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  return RedrawWindow(hWnd, lpRect, nullptr, RDW_INVALIDATE | (bErase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND hWnd, HRGN hRgn, BOOL bErase) {
  if (!hWnd) return InvalidateRect(nullptr, nullptr, bErase);
  return RedrawWindow(hWnd, nullptr, hRgn, RDW_INVALIDATE | (bErase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hWnd, const RECT* lpRect) {
  // RDW_NOCHILDREN leaves the children's own update regions invalid.
  return RedrawWindow(hWnd, lpRect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL ValidateRgn(HWND hWnd, HRGN hRgn) { return RedrawWindow(hWnd, nullptr, hRgn, RDW_VALIDATE | RDW_NOCHILDREN); }

BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase) {
  WindowObject* pWnd = LookupWindowOrSetError(hWnd);
  if (!pWnd) return FALSE;
  // Taken before the erase, whose handler may change the region or destroy the window; the return
  // value relies on this copy.
  RECT rcUpdateClient = pWnd->updateRegion.Bounds();
  if (lpRect) *lpRect = rcUpdateClient;
  if (bErase && !IsRectEmpty(&rcUpdateClient)) px::EraseNow(pWnd);
  return !IsRectEmpty(&rcUpdateClient);
}

int GetUpdateRgn(HWND hWnd, HRGN hRgn, BOOL bErase) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd) return ERROR;
  // Copied out before erasing for the same reason: the erase handler can change the region.
  int kind = px::SetHrgn(hRgn, pWnd->updateRegion);
  if (kind == ERROR) return ERROR;
  if (bErase) px::EraseNow(pWnd);
  return kind;
}

BOOL UpdateWindow(HWND hWnd) {
  WindowObject* pWnd = LookupWindowOrSetError(hWnd);
  if (!pWnd) return FALSE;
  if (!px::CanPaint(pWnd)) return TRUE;
  if (px::NeedsPaint(pWnd)) {
    // Sent directly, ahead of anything waiting in the queue. The update region is not emptied
    // here; BeginPaint does that in the handler.
    SendMessage(hWnd, WM_PAINT, 0, 0);
  } else if (pWnd->bFrameNeeded && !pWnd->bUpdateDormant) {
    px::SendFramePaint(hWnd);
  }
  return TRUE;
}

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd || !lpPaint) {
    SetLastError(pWnd ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // The caret is hidden before anything is drawn, and the frame is painted before the update
  // region is taken; EndPaint brings the caret back, so the two calls must be paired.
  px::HideCaretForDrawing(hWnd);
  px::SendFramePaint(hWnd);
  pWnd = LookupWindow(hWnd);
  if (!pWnd) return nullptr;

  // The region is emptied before WM_ERASEBKGND and the caller's drawing, so whatever is
  // invalidated during them collects in a new region and leads to another WM_PAINT.
  Region update = std::exchange(pWnd->updateRegion, Region());
  bool bErase = pWnd->bEraseNeeded;
  pWnd->bEraseNeeded = false;
  pWnd->bInternalPaint = false;

  *lpPaint = PAINTSTRUCT{};
  // Read before the shift to screen coordinates, because rcPaint is in client coordinates while
  // the DC is cut by the screen region.
  lpPaint->rcPaint = update.Bounds();
  update.Offset(pWnd->rcClientScreen.left, pWnd->rcClientScreen.top);
  HDC hdc = px::MakeWindowDC(pWnd, 0, &update);
  lpPaint->hdc = hdc;
  // fErase is TRUE only if an erase was due and the handler returned zero, leaving the background
  // to the caller.
  if (bErase) lpPaint->fErase = SendMessage(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
  return hdc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
  if (!lpPaint) return FALSE;
  ReleaseDC(hWnd, lpPaint->hdc);
  px::ShowCaretAfterDrawing(hWnd);
  return TRUE;
}

BOOL LockWindowUpdate(HWND hWndLock) {
  HWND hwndLocked = px::LockedWindow();
  if (hWndLock) {
    if (!LookupWindow(hWndLock) || hwndLocked) return FALSE;  // one locked window at a time
    px::SetLockedWindow(hWndLock);
    px::RefreshWindowDCs();
    return TRUE;
  }
  // A null handle unlocks, and fails when nothing was locked. The lock is lifted before the redraw
  // below, since a locked window cannot paint.
  px::SetLockedWindow(nullptr);
  if (!hwndLocked) return FALSE;
  px::RefreshWindowDCs();
  // What was drawn while locked never reached the screen: it is all painted once, now.
  RedrawWindow(hwndLocked, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  return TRUE;
}

int ScrollWindowEx(HWND hWnd, int dx, int dy, const RECT* prcScroll, const RECT* prcClip, HRGN hrgnUpdate,
                   LPRECT prcUpdate, UINT flags) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd) return ERROR;
  // Any larger amount moves everything out just the same; clamped, the sums below cannot overflow.
  dx = PxClampCoord(dx);
  dy = PxClampCoord(dy);
  RECT rcClient = px::ClientRectClient(pWnd);
  RECT rcAreaClient = prcScroll ? *prcScroll : rcClient;
  IntersectRect(&rcAreaClient, &rcAreaClient, &rcClient);
  if (prcClip) IntersectRect(&rcAreaClient, &rcAreaClient, prcClip);
  if (flags & SW_SCROLLCHILDREN) {
    for (HWND hwndChild : std::vector<HWND>(pWnd->children)) {
      WindowObject* pChild = LookupWindow(hwndChild);
      if (!pChild) continue;
      RECT rcChildClient = pChild->rcWindowScreen;  // in this window's client coordinates
      OffsetRect(&rcChildClient, -pWnd->rcClientScreen.left, -pWnd->rcClientScreen.top);
      RECT rcOverlap;
      // With a scroll rectangle, only children that overlap it move; without one, all of them do.
      if (prcScroll && !IntersectRect(&rcOverlap, &rcChildClient, prcScroll)) continue;
      SetWindowPos(hwndChild, nullptr, rcChildClient.left + dx, rcChildClient.top + dy, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Moving children can run window procedures that destroy this window.
    if (!(pWnd = LookupWindow(hWnd))) return ERROR;
  }

  // Pixels move only where both ends are on the screen and were valid; the rest of the area
  // becomes invalid. Client coordinates throughout.
  Region area(rcAreaClient);
  Region valid = px::ComputeVisibleRegion(pWnd, (pWnd->dwStyle & WS_CLIPCHILDREN) ? px::kVisClipChildren : 0u);
  valid.Offset(-pWnd->rcClientScreen.left, -pWnd->rcClientScreen.top);
  valid.Intersect(area);
  // Sources that are already invalid are dropped before the shift and hidden or outside targets
  // after it. For a fully valid area 100 rows high and dy = -10, rows 0 to 90 are moved.
  Region moved = valid;
  moved.Subtract(pWnd->updateRegion);
  moved.Offset(dx, dy);
  moved.Intersect(valid);

  // What was invalid moves with the contents.
  pWnd->updateRegion.Offset(dx, dy);
  pWnd->updateRegion.IntersectRect(rcClient);

  // With no movement the copy is skipped, and the update below comes down to the parts that were
  // already invalid or not visible.
  if (!moved.IsEmpty() && (dx || dy)) {
    px::HideCaretForDrawing(hWnd);
    Region movedScreen = moved;
    movedScreen.Offset(pWnd->rcClientScreen.left, pWnd->rcClientScreen.top);
    // The DC is cut to the moved region, so the copy of the whole area below writes only to pixels
    // with a valid source.
    HDC hdc = px::MakeWindowDC(pWnd, 0, &movedScreen);
    BitBlt(hdc, rcAreaClient.left + dx, rcAreaClient.top + dy, rcAreaClient.right - rcAreaClient.left, rcAreaClient.bottom - rcAreaClient.top, hdc,
           rcAreaClient.left, rcAreaClient.top, SRCCOPY);
    ReleaseDC(hWnd, hdc);
    px::ShowCaretAfterDrawing(hWnd);
  }
  // Everything in the area that received no moved pixels: in the example above, the uncovered rows
  // 90 to 100.
  Region update = area;
  update.Subtract(moved);
  if (hrgnUpdate) px::SetHrgn(hrgnUpdate, update);
  if (prcUpdate) *prcUpdate = update.Bounds();
  if ((flags & SW_INVALIDATE) && !update.IsEmpty()) {
    // Already in client coordinates, as RedrawWindow expects. This function owns the handle and
    // deletes it after the call.
    HRGN hrgn = px::MakeHrgn(update);
    RedrawWindow(hWnd, nullptr, hrgn, RDW_INVALIDATE | ((flags & SW_ERASE) ? RDW_ERASE : 0) |
                                          ((flags & SW_SCROLLCHILDREN) ? RDW_ALLCHILDREN : 0));
    DeleteObject(hrgn);
  }
  return px::RegionKind(update);
}

BOOL ScrollWindow(HWND hWnd, int XAmount, int YAmount, const RECT* lpRect, const RECT* lpClipRect) {
  // Children move along only when the whole client area scrolls; with a rectangle they stay in
  // place.
  UINT flags = SW_INVALIDATE | SW_ERASE | (lpRect ? 0 : SW_SCROLLCHILDREN);
  return ScrollWindowEx(hWnd, XAmount, YAmount, lpRect, lpClipRect, nullptr, nullptr, flags) != ERROR;
}
