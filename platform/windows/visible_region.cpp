/*
 * Works out which part of a window can be seen, as a region in screen coordinates. It starts from
 * the window's own shape and from there only takes area away: the children if asked, then, level
 * by level up to the desktop, the siblings in front and whatever falls outside the parent. A
 * locked window, or one with redraw off, leaves nothing visible of itself or its descendants.
 */
#include "platform/windows/internal/visible_region.h"

#include "platform/graphics/region/region_handle.h"
#include "platform/windows/internal/window_system.h"

namespace px {
namespace {

// Leaves out the shapes of the visible windows in list that lie above hwndStop (all of them
// when hwndStop is null).
void SubtractWindowsAbove(const std::vector<HWND>& list, HWND hwndStop, Region* pOut) {
  for (HWND hwnd : list) {
    if (hwnd == hwndStop) break;
    const WindowObject* pOther = LookupWindow(hwnd);
    if (!pOther || !(pOther->dwStyle & WS_VISIBLE)) continue;
    pOut->Subtract(WindowShapeOnScreen(pOther));
  }
}

}  // namespace

HWND LockedWindow() {
  HWND hwnd = WindowSystem::Current().hwndLocked;
  // The handle outlives its window, so a lock on a destroyed window counts as no lock.
  return LookupWindow(hwnd) ? hwnd : nullptr;
}

void SetLockedWindow(HWND hwnd) { WindowSystem::Current().hwndLocked = hwnd; }

Region WindowShapeOnScreen(const WindowObject* pWnd) {
  Region shapeScreen(pWnd->rcWindowScreen);
  Region shapeWindow;
  if (!pWnd->hrgnWindow || !CopyFromHrgn(pWnd->hrgnWindow, &shapeWindow)) return shapeScreen;
  // The window region is kept in window coordinates: one starting at (5, 5) in a window at (100,
  // 50) starts at (105, 55) on the screen.
  shapeWindow.Offset(pWnd->rcWindowScreen.left, pWnd->rcWindowScreen.top);
  shapeScreen.Intersect(shapeWindow);
  return shapeScreen;
}

Region ComputeVisibleRegion(const WindowObject* pWnd, unsigned flags) {
  if (!IsShownOnScreen(pWnd)) return Region();
  HWND hwndLocked = (flags & kVisIgnoreLock) ? nullptr : LockedWindow();
  for (const WindowObject* p = pWnd; p; p = LookupWindow(p->hwndParent)) {
    if (!p->bRedrawOn || p->hwnd == hwndLocked) return Region();
  }

  Region visible = WindowShapeOnScreen(pWnd);
  if (!(flags & kVisWindowArea)) visible.IntersectRect(pWnd->rcClientScreen);

  if (flags & kVisClipChildren) SubtractWindowsAbove(pWnd->children, nullptr, &visible);

  const WindowObject* pDesktop = DesktopObject();
  for (const WindowObject* p = pWnd; p != pDesktop;) {
    const WindowObject* pParent = LookupWindow(p->hwndParent);
    if (!pParent) break;
    // kVisClipSiblings counts for the starting window alone; ancestors below the top level clip by
    // their own style.
    bool bClipSiblings = pParent == pDesktop || (p->dwStyle & WS_CLIPSIBLINGS) || (p == pWnd && (flags & kVisClipSiblings));
    if (bClipSiblings) SubtractWindowsAbove(pParent->children, p->hwnd, &visible);
    if (pParent != pDesktop) {
      // A child shows only inside its parent's client area and shape.
      visible.IntersectRect(pParent->rcClientScreen);
      if (pParent->hrgnWindow) visible.Intersect(WindowShapeOnScreen(pParent));
    } else {
      visible.IntersectRect(pDesktop->rcWindowScreen);
    }
    p = pParent;
  }
  return visible;
}

}  // namespace px
