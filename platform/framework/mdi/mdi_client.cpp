// The "MDIClient" window class, DefFrameProc and DefMDIChildProc.
#include "platform/framework/mdi/mdi_client.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr const char* kStateProp = "PxMdiClientState";
// The list stops at nine, so a tenth child has an id and can be active but gets no menu item.
constexpr size_t kMaxListed = 9;  // children named in the window menu

// A client window owns one of these: MdiClientProc allocates it on WM_CREATE, hangs it on the
// window as the kStateProp property and deletes it on WM_NCDESTROY. Outside that span StateOf
// gives null, so its callers test for that.
struct MdiClientState {
  HMENU hWindowMenu = nullptr;
  UINT idFirstChild = 0;
  std::vector<HWND> children;  // in creation order: child i has id idFirstChild + i
  HWND hWndActive = nullptr;
  // Tells RefreshWindowMenu which ids to take out again and DefFrameProcA which command ids belong
  // to the list.
  size_t nListed = 0;        // children the window menu names now
  bool bSeparator = false;   // the separator before them is ours
};

MdiClientState* StateOf(HWND hWndClient) { return static_cast<MdiClientState*>(::GetProp(hWndClient, kStateProp)); }

bool IsChildOf(const MdiClientState& state, HWND hWnd) {
  return hWnd && std::find(state.children.begin(), state.children.end(), hWnd) != state.children.end();
}

// Rebuilds the list from scratch: it takes out what the previous call added, going by nListed and
// bSeparator, then appends the present children. It has to run after a change to the children,
// their titles or the active one, or the menu goes stale.
void RefreshWindowMenu(MdiClientState& state) {
  HMENU hMenu = state.hWindowMenu;
  if (!hMenu || !::IsMenu(hMenu)) return;
  for (size_t i = 0; i < state.nListed; ++i) {
    ::RemoveMenu(hMenu, state.idFirstChild + static_cast<UINT>(i), MF_BYCOMMAND);
  }
  int nCount = ::GetMenuItemCount(hMenu);
  // With the listed items gone, the separator should be the last item. A separator has id 0, so
  // the test spares a command that the program has appended since.
  if (state.bSeparator && nCount > 0 && ::GetMenuItemID(hMenu, nCount - 1) == 0) {
    ::RemoveMenu(hMenu, static_cast<UINT>(nCount - 1), MF_BYPOSITION);
  }
  state.nListed = 0;
  state.bSeparator = false;
  if (state.children.empty()) return;
  if (::GetMenuItemCount(hMenu) > 0) {
    ::AppendMenu(hMenu, MF_SEPARATOR, 0, nullptr);
    state.bSeparator = true;
  }
  for (size_t i = 0; i < state.children.size() && i < kMaxListed; ++i) {
    char szTitle[128] = "";
    ::GetWindowText(state.children[i], szTitle, sizeof szTitle);
    std::string strItem = "&" + std::to_string(i + 1) + " " + szTitle;
    UINT nFlags = MF_STRING | (state.children[i] == state.hWndActive ? MF_CHECKED : MF_UNCHECKED);
    ::AppendMenu(hMenu, nFlags, state.idFirstChild + static_cast<UINT>(i), strItem.c_str());
    state.nListed = i + 1;
  }
}

// Makes hWndNew the active child, or leaves none active when it is null. A window outside the list
// is ignored, so a child has to be in state.children before it can be activated.
void Activate(HWND hWndClient, MdiClientState& state, HWND hWndNew) {
  if (hWndNew == state.hWndActive || (hWndNew && !IsChildOf(state, hWndNew))) return;
  HWND hWndOld = state.hWndActive;
  // Stored before the messages go out, so that a handler asking WM_MDIGETACTIVE sees the new child
  // and one that activates the same child again returns at once.
  state.hWndActive = hWndNew;
  // A maximized child hands its maximized state on.
  bool bMaximized = hWndOld && ::IsWindow(hWndOld) && ::IsZoomed(hWndOld);
  if (hWndOld && ::IsWindow(hWndOld)) {
    ::SendMessage(hWndOld, WM_NCACTIVATE, FALSE, 0);
    ::SendMessage(hWndOld, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWndOld), reinterpret_cast<LPARAM>(hWndNew));
  }
  if (hWndNew) {
    if (bMaximized) {
      ::ShowWindow(hWndNew, SW_SHOWMAXIMIZED);
      // The messages sent above may have destroyed the old child, hence the second IsWindow.
      if (::IsWindow(hWndOld)) ::ShowWindow(hWndOld, SW_RESTORE);
    }
    ::SetWindowPos(hWndNew, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::SendMessage(hWndNew, WM_NCACTIVATE, TRUE, 0);
    ::SendMessage(hWndNew, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWndOld), reinterpret_cast<LPARAM>(hWndNew));
    // The child takes the focus when its frame is the window the user works in.
    if (state.hWndActive == hWndNew && ::GetActiveWindow() == ::GetAncestor(hWndClient, GA_ROOT)) {
      HWND hWndFocus = ::GetFocus();
      // Focus that is already on a window inside the child stays where it is.
      if (!hWndFocus || !::IsChild(hWndNew, hWndFocus)) ::SetFocus(hWndNew);
    }
  }
  RefreshWindowMenu(state);
}

HWND CreateChild(HWND hWndClient, MdiClientState& state, const MDICREATESTRUCT* pmcs) {
  if (!pmcs) return nullptr;
  // WS_VISIBLE and WS_MAXIMIZE are held back here and applied through ShowWindow once the child is
  // in the list.
  DWORD dwStyle = (pmcs->style & ~static_cast<DWORD>(WS_POPUP | WS_VISIBLE | WS_MAXIMIZE)) | WS_CHILD | WS_CLIPSIBLINGS |
                  WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  RECT rcClient;
  ::GetClientRect(hWndClient, &rcClient);
  int nOffset = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYFRAME);
  // Steps children down and to the right and starts over after eight: with an offset of 30,
  // children 0, 1 and 7 start at 0, 30 and 210, and child 8 at 0 again.
  int nCascade = static_cast<int>(state.children.size() % 8) * nOffset;
  int x = pmcs->x == CW_USEDEFAULT ? nCascade : pmcs->x;
  // x decides for both coordinates: a y given along with x = CW_USEDEFAULT is ignored. cx does the
  // same for cy below.
  int y = pmcs->x == CW_USEDEFAULT ? nCascade : pmcs->y;
  // The default size is three quarters of the client, at least 100 by 60: a client of 800 by 600
  // gives 600 by 450.
  int cx = pmcs->cx == CW_USEDEFAULT ? std::max(rcClient.right * 3 / 4, 100) : pmcs->cx;
  int cy = pmcs->cx == CW_USEDEFAULT ? std::max(rcClient.bottom * 3 / 4, 60) : pmcs->cy;
  UINT nID = state.idFirstChild + static_cast<UINT>(state.children.size());
  HWND hWnd = ::CreateWindowEx(WS_EX_MDICHILD, pmcs->szClass, pmcs->szTitle, dwStyle, x, y, cx, cy, hWndClient,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pmcs->hOwner,
                               const_cast<MDICREATESTRUCT*>(pmcs));
  // The creation may have destroyed the client, or the child may be gone already.
  if (!hWnd || !::IsWindow(hWnd) || StateOf(hWndClient) != &state) return nullptr;
  // Until this line DefMDIChildProcA does not find the child in the list and leaves its messages
  // to DefWindowProc, so creation messages cannot activate it.
  state.children.push_back(hWnd);
  if (pmcs->style & WS_VISIBLE) {
    ::ShowWindow(hWnd, (pmcs->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
    Activate(hWndClient, state, hWnd);
  } else {
    RefreshWindowMenu(state);
  }
  return hWnd;
}

// Works in a fixed order: activation passes on while the child is still listed and can be told of
// it, then the child leaves the list and the menu, and only then is its window destroyed.
void DestroyChild(HWND hWndClient, MdiClientState& state, HWND hWndChild) {
  if (!IsChildOf(state, hWndChild)) return;
  if (state.hWndActive == hWndChild) {
    // The next child below it in z-order becomes the active one.
    HWND hWndNext = ::GetWindow(hWndChild, GW_HWNDNEXT);
    while (hWndNext && !IsChildOf(state, hWndNext)) hWndNext = ::GetWindow(hWndNext, GW_HWNDNEXT);
    // Nothing lies below the child, so the search goes on from the top of the z-order, skipping
    // the child itself.
    if (!hWndNext) hWndNext = ::GetWindow(hWndChild, GW_HWNDFIRST);
    while (hWndNext && (hWndNext == hWndChild || !IsChildOf(state, hWndNext))) hWndNext = ::GetWindow(hWndNext, GW_HWNDNEXT);
    if (hWndNext) {
      Activate(hWndClient, state, hWndNext);
    } else {
      // It was the only child in the z-order, so it is told that it loses activation to no one.
      state.hWndActive = nullptr;
      ::SendMessage(hWndChild, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWndChild), 0);
    }
  }
  state.children.erase(std::find(state.children.begin(), state.children.end(), hWndChild));
  // Closes the gap in the ids. When the first of three children goes, the others move from
  // idFirstChild + 1 and + 2 to + 0 and + 1; DefFrameProcA relies on this to turn an id into an
  // index.
  for (size_t i = 0; i < state.children.size(); ++i) {
    ::SetDlgCtrlID(state.children[i], static_cast<int>(state.idFirstChild + i));
  }
  RefreshWindowMenu(state);
  ::DestroyWindow(hWndChild);
}

// Goes round the children in creation order, not z-order. A null or unknown hWndFrom means
// starting from the active child, or from the first one if none is active.
void ActivateNext(HWND hWndClient, MdiClientState& state, HWND hWndFrom, bool bPrevious) {
  if (state.children.empty()) return;
  if (!IsChildOf(state, hWndFrom)) hWndFrom = state.hWndActive ? state.hWndActive : state.children.front();
  auto it = std::find(state.children.begin(), state.children.end(), hWndFrom);
  size_t n = state.children.size();
  size_t i = static_cast<size_t>(it - state.children.begin());
  // Adding n before subtracting keeps the unsigned index from dropping below zero. With three
  // children, previous from 0 gives (0 + 3 - 1) % 3 = 2, and next from 2 gives 0.
  Activate(hWndClient, state, state.children[bPrevious ? (i + n - 1) % n : (i + 1) % n]);
}

// The children an arrangement moves: shown and not minimized.
std::vector<HWND> Arrangeable(const MdiClientState& state, bool bSkipDisabled) {
  std::vector<HWND> windows;
  for (HWND hWnd : state.children) {
    if (!::IsWindowVisible(hWnd) || ::IsIconic(hWnd) || (bSkipDisabled && !::IsWindowEnabled(hWnd))) continue;
    // Collecting has a side effect: a maximized child is restored, so that the position it gets
    // next applies to a normal window.
    if (::IsZoomed(hWnd)) ::ShowWindow(hWnd, SW_RESTORE);
    windows.push_back(hWnd);
  }
  return windows;
}

void Tile(HWND hWndClient, const MdiClientState& state, UINT nFlags) {
  std::vector<HWND> windows = Arrangeable(state, (nFlags & MDITILE_SKIPDISABLED) != 0);
  if (windows.empty()) return;
  RECT rcClient;
  ::GetClientRect(hWndClient, &rcClient);
  // A grid: side by side for vertical tiling, one above the other for horizontal.
  int n = static_cast<int>(windows.size());
  // nMajor is the longer side of the grid. Up to three windows make a single row or column.
  int nMajor = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  if (n <= 3) nMajor = n;
  // Five windows give nMajor = 3: vertical tiling makes 3 columns of up to 2 rows, horizontal
  // tiling 2 columns of up to 3 rows.
  int nCols = (nFlags & MDITILE_HORIZONTAL) ? (n + nMajor - 1) / nMajor : nMajor;
  int nRows = (n + nCols - 1) / nCols;
  for (int i = 0; i < n; ++i) {
    int nCol = i / nRows;
    int nRow = i % nRows;
    // The last column may hold fewer windows, which then share its full height: with five windows
    // tiled vertically, the fifth fills the third column alone.
    int nRowsInCol = std::min(nRows, n - nCol * nRows);
    // Both edges come from the same formula, so neighbours meet without gaps despite the rounding:
    // a width of 1000 in 3 columns splits at 333 and 666.
    int x0 = rcClient.right * nCol / nCols, x1 = rcClient.right * (nCol + 1) / nCols;
    int y0 = rcClient.bottom * nRow / nRowsInCol, y1 = rcClient.bottom * (nRow + 1) / nRowsInCol;
    ::MoveWindow(windows[static_cast<size_t>(i)], x0, y0, x1 - x0, y1 - y0, TRUE);
  }
}

void Cascade(HWND hWndClient, const MdiClientState& state, UINT nFlags) {
  std::vector<HWND> windows = Arrangeable(state, (nFlags & MDITILE_SKIPDISABLED) != 0);
  // The active child ends on top.
  auto itActive = std::find(windows.begin(), windows.end(), state.hWndActive);
  // Moves the active child to the end and keeps the order of the others; the loop below puts each
  // window on top of the one before.
  if (itActive != windows.end()) std::rotate(itActive, itActive + 1, windows.end());
  RECT rcClient;
  ::GetClientRect(hWndClient, &rcClient);
  int nOffset = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYFRAME);
  int n = static_cast<int>(windows.size());
  // The windows shrink so that the last one still ends at the client's edge, but not below half
  // the client: width 1000, offset 30 and four windows give 910.
  int cx = std::max(rcClient.right - (n - 1) * nOffset, rcClient.right / 2);
  int cy = std::max(rcClient.bottom - (n - 1) * nOffset, rcClient.bottom / 2);
  for (int i = 0; i < n; ++i) {
    HWND hWnd = windows[static_cast<size_t>(i)];
    ::SetWindowPos(hWnd, HWND_TOP, i * nOffset, i * nOffset, cx, cy, SWP_NOACTIVATE);
  }
}

LRESULT CALLBACK MdiClientProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  MdiClientState* pState = StateOf(hWnd);
  if (uMsg == WM_CREATE) {
    auto* pcs = reinterpret_cast<LPCREATESTRUCT>(lParam);
    // Without creation parameters the client keeps a null window menu and numbers its children
    // from 0.
    auto* pccs = pcs ? static_cast<const CLIENTCREATESTRUCT*>(pcs->lpCreateParams) : nullptr;
    auto* pNew = new MdiClientState;
    if (pccs) {
      pNew->hWindowMenu = pccs->hWindowMenu;
      pNew->idFirstChild = pccs->idFirstChild;
    }
    ::SetProp(hWnd, kStateProp, pNew);
    // Its scroll bars show only while children lie outside it; they start hidden.
    ::ShowScrollBar(hWnd, SB_BOTH, FALSE);
    return 0;
  }
  if (uMsg == WM_NCDESTROY) {
    // The property goes first, so StateOf finds nothing while the default procedure finishes.
    delete static_cast<MdiClientState*>(::RemoveProp(hWnd, kStateProp));
    return ::DefWindowProc(hWnd, uMsg, wParam, lParam);
  }
  // Messages that arrive before WM_CREATE, such as WM_NCCREATE, have no state to work on.
  if (!pState) return ::DefWindowProc(hWnd, uMsg, wParam, lParam);
  MdiClientState& state = *pState;
  switch (uMsg) {
    case WM_MDICREATE: return reinterpret_cast<LRESULT>(CreateChild(hWnd, state, reinterpret_cast<const MDICREATESTRUCT*>(lParam)));
    case WM_MDIDESTROY: DestroyChild(hWnd, state, reinterpret_cast<HWND>(wParam)); return 0;
    case WM_MDIACTIVATE: Activate(hWnd, state, reinterpret_cast<HWND>(wParam)); return 0;
    case WM_MDIGETACTIVE:
      if (lParam) *reinterpret_cast<BOOL*>(lParam) = state.hWndActive && ::IsZoomed(state.hWndActive);
      return reinterpret_cast<LRESULT>(state.hWndActive);
    case WM_MDINEXT: ActivateNext(hWnd, state, reinterpret_cast<HWND>(wParam), lParam != 0); return 0;
    case WM_MDIMAXIMIZE:
      if (IsChildOf(state, reinterpret_cast<HWND>(wParam))) ::ShowWindow(reinterpret_cast<HWND>(wParam), SW_SHOWMAXIMIZED);
      return 0;
    case WM_MDIRESTORE:
      if (IsChildOf(state, reinterpret_cast<HWND>(wParam))) ::ShowWindow(reinterpret_cast<HWND>(wParam), SW_RESTORE);
      return 0;
    case WM_MDITILE: Tile(hWnd, state, static_cast<UINT>(wParam)); return TRUE;
    case WM_MDICASCADE: Cascade(hWnd, state, static_cast<UINT>(wParam)); return TRUE;
    case WM_MDISETMENU: {
      HWND hWndFrame = ::GetParent(hWnd);
      HMENU hMenuOld = ::GetMenu(hWndFrame);
      auto hMenuFrame = reinterpret_cast<HMENU>(wParam);
      auto hMenuWindow = reinterpret_cast<HMENU>(lParam);
      if (hMenuWindow && hMenuWindow != state.hWindowMenu) {
        // The list moves from the old window menu to the new one.
        std::vector<HWND> children;
        // With the children swapped out, the refresh only removes the old menu's items; the second
        // swap puts them back for the refresh of the new menu.
        children.swap(state.children);
        RefreshWindowMenu(state);
        children.swap(state.children);
        state.hWindowMenu = hMenuWindow;
      }
      // A null or unchanged bar leaves the frame's menu alone, yet the reply is the previous bar
      // either way.
      if (hMenuFrame && hMenuFrame != hMenuOld) ::SetMenu(hWndFrame, hMenuFrame);
      RefreshWindowMenu(state);
      return reinterpret_cast<LRESULT>(hMenuOld);
    }
    case WM_MDIREFRESHMENU:
      RefreshWindowMenu(state);
      return reinterpret_cast<LRESULT>(::GetMenu(::GetParent(hWnd)));
    case WM_SETFOCUS:
      // Second step of the focus chain: DefFrameProcA sends the frame's focus here, and it goes on
      // to the active child.
      if (state.hWndActive && ::IsWindow(state.hWndActive)) ::SetFocus(state.hWndActive);
      return 0;
    case WM_SIZE:
      // A maximized child has to follow the client's new size.
      if (state.hWndActive && ::IsZoomed(state.hWndActive)) {
        ::MoveWindow(state.hWndActive, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      }
      return ::DefWindowProc(hWnd, uMsg, wParam, lParam);
    default: return ::DefWindowProc(hWnd, uMsg, wParam, lParam);
  }
}

}  // namespace

BOOL PxRegisterMdiClientClass() {
  WNDCLASS wc = {};
  // Makes repeated calls harmless: the class is registered once.
  if (::GetClassInfo(nullptr, PX_MDICLIENT_CLASS, &wc)) return TRUE;
  wc.lpfnWndProc = &MdiClientProc;
  wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  // A class brush may be a system colour index plus one, which keeps index 0 distinct from a null
  // brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_APPWORKSPACE + 1));
  wc.lpszClassName = PX_MDICLIENT_CLASS;
  return ::RegisterClass(&wc) != 0;
}

LRESULT DefFrameProcA(HWND hWnd, HWND hWndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  MdiClientState* pState = hWndMDIClient ? StateOf(hWndMDIClient) : nullptr;
  switch (uMsg) {
    case WM_COMMAND:
      if (pState && lParam == 0) {
        UINT nID = LOWORD(wParam);
        // The bound is nListed, not the number of children: with three listed, only idFirstChild
        // to idFirstChild + 2 are taken here.
        if (nID >= pState->idFirstChild && nID < pState->idFirstChild + pState->nListed) {
          Activate(hWndMDIClient, *pState, pState->children[nID - pState->idFirstChild]);
          return 0;
        }
      }
      break;
    case WM_SETFOCUS:
      if (::IsWindow(hWndMDIClient)) ::SetFocus(hWndMDIClient);
      return 0;
    case WM_SIZE:
      if (::IsWindow(hWndMDIClient)) ::MoveWindow(hWndMDIClient, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    default: break;
  }
  return ::DefWindowProc(hWnd, uMsg, wParam, lParam);
}

LRESULT DefMDIChildProcA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  HWND hWndClient = ::GetParent(hWnd);
  MdiClientState* pState = hWndClient ? StateOf(hWndClient) : nullptr;
  // Also covers a child that DestroyChild has just taken off the list, whose last messages get
  // plain default handling.
  if (!pState || !IsChildOf(*pState, hWnd)) return ::DefWindowProc(hWnd, uMsg, wParam, lParam);
  switch (uMsg) {
    case WM_CHILDACTIVATE: Activate(hWndClient, *pState, hWnd); return 0;
    case WM_NCLBUTTONDOWN:
    case WM_MOUSEACTIVATE:
      // Activates first, then lets the default handling of the click go on.
      Activate(hWndClient, *pState, hWnd);
      break;
    case WM_CLOSE: DestroyChild(hWndClient, *pState, hWnd); return 0;
    case WM_SETTEXT: {
      // The default stores the new title first, because the refresh reads it back with
      // GetWindowText. The state is looked up afresh afterwards.
      LRESULT lResult = ::DefWindowProc(hWnd, uMsg, wParam, lParam);
      if (MdiClientState* pStill = StateOf(hWndClient)) RefreshWindowMenu(*pStill);
      return lResult;
    }
    default: break;
  }
  return ::DefWindowProc(hWnd, uMsg, wParam, lParam);
}
