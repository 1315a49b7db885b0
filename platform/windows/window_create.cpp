// Creation and destruction with their message sequences:
//   create:  WM_GETMINMAXINFO (not for children), WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE,
//            WM_SIZE, WM_MOVE, WM_PARENTNOTIFY to the parents, then ShowWindow for WS_VISIBLE;
//   destroy: owned windows first, hiding (WM_SHOWWINDOW ...), WM_PARENTNOTIFY, WM_DESTROY to
//            the window and then its children, WM_NCDESTROY to the children and then the window,
//            whose menu bar is destroyed with it.
// A window that is not a child and is given no menu gets its class's menu (lpszMenuName).
#include "platform/base/coord_limits.h"
#include "platform/base/handle_table.h"
#include "platform/base/last_error.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/system_metrics.h"
#include "platform/windows/internal/caret_blink.h"
#include "platform/windows/internal/focus_state.h"
#include "platform/windows/internal/hook_chain.h"
#include "platform/windows/internal/menu_bar.h"
#include "platform/windows/internal/message_queue_state.h"
#include "platform/windows/internal/painting.h"
#include "platform/windows/internal/timer_list.h"
#include "platform/windows/internal/visible_region.h"
#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_dc.h"
#include "platform/windows/internal/window_system.h"
#include "platform/windows/internal/window_tree.h"
#include "platform/windows/menu.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

using px::LookupWindow;
using px::WindowObject;

namespace {

// Where CW_USEDEFAULT places overlapped windows: a cascade from the top-left corner.
void ApplyDefaultPlacement(DWORD dwStyle, int* x, int* y, int* cx, int* cy) {
  const RECT& rcScreen = px::DesktopObject()->rcWindowScreen;
  // X alone decides: a default X replaces Y as well, whatever was passed. The cascade starts over
  // after eight windows, so with a step of 25 pixels they land at 0, 25 and so on up to 175, then
  // at 0 again.
  if (*x == CW_USEDEFAULT) {
    int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    *x = *y = (px::WindowSystem::Current().nCascade++ % 8) * step;
  }
  // The width decides for the height in the same way; a screen of 1024 by 768 gives 768 by 576.
  if (*cx == CW_USEDEFAULT) {
    *cx = (rcScreen.right - rcScreen.left) * 3 / 4;
    *cy = (rcScreen.bottom - rcScreen.top) * 3 / 4;
  }
}

// Frees the record once every message is sent.
void FreeWindow(WindowObject* pWnd) {
  HWND hwnd = pWnd->hwnd;
  px::UnlinkWindow(pWnd);
  // Windows still owned by this one lose the link, so that no hwndOwner names a dead window.
  for (HWND hwndTop : px::DesktopObject()->children) {
    if (WindowObject* pTop = LookupWindow(hwndTop); pTop && pTop->hwndOwner == hwnd) pTop->hwndOwner = nullptr;
  }
  px::KillWindowTimers(hwnd);
  px::ForgetQueuedMessages(hwnd);
  px::ForgetWindowDCs(hwnd);
  px::DestroyCaretOf(hwnd);
  // SetWindowRgn made the region the window's property, so it is deleted here.
  if (pWnd->hrgnWindow) DeleteObject(pWnd->hrgnWindow);
  if (px::LockedWindow() == hwnd) px::SetLockedWindow(nullptr);
  pWnd->pClass->nWindows--;
  // Once the handle is out of the table LookupWindow no longer finds it, which is how callers
  // further up the stack notice that the window is gone.
  px::Handles().Remove(px::FromHandle(hwnd));
  delete pWnd;
}

// Sends WM_DESTROY from the top down. Handlers may destroy windows or change the child list, so
// the window is looked up again after the message and the loop walks a copy. Setting bDestroying
// before a child's turn makes a DestroyWindow call on it from a handler return at once, so the
// child is not taken through the sequence twice.
void SendDestroy(HWND hwnd) {
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  WindowObject* pWnd = LookupWindow(hwnd);
  if (!pWnd) return;
  for (HWND hwndChild : std::vector<HWND>(pWnd->children)) {
    if (WindowObject* pChild = LookupWindow(hwndChild); pChild && !pChild->bDestroying) {
      pChild->bDestroying = true;
      SendDestroy(hwndChild);
    }
  }
}

// Runs from the bottom up, opposite to SendDestroy: children get WM_NCDESTROY and are freed while
// their parent's record still exists. Handles that no longer resolve are skipped.
void SendNcDestroyAndFree(HWND hwnd) {
  WindowObject* pWnd = LookupWindow(hwnd);
  if (!pWnd) return;
  for (HWND hwndChild : std::vector<HWND>(pWnd->children)) SendNcDestroyAndFree(hwndChild);
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  if ((pWnd = LookupWindow(hwnd)) == nullptr) return;
  // The menu bar goes with its window (a program that shares a bar takes it off first); a
  // creation that fails leaves the caller's menu alone.
  HMENU hMenuBar = px::MenuBarOf(*pWnd);
  // bCreated is set only once WM_CREATE has succeeded. A class menu was loaded just for this
  // window, so it is destroyed even when creation fails.
  if (hMenuBar && (pWnd->bCreated || pWnd->bClassMenu)) {
    // id holds the menu handle here; clearing it first keeps the record from naming a destroyed
    // menu.
    pWnd->id = 0;
    DestroyMenu(hMenuBar);
  }
  FreeWindow(pWnd);
}

// A window that is not a child and got no menu shows its class's menu, if the class names one.
HMENU ClassMenuFor(const px::WindowClass& windowClass, DWORD dwStyle, HMENU hMenu, HINSTANCE hInstance) {
  // For a child, hMenu is its control id and must come back unchanged, even when it is 0.
  if ((dwStyle & WS_CHILD) || hMenu || !windowClass.info.lpszMenuName) return hMenu;
  // The menu is loaded from the class's module; the creator's instance serves only when the class
  // has none.
  HINSTANCE hClassInstance = windowClass.info.hInstance ? windowClass.info.hInstance : hInstance;
  return LoadMenuA(hClassInstance, windowClass.info.lpszMenuName);
}

void NotifyParents(WindowObject* pWnd, UINT event) {
  if (!(pWnd->dwStyle & WS_CHILD) || (pWnd->dwExStyle & WS_EX_NOPARENTNOTIFY)) return;
  // The id is cut to 16 bits to fit the high word: creating a child with id 5 sends
  // MAKEWPARAM(WM_CREATE, 5).
  WPARAM wParam = MAKEWPARAM(event, static_cast<WORD>(pWnd->id));
  LPARAM lParam = reinterpret_cast<LPARAM>(pWnd->hwnd);
  // Up the chain of parents, stopping after the first that is not a child itself.
  HWND hwndParent = pWnd->hwndParent;
  while (WindowObject* pParent = LookupWindow(hwndParent)) {
    if (pParent == px::DesktopObject()) break;
    bool bChild = (pParent->dwStyle & WS_CHILD) && !(pParent->dwExStyle & WS_EX_NOPARENTNOTIFY);
    // Read before sending, because the handler may destroy this parent and its record with it.
    HWND hwndNext = pParent->hwndParent;
    SendMessage(hwndParent, WM_PARENTNOTIFY, wParam, lParam);
    if (!bChild) break;
    hwndParent = hwndNext;
  }
}

}  // namespace

// Builds the record, links it into the tree and then sends the creation messages. Hooks and
// messages run program code that may destroy the window, so pWnd must be looked up again by handle
// after each of them; a window that is gone ends the creation with null.
HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam) {
  px::WindowClass* pClass = px::FindWindowClass(lpClassName);
  if (!pClass) {
    if (IS_INTRESOURCE(lpClassName)) {
      PxSetLastErrorText(ERROR_CANNOT_FIND_WND_CLASS, "no window class with atom %u",
                         static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(lpClassName)));
    } else {
      PxSetLastErrorText(ERROR_CANNOT_FIND_WND_CLASS, "no window class named \"%s\" is registered", lpClassName);
    }
    return nullptr;
  }
  WindowObject* pDesktop = px::DesktopObject();
  WindowObject* pParent = nullptr;
  WindowObject* pOwner = nullptr;
  if (dwStyle & WS_CHILD) {
    pParent = LookupWindow(hWndParent);
    if (!pParent) {
      PxSetLastErrorText(ERROR_TLW_WITH_WSCHILD, "a WS_CHILD window needs a parent window");
      return nullptr;
    }
  } else {
    pParent = pDesktop;
    // HWND_MESSAGE is a marker and not a window to look up, so it leaves the new window without an
    // owner.
    if (hWndParent && hWndParent != HWND_MESSAGE) {
      pOwner = LookupWindow(hWndParent);
      if (!pOwner) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
      }
      pOwner = px::TopLevelOf(pOwner);  // the owner is always a top-level window
    }
  }
  // WS_OVERLAPPED has no bit of its own: a window is overlapped when it is neither a child nor a
  // popup.
  if (!(dwStyle & (WS_CHILD | WS_POPUP))) {
    dwStyle |= WS_CLIPSIBLINGS | WS_CAPTION;  // overlapped windows always have a caption
    ApplyDefaultPlacement(dwStyle, &X, &Y, &nWidth, &nHeight);
  } else {
    // Children and popups take no part in the cascade; a default position or size means 0 for
    // them.
    if (X == CW_USEDEFAULT) X = Y = 0;
    if (nWidth == CW_USEDEFAULT) nWidth = nHeight = 0;
  }
  if ((dwStyle & WS_DLGFRAME) || (dwExStyle & WS_EX_DLGMODALFRAME) || (dwStyle & WS_THICKFRAME))
    dwExStyle |= WS_EX_WINDOWEDGE;

  auto* pWnd = new WindowObject;
  pWnd->pClass = pClass;
  // FreeWindow lowers this count again, so a creation that fails after this point has to end
  // there, or the class could never be unregistered.
  pClass->nWindows++;
  pWnd->hwnd = px::ToHandle<HWND>(px::Handles().Insert(px::HandleType::Window, pWnd));
  HWND hwnd = pWnd->hwnd;
  pWnd->threadId = GetCurrentThreadId();
  // WS_VISIBLE is held back until ShowWindow at the end, so the creation messages run on a hidden
  // window. The CREATESTRUCT below still carries the full style.
  pWnd->dwStyle = dwStyle & ~WS_VISIBLE;
  pWnd->dwExStyle = dwExStyle;
  pWnd->hwndParent = pParent->hwnd;
  pWnd->hwndOwner = pOwner ? pOwner->hwnd : nullptr;
  pWnd->wndProc = pClass->info.lpfnWndProc;
  pWnd->hInstance = hInstance;
  // One field serves two uses: the control id of a child, the menu handle of other windows.
  pWnd->id = reinterpret_cast<LONG_PTR>(hMenu);
  pWnd->extraBytes.assign(static_cast<size_t>(pClass->info.cbWndExtra), 0);
  for (SCROLLINFO& si : pWnd->scroll) si = SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, 0, 100, 0, 0, 0};
  POINT ptOriginScreen = px::ParentClientOrigin(pWnd);
  RECT rcPlacedParent = px::PlacementRect(pWnd, X, Y, nWidth, nHeight);  // parent client coordinates
  X = rcPlacedParent.left;
  Y = rcPlacedParent.top;
  nWidth = rcPlacedParent.right - rcPlacedParent.left;
  nHeight = rcPlacedParent.bottom - rcPlacedParent.top;
  pWnd->rcWindowScreen = rcPlacedParent;
  // Placement works in the parent's client coordinates and the record in screen coordinates: a
  // child at (10, 20) whose parent's client area starts at (100, 50) is stored at (110, 70).
  OffsetRect(&pWnd->rcWindowScreen, ptOriginScreen.x, ptOriginScreen.y);
  // Until WM_NCCALCSIZE has been answered, the client area equals the whole window.
  pWnd->rcClientScreen = pWnd->rcWindowScreen;
  pWnd->rcNormalParentClient = rcPlacedParent;
  // Children join at the bottom of their siblings (so the first made comes first), top-level
  // windows at the top.
  px::LinkWindow(pWnd, (dwStyle & WS_CHILD) ? HWND_BOTTOM : HWND_TOP);

  // The structure's own order puts height before width and Y before X.
  CREATESTRUCT cs = {lpParam, hInstance, hMenu, hWndParent, nHeight, nWidth, Y, X,
                     static_cast<LONG>(dwStyle), lpWindowName, lpClassName, dwExStyle};

  CBT_CREATEWND cbt = {&cs, (dwStyle & WS_CHILD) ? HWND_BOTTOM : HWND_TOP};
  if (px::CallCbtHooks(HCBT_CREATEWND, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&cbt))) {
    // Refused before any message: the window goes without a word.
    if ((pWnd = LookupWindow(hwnd)) != nullptr) FreeWindow(pWnd);
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (!(pWnd = LookupWindow(hwnd))) return nullptr;
  // Loaded after the hook, so a window refused there never loads a menu. cs is updated too, so
  // that WM_NCCREATE and WM_CREATE see the menu really used.
  if (HMENU hClassMenu = ClassMenuFor(*pClass, dwStyle, hMenu, hInstance); hClassMenu != hMenu) {
    pWnd->id = reinterpret_cast<LONG_PTR>(hClassMenu);
    cs.hMenu = hClassMenu;
    pWnd->bClassMenu = hClassMenu != nullptr;
  }

  if (!(dwStyle & WS_CHILD)) {
    MINMAXINFO mmi = {};
    int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    int cyScreen = GetSystemMetrics(SM_CYSCREEN);
    mmi.ptMaxSize = POINT{cxScreen, cyScreen};
    mmi.ptMaxPosition = POINT{0, 0};
    mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = POINT{cxScreen + 2 * GetSystemMetrics(SM_CXFRAME), cyScreen + 2 * GetSystemMetrics(SM_CYFRAME)};
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    if (!(pWnd = LookupWindow(hwnd))) return nullptr;
    // Other windows get the message too, but their size stays as placed. Here a width of 50
    // against a minimum of 112 becomes 112, and cs takes the new size for the messages that
    // follow.
    if (dwStyle & WS_THICKFRAME) {
      // A sizable window is made within the tracking limits it asked for.
      int cx = nWidth < mmi.ptMinTrackSize.x ? mmi.ptMinTrackSize.x : nWidth > mmi.ptMaxTrackSize.x ? mmi.ptMaxTrackSize.x : nWidth;
      int cy = nHeight < mmi.ptMinTrackSize.y ? mmi.ptMinTrackSize.y : nHeight > mmi.ptMaxTrackSize.y ? mmi.ptMaxTrackSize.y : nHeight;
      // The sum is made in long long because left plus width may not fit an int; the result is
      // then clamped.
      pWnd->rcWindowScreen.right = PxClampCoord(static_cast<long long>(pWnd->rcWindowScreen.left) + cx);
      pWnd->rcWindowScreen.bottom = PxClampCoord(static_cast<long long>(pWnd->rcWindowScreen.top) + cy);
      pWnd->rcClientScreen = pWnd->rcWindowScreen;
      cs.cx = cx;
      cs.cy = cy;
    }
  }

  // Zero from WM_NCCREATE refuses the window. It goes without WM_DESTROY, getting WM_NCDESTROY
  // alone, and with bCreated still false the caller's menu is kept.
  if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    if (LookupWindow(hwnd)) SendNcDestroyAndFree(hwnd);
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (!(pWnd = LookupWindow(hwnd))) return nullptr;

  // WM_NCCALCSIZE turns the window rectangle (as the size limits left it) into the client's.
  RECT rcClientParent = pWnd->rcWindowScreen;
  // The handler works in the parent's client coordinates, so the rectangle is shifted there and
  // its answer shifted back.
  OffsetRect(&rcClientParent, -ptOriginScreen.x, -ptOriginScreen.y);
  SendMessage(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rcClientParent));
  if (!(pWnd = LookupWindow(hwnd))) return nullptr;
  RECT rcClientScreen = rcClientParent;
  OffsetRect(&rcClientScreen, ptOriginScreen.x, ptOriginScreen.y);
  // Whatever the handler answers, the client area cannot reach outside the window.
  IntersectRect(&pWnd->rcClientScreen, &rcClientScreen, &pWnd->rcWindowScreen);
  // IntersectRect sets an empty result to all zeros, which would lose the position. A rectangle of
  // no size at the answered corner keeps it for WM_MOVE.
  if (IsRectEmpty(&pWnd->rcClientScreen)) {
    SetRect(&pWnd->rcClientScreen, rcClientScreen.left, rcClientScreen.top, rcClientScreen.left, rcClientScreen.top);
  }

  // Refusing with -1 takes the full DestroyWindow path, so here WM_DESTROY is sent as well, unlike
  // after a refused WM_NCCREATE.
  if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (!(pWnd = LookupWindow(hwnd))) return nullptr;
  // From here on, destroying the window announces its hiding with WM_SHOWWINDOW and takes its menu
  // bar along.
  pWnd->bCreated = true;

  WPARAM sizeType = (pWnd->dwStyle & WS_MAXIMIZE) ? SIZE_MAXIMIZED : (pWnd->dwStyle & WS_MINIMIZE) ? SIZE_MINIMIZED : SIZE_RESTORED;
  SendMessage(hwnd, WM_SIZE, sizeType,
              px::ClientSizeLParam(pWnd));
  if (!(pWnd = LookupWindow(hwnd))) return nullptr;
  SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(pWnd->rcClientScreen.left - ptOriginScreen.x, pWnd->rcClientScreen.top - ptOriginScreen.y));
  if (!(pWnd = LookupWindow(hwnd))) return nullptr;

  NotifyParents(pWnd, WM_CREATE);
  if (!(pWnd = LookupWindow(hwnd))) return nullptr;

  if (dwStyle & WS_VISIBLE) {
    int nShow = (dwStyle & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : (dwStyle & WS_MINIMIZE) ? SW_SHOWMINIMIZED : SW_SHOW;
    // The bits are cleared so that ShowWindow starts from a restored window and makes the change
    // of state itself.
    if (dwStyle & (WS_MAXIMIZE | WS_MINIMIZE)) pWnd->dwStyle &= ~(WS_MAXIMIZE | WS_MINIMIZE);
    ShowWindow(hwnd, nShow);
  }
  return LookupWindow(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hWnd) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd || pWnd == px::DesktopObject()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Handlers may call DestroyWindow on a window already on its way out; the nested call reports
  // success and leaves the work to the outer one.
  if (pWnd->bDestroying) return TRUE;
  // A hook can veto the destruction; nothing has been changed yet, so the window simply lives on.
  if (px::CallCbtHooks(HCBT_DESTROYWND, reinterpret_cast<WPARAM>(hWnd), 0)) return FALSE;
  if (!(pWnd = LookupWindow(hWnd)) || pWnd->bDestroying) return TRUE;
  pWnd->bDestroying = true;

  // Owned windows go first.
  for (HWND hwndOwned : px::OwnedWindows(hWnd)) {
    WindowObject* pOwned = LookupWindow(hwndOwned);
    // Handlers run by earlier turns of this loop may have destroyed this window or given it
    // another owner, so both are checked again.
    if (pOwned && pOwned->hwndOwner == hWnd) DestroyWindow(hwndOwned);
  }
  if (!(pWnd = LookupWindow(hWnd))) return TRUE;

  if (pWnd->dwStyle & WS_VISIBLE) {
    // A window that became visible before its creation was finished is hidden without this
    // announcement.
    if (pWnd->bCreated) {
      SendMessage(hWnd, WM_SHOWWINDOW, FALSE, 0);
      if (!(pWnd = LookupWindow(hWnd))) return TRUE;
    }
    SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!(pWnd = LookupWindow(hWnd))) return TRUE;
  }
  px::WindowLeavingScreen(hWnd, true);
  if (!(pWnd = LookupWindow(hWnd))) return TRUE;

  NotifyParents(pWnd, WM_DESTROY);
  if (!LookupWindow(hWnd)) return TRUE;
  // Two passes over the tree: WM_DESTROY goes out while the children's records are still in place,
  // and only then are the records freed.
  SendDestroy(hWnd);
  SendNcDestroyAndFree(hWnd);
  px::RefreshWindowDCs();
  return TRUE;
}
