/*
 * Turns window handles into window objects and answers basic questions about parents, visibility
 * and client size. DesktopObject makes the desktop on first use, with its class and, if needed, a
 * screen; later calls follow a change of screen size. The parent walks compare against its handle,
 * g_hwndDesktop, to recognise a top-level window. A pointer from LookupWindow has to be looked up
 * again after a message is sent, since the handler may destroy the window.
 */
#include "platform/windows/internal/window_object.h"

#include "platform/base/handle_table.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/system_metrics.h"
#include "platform/windows/internal/palette_broadcast.h"
#include "platform/windows/internal/window_class.h"
#include "platform/windows/message_queue.h"

namespace px {

WindowObject* LookupWindow(HWND hwnd) {
  if (!hwnd) return nullptr;
  return static_cast<WindowObject*>(Handles().Lookup(FromHandle(hwnd), HandleType::Window));
}

WindowObject* LookupWindowOrSetError(HWND hwnd) {
  WindowObject* pWnd = LookupWindow(hwnd);
  if (!pWnd) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return pWnd;
}

namespace {

HWND g_hwndDesktop = nullptr;  // for the whole process; sessions only destroy its children

// The screen a window system needs: made at the default size when nobody made one yet.
void EnsureScreen(RECT* prcScreen) {
  PxScreenInfo info = {};
  if (!PxGetScreenInfo(&info)) {
    PxInitScreen(1024, 768, 32);
    PxGetScreenInfo(&info);
  }
  SetRect(prcScreen, 0, 0, info.width, info.height);
}

}  // namespace

WindowObject* DesktopObject() {
  if (WindowObject* pDesktop = LookupWindow(g_hwndDesktop)) {
    // The screen can be made anew (another size): the desktop keeps covering it.
    PxScreenInfo info = {};
    if (PxGetScreenInfo(&info) && (pDesktop->rcWindowScreen.right != info.width || pDesktop->rcWindowScreen.bottom != info.height)) {
      SetRect(&pDesktop->rcWindowScreen, 0, 0, info.width, info.height);
      pDesktop->rcClientScreen = pDesktop->rcWindowScreen;
      // Replaces whatever was pending with the whole new area, so the desktop repaints in full.
      pDesktop->updateRegion = Region(pDesktop->rcClientScreen);
      pDesktop->bEraseNeeded = true;
    }
    return pDesktop;
  }
  WNDCLASS wc = {};
  wc.lpfnWndProc = DefWindowProc;
  // Win32 passes a system colour as a class brush by adding 1, which keeps colour index 0 apart
  // from a null brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BACKGROUND + 1));
  wc.lpszClassName = "#32769";
  if (!FindWindowClass(wc.lpszClassName)) RegisterClass(&wc);

  auto* pDesktop = new WindowObject;
  pDesktop->pClass = FindWindowClass(wc.lpszClassName);
  pDesktop->pClass->nWindows++;
  pDesktop->hwnd = ToHandle<HWND>(Handles().Insert(HandleType::Window, pDesktop));
  pDesktop->threadId = GetCurrentThreadId();
  pDesktop->dwStyle = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  pDesktop->wndProc = DefWindowProc;
  EnsureScreen(&pDesktop->rcWindowScreen);
  pDesktop->rcClientScreen = pDesktop->rcWindowScreen;
  pDesktop->rcNormalParentClient = pDesktop->rcWindowScreen;
  pDesktop->bCreated = true;
  pDesktop->updateRegion = Region(pDesktop->rcClientScreen);
  pDesktop->bEraseNeeded = true;
  // Set before InstallPaletteBroadcast, so a DesktopObject call made from there would find this
  // desktop instead of making a second.
  g_hwndDesktop = pDesktop->hwnd;
  InstallPaletteBroadcast();
  return pDesktop;
}

RECT ClientRectClient(const WindowObject* pWnd) {
  const RECT& rcScreen = pWnd->rcClientScreen;
  // A client area from (100, 50) to (300, 200) on the screen gives {0, 0, 200, 150}.
  return RECT{0, 0, rcScreen.right - rcScreen.left, rcScreen.bottom - rcScreen.top};
}

LPARAM ClientSizeLParam(const WindowObject* pWnd) {
  RECT rcClient = ClientRectClient(pWnd);
  return MAKELPARAM(rcClient.right, rcClient.bottom);
}

bool IsTopLevelObject(const WindowObject* pWnd) {
  // Without the null test, a window with no parent would match while no desktop exists yet.
  return pWnd && pWnd->hwndParent && pWnd->hwndParent == g_hwndDesktop;
}

WindowObject* TopLevelOf(WindowObject* pWnd) {
  while (pWnd && pWnd->hwndParent && pWnd->hwndParent != g_hwndDesktop) pWnd = LookupWindow(pWnd->hwndParent);
  // The desktop itself and a broken parent chain both give null.
  return pWnd && pWnd->hwnd != g_hwndDesktop ? pWnd : nullptr;
}

// Checks the style bit of the window and its ancestors, not whether other windows cover it.
bool IsShownOnScreen(const WindowObject* pWnd) {
  while (pWnd) {
    if (!(pWnd->dwStyle & WS_VISIBLE)) return false;
    if (!pWnd->hwndParent) return true;
    pWnd = LookupWindow(pWnd->hwndParent);
  }
  return false;
}

}  // namespace px
