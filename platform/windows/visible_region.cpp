#include "platform/windows/internal/visible_region.h"

#include "platform/windows/internal/region_util.h"
#include "platform/windows/internal/window_system.h"

namespace px {
namespace {

// Leaves out the shapes of the visible windows in list that lie above hwndStop (all of them
// when hwndStop is null).
void SubtractWindowsAbove(const std::vector<HWND>& list, HWND hwndStop, pixman_region32_t* pOut) {
  for (HWND hwnd : list) {
    if (hwnd == hwndStop) break;
    const WindowObject* pOther = LookupWindow(hwnd);
    if (!pOther || !(pOther->dwStyle & WS_VISIBLE)) continue;
    ScopedRegion shape;
    WindowShapeOnScreen(pOther, shape.get());
    pixman_region32_subtract(pOut, pOut, shape.get());
  }
}

}  // namespace

HWND LockedWindow() {
  HWND hwnd = WindowSystem::Current().hwndLocked;
  return LookupWindow(hwnd) ? hwnd : nullptr;
}

void SetLockedWindow(HWND hwnd) { WindowSystem::Current().hwndLocked = hwnd; }

void WindowShapeOnScreen(const WindowObject* pWnd, pixman_region32_t* pOut) {
  RegionSetRect(pOut, pWnd->rcWindow);
  if (!pWnd->hrgnWindow) return;
  ScopedRegion shape;
  if (!CopyFromHrgn(shape.get(), pWnd->hrgnWindow)) return;
  pixman_region32_translate(shape.get(), pWnd->rcWindow.left, pWnd->rcWindow.top);
  pixman_region32_intersect(pOut, pOut, shape.get());
}

void ComputeVisibleRegion(const WindowObject* pWnd, unsigned flags, pixman_region32_t* pOut) {
  pixman_region32_clear(pOut);
  if (!IsShownOnScreen(pWnd)) return;
  HWND hwndLocked = (flags & kVisIgnoreLock) ? nullptr : LockedWindow();
  for (const WindowObject* p = pWnd; p; p = LookupWindow(p->hwndParent)) {
    if (!p->bRedrawOn || p->hwnd == hwndLocked) return;
  }

  WindowShapeOnScreen(pWnd, pOut);
  if (!(flags & kVisWindowArea)) RegionIntersectRect(pOut, pWnd->rcClient);

  if (flags & kVisClipChildren) SubtractWindowsAbove(pWnd->children, nullptr, pOut);

  const WindowObject* pDesktop = DesktopObject();
  for (const WindowObject* p = pWnd; p != pDesktop;) {
    const WindowObject* pParent = LookupWindow(p->hwndParent);
    if (!pParent) break;
    bool bClipSiblings = pParent == pDesktop || (p->dwStyle & WS_CLIPSIBLINGS) || (p == pWnd && (flags & kVisClipSiblings));
    if (bClipSiblings) SubtractWindowsAbove(pParent->children, p->hwnd, pOut);
    if (pParent != pDesktop) {
      // A child shows only inside its parent's client area and shape.
      RegionIntersectRect(pOut, pParent->rcClient);
      if (pParent->hrgnWindow) {
        ScopedRegion shape;
        WindowShapeOnScreen(pParent, shape.get());
        pixman_region32_intersect(pOut, pOut, shape.get());
      }
    } else {
      RegionIntersectRect(pOut, pDesktop->rcWindow);
    }
    p = pParent;
  }
}

}  // namespace px
