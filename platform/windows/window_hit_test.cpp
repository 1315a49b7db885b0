/*
 * Finds the window under a screen point, from the desktop's children down into nested ones.
 * HitTestScreen picks a top-level window and HitChildren descends as long as the point lies in
 * client areas; the deepest window that accepts the point is the result, and its WM_NCHITTEST
 * answer tells which part was hit. HTTRANSPARENT passes the point on to the next sibling.
 * ChildWindowFromPointEx works separately: it tests one level of children by rectangle and flags,
 * and sends no messages.
 */
#include "platform/windows/internal/hit_test.h"
#include "platform/windows/internal/visible_region.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

namespace px {
namespace {

bool PointInShape(const WindowObject* pWnd, POINT ptScreen) {
  // The rectangle test is cheap and comes first; the shape region matters only for points inside
  // it.
  if (!PtInRect(&pWnd->rcWindowScreen, ptScreen)) return false;
  if (!pWnd->hrgnWindow) return true;
  return WindowShapeOnScreen(pWnd).Contains(ptScreen.x, ptScreen.y);
}

// Looks among the children of pParent (z-order) for the window that takes the point.
// Returns true when the search is over (a window took it, or a disabled child stopped it).
bool HitChildren(const WindowObject* pParent, POINT ptScreen, HitResult* pResult) {
  // Walks a copy, since a WM_NCHITTEST handler can create, destroy or reorder windows while the
  // loop runs.
  for (HWND hwndChild : std::vector<HWND>(pParent->children)) {
    WindowObject* pChild = LookupWindow(hwndChild);
    if (!pChild || !(pChild->dwStyle & WS_VISIBLE) || !PointInShape(pChild, ptScreen)) continue;
    if (pChild->dwStyle & WS_DISABLED) return false;  // the parent takes the point
    if (PtInRect(&pChild->rcClientScreen, ptScreen) && HitChildren(pChild, ptScreen, pResult)) return true;
    LRESULT ht = SendMessage(hwndChild, WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
    if (ht == HTTRANSPARENT) continue;
    pResult->hwnd = hwndChild;
    pResult->nHitTest = ht;
    return true;
  }
  return false;
}

}  // namespace

HitResult HitTestScreen(POINT ptScreen) {
  HitResult result;
  WindowObject* pDesktop = DesktopObject();
  for (HWND hwndTop : std::vector<HWND>(pDesktop->children)) {
    WindowObject* pTop = LookupWindow(hwndTop);
    if (!pTop || !(pTop->dwStyle & WS_VISIBLE) || !PointInShape(pTop, ptScreen)) continue;
    // A disabled top-level window ends the search itself, and bDisabled makes WindowFromPoint
    // return null for it.
    if (pTop->dwStyle & WS_DISABLED) {
      result.hwnd = hwndTop;
      result.nHitTest = HTERROR;
      result.bDisabled = true;
      return result;
    }
    if (PtInRect(&pTop->rcClientScreen, ptScreen) && HitChildren(pTop, ptScreen, &result)) return result;
    LRESULT ht = SendMessage(hwndTop, WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
    if (ht == HTTRANSPARENT) continue;
    result.hwnd = hwndTop;
    result.nHitTest = ht;
    return result;
  }
  return result;
}

}  // namespace px

using px::LookupWindow;
using px::WindowObject;

HWND WindowFromPoint(POINT ptScreen) {
  px::HitResult hit = px::HitTestScreen(ptScreen);
  if (hit.bDisabled) return nullptr;
  return hit.hwnd ? hit.hwnd : GetDesktopWindow();
}

HWND ChildWindowFromPointEx(HWND hwnd, POINT ptClient, UINT flags) {
  WindowObject* pParent = LookupWindow(hwnd);
  if (!pParent) return nullptr;
  // With a client origin of (100, 50), client point (5, 5) is tested as screen point (105, 55).
  POINT ptScreen = {ptClient.x + pParent->rcClientScreen.left, ptClient.y + pParent->rcClientScreen.top};
  if (!PtInRect(&pParent->rcClientScreen, ptScreen) && pParent != px::DesktopObject()) return nullptr;
  for (HWND hwndChild : pParent->children) {
    WindowObject* pChild = LookupWindow(hwndChild);
    if (!pChild || !PtInRect(&pChild->rcWindowScreen, ptScreen)) continue;
    if ((flags & CWP_SKIPINVISIBLE) && !(pChild->dwStyle & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (pChild->dwStyle & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (pChild->dwExStyle & WS_EX_TRANSPARENT)) continue;
    return hwndChild;
  }
  // The point is on no accepted child, so the parent itself is the answer.
  return hwnd;
}

HWND ChildWindowFromPoint(HWND hWndParent, POINT ptClient) { return ChildWindowFromPointEx(hWndParent, ptClient, CWP_ALL); }
