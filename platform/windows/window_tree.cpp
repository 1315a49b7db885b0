/*
 * Keeps the window tree and answers questions about it. A parent's children list holds handles
 * from the top of the z-order down, and handles are resolved through LookupWindow at each use.
 * LinkWindow and UnlinkWindow edit that list through hwndParent, and PlaceWindow combines them to
 * change the z-order; topmost and owner rules apply just to the desktop's children. Rectangles are
 * stored in screen coordinates, so moving a window means shifting its whole subtree. The
 * enumeration calls work on a copied order, because their callbacks may change the tree.
 */
#include "platform/windows/internal/window_tree.h"

#include <strings.h>

#include <algorithm>

#include "platform/base/coord_limits.h"
#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_object.h"
#include "platform/windows/window.h"

namespace px {
namespace {

// A handle that no longer resolves counts as not topmost, so it ends the scans below that measure
// the topmost run.
bool IsTopmost(HWND hwnd) {
  WindowObject* pWnd = LookupWindow(hwnd);
  return pWnd && (pWnd->dwExStyle & WS_EX_TOPMOST);
}

// Index in the list where the window goes; the list does not hold it.
size_t InsertIndex(const std::vector<HWND>& list, WindowObject* pWnd, HWND hwndInsertAfter, bool bTopLevel) {
  if (hwndInsertAfter == HWND_BOTTOM) return list.size();
  if (hwndInsertAfter == HWND_TOP || hwndInsertAfter == HWND_TOPMOST || hwndInsertAfter == HWND_NOTOPMOST) {
    // Child windows have no topmost band, so for them the top is index 0, as it is for a topmost
    // window.
    if (!bTopLevel || (pWnd->dwExStyle & WS_EX_TOPMOST)) return 0;
    size_t i = 0;  // below the topmost windows
    while (i < list.size() && IsTopmost(list[i])) ++i;
    return i;
  }
  auto it = std::find(list.begin(), list.end(), hwndInsertAfter);
  if (it == list.end()) return 0;
  size_t i = static_cast<size_t>(it - list.begin()) + 1;
  if (bTopLevel) {
    // A topmost window stays above the others and an ordinary one below the topmost ones.
    if (pWnd->dwExStyle & WS_EX_TOPMOST) {
      size_t nTopmost = 0;
      while (nTopmost < list.size() && IsTopmost(list[nTopmost])) ++nTopmost;
      // With {T1, T2, A, B}, T1 and T2 topmost, a topmost window placed after B gets min(4, 2) =
      // 2. An ordinary one placed after T1 starts at 1 and is pushed down to 2.
      i = std::min(i, nTopmost);
    } else {
      while (i < list.size() && IsTopmost(list[i])) ++i;
    }
  }
  return i;
}

// Owned windows stay directly above their owner, in their own order.
void KeepOwnedAboveOwners(std::vector<HWND>& list) {
  // A chain of owners can need several passes, since moving one window may leave its own owned
  // windows below it. The bound on passes also ends the loop if the ownership links form a cycle.
  for (size_t pass = 0; pass < list.size(); ++pass) {
    bool bMoved = false;
    for (size_t i = 0; i < list.size(); ++i) {
      WindowObject* pWnd = LookupWindow(list[i]);
      if (!pWnd || !pWnd->hwndOwner) continue;
      auto itOwner = std::find(list.begin(), list.end(), pWnd->hwndOwner);
      if (itOwner == list.end()) continue;
      size_t iOwner = static_cast<size_t>(itOwner - list.begin());
      WindowObject* pOwner = LookupWindow(pWnd->hwndOwner);
      // An ordinary owned window cannot rise above topmost windows to follow its owner.
      if (i < iOwner) continue;
      if (pOwner && (pOwner->dwExStyle & WS_EX_TOPMOST) && !(pWnd->dwExStyle & WS_EX_TOPMOST)) continue;
      // The window lies at or below its owner here, so erasing it leaves iOwner valid. Inserting
      // at the owner's index keeps the order of several owned windows: {O, A, B} becomes {A, O,
      // B}, then {A, B, O}.
      HWND hwnd = list[i];
      list.erase(list.begin() + static_cast<ptrdiff_t>(i));
      list.insert(list.begin() + static_cast<ptrdiff_t>(iOwner), hwnd);  // owner moved down by one
      bMoved = true;
    }
    if (!bMoved) break;
  }
}

}  // namespace

// Needs hwndParent already set and the window absent from the parent's list; a second link would
// enter the handle twice. Does nothing when the parent does not resolve.
void LinkWindow(WindowObject* pWnd, HWND hwndInsertAfter) {
  WindowObject* pParent = LookupWindow(pWnd->hwndParent);
  if (!pParent) return;
  bool bTopLevel = pParent == DesktopObject();
  auto& list = pParent->children;
  list.insert(list.begin() + static_cast<ptrdiff_t>(InsertIndex(list, pWnd, hwndInsertAfter, bTopLevel)), pWnd->hwnd);
  if (bTopLevel) KeepOwnedAboveOwners(list);
}

// Finds the list through hwndParent and leaves that field alone, so it must run before the parent
// is changed.
void UnlinkWindow(WindowObject* pWnd) {
  WindowObject* pParent = LookupWindow(pWnd->hwndParent);
  if (!pParent) return;
  std::erase(pParent->children, pWnd->hwnd);
}

// Returns true when the order of the siblings changed. A change to WS_EX_TOPMOST that leaves the
// order as it was gives false.
bool PlaceWindow(WindowObject* pWnd, HWND hwndInsertAfter) {
  WindowObject* pParent = LookupWindow(pWnd->hwndParent);
  if (!pParent || hwndInsertAfter == pWnd->hwnd) return false;
  // The style bit is settled before LinkWindow, because InsertIndex reads it to choose between the
  // topmost band and the ordinary one. HWND_TOP leaves the bit as it is.
  if (hwndInsertAfter == HWND_TOPMOST) pWnd->dwExStyle |= WS_EX_TOPMOST;
  if (hwndInsertAfter == HWND_NOTOPMOST || hwndInsertAfter == HWND_BOTTOM) pWnd->dwExStyle &= ~WS_EX_TOPMOST;
  std::vector<HWND> before = pParent->children;
  UnlinkWindow(pWnd);
  LinkWindow(pWnd, hwndInsertAfter);
  if (pParent == DesktopObject() && (hwndInsertAfter == HWND_TOP || hwndInsertAfter == HWND_TOPMOST)) {
    // Bringing a window up brings the windows it owns up with it.
    for (HWND hwndOwned : OwnedWindows(pWnd->hwnd)) {
      WindowObject* pOwned = LookupWindow(hwndOwned);
      if (!pOwned) continue;
      UnlinkWindow(pOwned);
      LinkWindow(pOwned, HWND_TOP);
    }
  }
  return before != pParent->children;
}

namespace {

// Adds in long long so that a sum such as 2000000000 + 2000000000 cannot overflow int before
// PxClampCoord sees it.
void OffsetInRange(RECT* prc, int dx, int dy) {
  *prc = RECT{PxClampCoord(static_cast<long long>(prc->left) + dx), PxClampCoord(static_cast<long long>(prc->top) + dy),
              PxClampCoord(static_cast<long long>(prc->right) + dx), PxClampCoord(static_cast<long long>(prc->bottom) + dy)};
}

}  // namespace

void OffsetDescendants(WindowObject* pWnd, int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  for (HWND hwndChild : pWnd->children) {
    WindowObject* pChild = LookupWindow(hwndChild);
    if (!pChild) continue;
    OffsetWindowTree(pChild, dx, dy);
  }
}

// Calls OffsetDescendants, which calls back here for each child, so the shift reaches every level.
// The window and client rectangles move together.
void OffsetWindowTree(WindowObject* pWnd, int dx, int dy) {
  OffsetInRange(&pWnd->rcWindowScreen, dx, dy);
  OffsetInRange(&pWnd->rcClientScreen, dx, dy);
  OffsetDescendants(pWnd, dx, dy);
}

std::vector<HWND> WindowAndDescendants(HWND hwnd) {
  std::vector<HWND> result;
  if (!LookupWindow(hwnd)) return result;
  result.push_back(hwnd);
  // The result doubles as the work queue and grows during the loop, giving breadth-first order. It
  // is walked by index because an insertion can invalidate iterators.
  for (size_t i = 0; i < result.size(); ++i) {
    WindowObject* pWnd = LookupWindow(result[i]);
    if (pWnd) result.insert(result.end(), pWnd->children.begin(), pWnd->children.end());
  }
  return result;
}

// Collects windows owned directly or through other owned windows. The owners list is the work
// queue, and the search in it keeps out duplicates and stops ownership cycles.
std::vector<HWND> OwnedWindows(HWND hwnd) {
  std::vector<HWND> owners{hwnd};
  std::vector<HWND> owned;
  for (size_t i = 0; i < owners.size(); ++i) {
    for (HWND hwndTop : DesktopObject()->children) {
      WindowObject* pTop = LookupWindow(hwndTop);
      if (pTop && pTop->hwndOwner == owners[i] && std::find(owners.begin(), owners.end(), hwndTop) == owners.end()) {
        owners.push_back(hwndTop);
        owned.push_back(hwndTop);
      }
    }
  }
  // Keep their present z-order, bottom first, so that re-linking each at the top preserves it.
  std::vector<HWND> ordered;
  const auto& list = DesktopObject()->children;
  // With {P, Q, W}, P and Q owned by W, this yields {Q, P}; linking Q and then P at the top leaves
  // P above Q again.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (std::find(owned.begin(), owned.end(), *it) != owned.end()) ordered.push_back(*it);
  }
  return ordered;
}

POINT ParentClientOrigin(const WindowObject* pWnd) {
  WindowObject* pParent = LookupWindow(pWnd->hwndParent);
  // Without a parent the origin is (0, 0), so parent coordinates are then the same as screen
  // coordinates.
  if (!pParent) return POINT{0, 0};
  return POINT{pParent->rcClientScreen.left, pParent->rcClientScreen.top};
}

// Clamps in screen space, then converts back to the parent's client coordinates. A negative size
// counts as zero: x = 10 with cx = -5 gives left and right both 10, if no clamping applies.
RECT PlacementRect(const WindowObject* pWnd, int x, int y, int cx, int cy) {
  POINT ptOriginScreen = ParentClientOrigin(pWnd);
  long long left = static_cast<long long>(ptOriginScreen.x) + x;
  long long top = static_cast<long long>(ptOriginScreen.y) + y;
  RECT rcParentClient = {PxClampCoord(left) - ptOriginScreen.x, PxClampCoord(top) - ptOriginScreen.y,
                         PxClampCoord(left + (cx > 0 ? cx : 0)) - ptOriginScreen.x, PxClampCoord(top + (cy > 0 ? cy : 0)) - ptOriginScreen.y};
  return rcParentClient;
}

}  // namespace px

// --- Public tree calls ---------------------------------------------------------------------

using px::LookupWindow;
using px::LookupWindowOrSetError;
using px::WindowObject;

HWND GetDesktopWindow() { return px::DesktopObject()->hwnd; }

BOOL IsWindow(HWND hWnd) { return LookupWindow(hWnd) != nullptr; }

// The style decides which link is reported: the parent for WS_CHILD, the owner for WS_POPUP. A
// window with neither style gives null even if it has an owner.
HWND GetParent(HWND hWnd) {
  WindowObject* pWnd = LookupWindowOrSetError(hWnd);
  if (!pWnd) return nullptr;
  if (pWnd->dwStyle & WS_CHILD) return pWnd->hwndParent;
  if (pWnd->dwStyle & WS_POPUP) return pWnd->hwndOwner;
  return nullptr;
}

HWND GetAncestor(HWND hwnd, UINT gaFlags) {
  WindowObject* pWnd = LookupWindow(hwnd);
  if (!pWnd || pWnd == px::DesktopObject()) return nullptr;
  switch (gaFlags) {
    // Unlike GetParent, this reports the stored parent whatever the window's style.
    case GA_PARENT: return pWnd->hwndParent;
    case GA_ROOT: return px::TopLevelOf(pWnd)->hwnd;
    case GA_ROOTOWNER: {
      // Climbs to the top-level window first, then from owner to owner until hwndOwner no longer
      // resolves.
      WindowObject* pRoot = px::TopLevelOf(pWnd);
      while (WindowObject* pOwner = LookupWindow(pRoot->hwndOwner)) pRoot = pOwner;
      return pRoot->hwnd;
    }
    default: return nullptr;
  }
}

BOOL IsChild(HWND hWndParent, HWND hWnd) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!LookupWindow(hWndParent)) return FALSE;
  // Only a chain of WS_CHILD windows makes a child: a top-level window is nobody's child.
  while (pWnd && (pWnd->dwStyle & WS_CHILD)) {
    if (pWnd->hwndParent == hWndParent) return TRUE;
    pWnd = LookupWindow(pWnd->hwndParent);
  }
  return FALSE;
}

HWND GetWindow(HWND hWnd, UINT uCmd) {
  WindowObject* pWnd = LookupWindowOrSetError(hWnd);
  if (!pWnd) return nullptr;
  if (uCmd == GW_CHILD) return pWnd->children.empty() ? nullptr : pWnd->children.front();
  if (uCmd == GW_OWNER) return pWnd->hwndOwner;
  if (uCmd == GW_ENABLEDPOPUP) {
    // Takes the highest visible, enabled window that hWnd owns directly; windows owned through
    // another window are not considered.
    for (HWND hwndTop : px::DesktopObject()->children) {
      WindowObject* pTop = LookupWindow(hwndTop);
      if (pTop && pTop->hwndOwner == hWnd && (pTop->dwStyle & WS_VISIBLE) && !(pTop->dwStyle & WS_DISABLED))
        return hwndTop;
    }
    return nullptr;
  }
  WindowObject* pParent = LookupWindow(pWnd->hwndParent);
  if (!pParent) return nullptr;
  // The list runs downwards, so next means below: for B in {A, B, C}, GW_HWNDNEXT gives C and
  // GW_HWNDPREV gives A. Either end gives null.
  const auto& list = pParent->children;
  auto it = std::find(list.begin(), list.end(), hWnd);
  switch (uCmd) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return it + 1 < list.end() ? *(it + 1) : nullptr;
    case GW_HWNDPREV: return it != list.begin() ? *(it - 1) : nullptr;
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

HWND GetNextWindow(HWND hWnd, UINT wCmd) { return GetWindow(hWnd, wCmd); }

HWND GetTopWindow(HWND hWnd) {
  WindowObject* pWnd = hWnd ? LookupWindow(hWnd) : px::DesktopObject();
  if (!pWnd || pWnd->children.empty()) return nullptr;
  return pWnd->children.front();
}

int GetDlgCtrlID(HWND hWnd) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd || !(pWnd->dwStyle & WS_CHILD)) return 0;
  return static_cast<int>(pWnd->id);
}

// Returns the old id, so 0 can mean an old id of 0 as well as a bad handle. Unlike GetDlgCtrlID,
// it does not require WS_CHILD.
int SetDlgCtrlID(HWND hWnd, int nID) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd) return 0;
  int nOld = static_cast<int>(pWnd->id);
  pWnd->id = nID;
  return nOld;
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
  WindowObject* pDlg = LookupWindowOrSetError(hDlg);
  if (!pDlg) return nullptr;
  // Looks at direct children only, from the top down, so of two controls with the same id the
  // higher one is found.
  for (HWND hwndChild : pDlg->children) {
    WindowObject* pChild = LookupWindow(hwndChild);
    if (pChild && (pChild->dwStyle & WS_CHILD) && static_cast<int>(pChild->id) == nIDDlgItem) return hwndChild;
  }
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}

namespace {

bool ClassMatches(WindowObject* pWnd, LPCSTR lpszClass) {
  if (!lpszClass) return true;
  // A class may be given as an atom packed into the pointer value. This test must precede the
  // string comparison, which would otherwise read from that small number as an address.
  if (IS_INTRESOURCE(lpszClass)) return pWnd->pClass->atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(lpszClass));
  return strcasecmp(pWnd->pClass->name.c_str(), lpszClass) == 0;
}

}  // namespace

HWND FindWindowEx(HWND hWndParent, HWND hWndChildAfter, LPCSTR lpszClass, LPCSTR lpszWindow) {
  WindowObject* pParent = hWndParent && hWndParent != HWND_MESSAGE ? LookupWindow(hWndParent) : px::DesktopObject();
  if (!pParent) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // With a start window given, children are skipped up to and including it, so passing the last
  // match continues the search. If it is not among the children, nothing is found.
  bool bSearching = hWndChildAfter == nullptr;
  for (HWND hwndChild : std::vector<HWND>(pParent->children)) {
    if (!bSearching) {
      bSearching = hwndChild == hWndChildAfter;
      continue;
    }
    WindowObject* pChild = LookupWindow(hwndChild);
    // A null class or text matches anything; the text comparison is exact, while class names
    // ignore case.
    if (pChild && ClassMatches(pChild, lpszClass) && (!lpszWindow || pChild->text == lpszWindow)) return hwndChild;
  }
  return nullptr;
}

HWND FindWindow(LPCSTR lpClassName, LPCSTR lpWindowName) {
  return FindWindowEx(nullptr, nullptr, lpClassName, lpWindowName);
}

BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam) {
  if (!lpEnumFunc) return FALSE;
  if (!hWndParent) return EnumWindows(lpEnumFunc, lParam);
  // Serves as the handle check: the list holds at least the window itself unless the handle does
  // not resolve.
  std::vector<HWND> all = px::WindowAndDescendants(hWndParent);
  if (all.empty()) return FALSE;
  // Depth first: a child, then its own children, then the next child.
  std::vector<HWND> order;
  // Children are pushed in reverse so that the first one is popped first. With children {A, B} and
  // C inside A, the order is A, C, B.
  std::vector<HWND> stack(LookupWindow(hWndParent)->children.rbegin(), LookupWindow(hWndParent)->children.rend());
  while (!stack.empty()) {
    HWND hwnd = stack.back();
    stack.pop_back();
    order.push_back(hwnd);
    if (WindowObject* pWnd = LookupWindow(hwnd)) stack.insert(stack.end(), pWnd->children.rbegin(), pWnd->children.rend());
  }
  for (HWND hwnd : order) {
    // An earlier callback may have destroyed this window, so the handle is checked before it is
    // passed on.
    if (LookupWindow(hwnd) && !lpEnumFunc(hwnd, lParam)) break;
  }
  return TRUE;
}

BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam) {
  if (!lpEnumFunc) return FALSE;
  // Iterates over a copy, since a callback that creates, destroys or reorders windows would
  // invalidate iterators into the live list.
  for (HWND hwnd : std::vector<HWND>(px::DesktopObject()->children)) {
    if (LookupWindow(hwnd) && !lpEnumFunc(hwnd, lParam)) break;
  }
  return TRUE;
}
