// DefWindowProc: the default answer to every message a window procedure leaves alone.
// Non-client messages go to the frame code (nonclient/internal/nonclient.h).
#include <cstring>

#include "platform/graphics/gdi.h"
#include "platform/graphics/system_metrics.h"
#include "platform/windows/cursor.h"
#include "platform/windows/focus.h"
#include "platform/windows/internal/menu_tracker.h"
#include "platform/windows/internal/painting.h"
#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_dc.h"
#include "platform/windows/internal/window_icon.h"
#include "platform/windows/internal/window_object.h"
#include "platform/windows/internal/window_system.h"
#include "platform/windows/internal/window_tree.h"
#include "platform/windows/menu.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/nonclient/internal/nonclient.h"
#include "platform/windows/paint.h"
#include "platform/windows/virtual_keys.h"
#include "platform/windows/window.h"

using px::LookupWindow;
using px::WindowObject;

namespace {

// Highest color number that ClassBrush takes for a system color; larger values count as brush
// handles.
constexpr intptr_t kLastSysColor = COLOR_GRADIENTINACTIVECAPTION;

// A class background is a brush, or a system color number plus one.
HBRUSH ClassBrush(const WindowObject* pWnd) {
  // The plus one keeps color 0 apart from a null brush. COLOR_WINDOW (5) is stored as 6, passes
  // the range test and becomes 5 again. A stored 0 fails the test and comes back as null, which
  // WM_ERASEBKGND reads as no background.
  HBRUSH hbr = pWnd->pClass->info.hbrBackground;
  intptr_t value = reinterpret_cast<intptr_t>(hbr);
  if (value > 0 && value <= kLastSysColor + 1) return GetSysColorBrush(static_cast<int>(value - 1));
  return hbr;
}

// The signed macros keep coordinates left of or above the origin negative: a word of 0xFFFF
// becomes -1, not 65535.
POINT PointFromLParam(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// Copies the window text into a buffer of cchMax characters, never splitting a UTF-8 sequence.
LRESULT CopyText(const std::string& text, size_t cchMax, char* pszOut) {
  // With no buffer or no room nothing is written, not even the terminator. The test also keeps
  // cchMax - 1 below from wrapping around.
  if (!pszOut || cchMax == 0) return 0;
  // One byte is kept for the terminator. If the cut lands on a continuation byte (10xxxxxx), n
  // backs up to the start of that character: for the bytes C3 A9 and cchMax 2, n goes from 1 to 0
  // and the result is an empty string.
  size_t n = text.size() < cchMax - 1 ? text.size() : cchMax - 1;
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(pszOut, text.data(), n);
  pszOut[n] = '\0';
  return static_cast<LRESULT>(n);
}

LPCSTR SizingCursor(LRESULT ht) {
  switch (ht) {
    case HTLEFT:
    case HTRIGHT: return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM: return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return IDC_SIZENESW;
    // Caption, menu, scroll bars and other parts that don't size the window.
    default: return IDC_ARROW;
  }
}

LRESULT SetCursorDefault(HWND hwnd, WindowObject* pWnd, WPARAM wParam, LPARAM lParam) {
  // A child asks its parent first, and a nonzero answer ends the search. The question climbs on
  // its own, because a parent that is itself a child does the same when its message ends up here.
  if ((pWnd->dwStyle & WS_CHILD) && SendMessage(pWnd->hwndParent, WM_SETCURSOR, wParam, lParam)) return TRUE;
  // The parent's handler may have destroyed this window, so the object is looked up afresh.
  if (!(pWnd = LookupWindow(hwnd))) return FALSE;
  // Hit codes are signed: HTERROR is -2 and arrives as 0xFFFE, which would not match below without
  // the cast to SHORT.
  LRESULT ht = static_cast<SHORT>(LOWORD(lParam));
  if (ht == HTCLIENT) {
    HCURSOR hCursor = pWnd->pClass->info.hCursor;
    // Without a class cursor the current one stays as it is, so a window can set its own while the
    // mouse moves.
    if (!hCursor) return FALSE;
    SetCursor(hCursor);
    return TRUE;
  }
  if (ht == HTERROR || ht == HTNOWHERE) {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    return FALSE;
  }
  SetCursor(LoadCursor(nullptr, SizingCursor(ht)));
  return TRUE;
}

// Prepares the control's DC and returns the brush for its background. The brushes belong to the
// system, so the receiver must not delete them.
LRESULT CtlColorDefault(UINT msg, WPARAM wParam) {
  HDC hdc = reinterpret_cast<HDC>(wParam);
  switch (msg) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    case WM_CTLCOLORSCROLLBAR:
      SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_SCROLLBAR));
    default:
      SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(hdc, GetSysColor(COLOR_3DFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_3DFACE));
  }
}

// WM_PRINT: the window draws itself into the given DC, children offset into place.
void PrintDefault(HWND hwnd, HDC hdc, LPARAM flags) {
  WindowObject* pWnd = LookupWindow(hwnd);
  if (!pWnd) return;
  if ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(hwnd)) return;
  if (flags & PRF_ERASEBKGND) SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
  if (flags & PRF_CLIENT) SendMessage(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hdc), flags);
  // The handlers called above may have destroyed the window, so it is looked up again before its
  // children are read.
  if (!(flags & PRF_CHILDREN) || !(pWnd = LookupWindow(hwnd))) return;
  RECT rcParentClient = pWnd->rcClientScreen;
  // Walks a copy of the list, since a child's handler may create, destroy or reorder windows. Each
  // handle is looked up in its turn for the same reason.
  for (HWND hwndChild : std::vector<HWND>(pWnd->children)) {
    WindowObject* pChild = LookupWindow(hwndChild);
    if (!pChild || !(pChild->dwStyle & WS_VISIBLE)) continue;
    int nSaved = SaveDC(hdc);
    // Shifts the origin by the child's distance from the parent's client area: 130 in a parent at
    // 100 moves x by 30. The shift is relative to the current origin, so it adds up for nested
    // children, and RestoreDC undoes it before the next sibling.
    OffsetViewportOrgEx(hdc, pChild->rcClientScreen.left - rcParentClient.left, pChild->rcClientScreen.top - rcParentClient.top, nullptr);
    SendMessage(hwndChild, WM_PRINT, reinterpret_cast<WPARAM>(hdc), flags | PRF_CHECKVISIBLE);
    RestoreDC(hdc, nSaved);
  }
}

LRESULT SysCommandDefault(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  POINT ptScreen = PointFromLParam(lParam);
  // The low four bits are not part of the command; for SC_SIZE they carry the edge.
  switch (wParam & 0xFFF0) {
    case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
    case SC_MOVE: PxNcLButtonDown(hwnd, HTCAPTION, ptScreen); break;
    case SC_SIZE: {
      // The low bits name the edge (1 left ... 8 bottom-right), as the HT codes from HTLEFT.
      WPARAM edge = wParam & 0x000F;
      // Edge 1 gives HTLEFT (10) and edge 8 gives 17, HTBOTTOMRIGHT. With no edge named, the
      // bottom-right corner is dragged.
      PxNcLButtonDown(hwnd, edge ? edge + HTLEFT - 1 : HTBOTTOMRIGHT, ptScreen);
      break;
    }
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
    case SC_MOUSEMENU: px::TrackMenuBar(hwnd, ptScreen); break;
    case SC_KEYMENU:
      // Here lParam is the character typed, not a point, so ptScreen has no meaning for this
      // command.
      if (lParam == ' ')
        px::TrackSystemMenu(hwnd);
      else
        px::TrackMenuBarByKey(hwnd, static_cast<unsigned>(lParam));
      break;
    default: break;
  }
  return 0;
}

// Alt, F10 and Alt+letter belong to the top-level window's menu bar (Alt+Space: its system menu).
void SendKeyMenu(WindowObject* pWnd, unsigned ch) {
  WindowObject* pTop = px::TopLevelOf(pWnd);
  if (!pTop) return;
  // Space needs a system menu, everything else a menu bar; without it the key is dropped. A ch of
  // 0 stands for the bar with no letter chosen.
  if (ch == ' ' ? !(pTop->dwStyle & WS_SYSMENU) : !GetMenu(pTop->hwnd)) return;
  SendMessage(pTop->hwnd, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(ch));
}

}  // namespace

LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  WindowObject* pWnd = LookupWindow(hWnd);
  if (!pWnd) return 0;
  switch (Msg) {
    case WM_NCCREATE: {
      auto* pcs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      // A resource id in lpszName is a number, not an address, and must not be read as a string.
      // Returning TRUE lets the creation go on.
      if (pcs && pcs->lpszName && !IS_INTRESOURCE(pcs->lpszName)) pWnd->text = pcs->lpszName;
      return TRUE;
    }
    case WM_NCCALCSIZE:
      // In the long form rgrc[0] comes in as the new window rectangle and is turned into the
      // client rectangle in place. In the short form lParam is that rectangle itself.
      if (wParam) {
        PxNcCalcClientRect(hWnd, &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]);
      } else if (lParam) {
        PxNcCalcClientRect(hWnd, reinterpret_cast<RECT*>(lParam));
      }
      return 0;
    case WM_NCPAINT: PxNcPaint(hWnd, reinterpret_cast<HRGN>(wParam)); return 0;
    case WM_NCACTIVATE: PxNcActivate(hWnd, wParam != 0); return TRUE;
    case WM_NCHITTEST: return PxNcHitTest(hWnd, PointFromLParam(lParam));
    case WM_NCLBUTTONDOWN: PxNcLButtonDown(hWnd, wParam, PointFromLParam(lParam)); return 0;
    case WM_NCLBUTTONDBLCLK:
      // The second press of a quick double click on a scroll bar scrolls again.
      if (wParam == HTHSCROLL || wParam == HTVSCROLL) {
        PxNcLButtonDown(hWnd, wParam, PointFromLParam(lParam));
        return 0;
      }
      if (wParam == HTCAPTION && (pWnd->dwStyle & WS_MAXIMIZEBOX))
        SendMessage(hWnd, WM_SYSCOMMAND, IsZoomed(hWnd) ? SC_RESTORE : SC_MAXIMIZE, lParam);
      return 0;
    case WM_RBUTTONUP: {
      POINT ptScreen = PointFromLParam(lParam);  // client coordinates until converted
      ClientToScreen(hWnd, &ptScreen);
      SendMessage(hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd), MAKELPARAM(ptScreen.x, ptScreen.y));
      return 0;
    }
    case WM_NCRBUTTONUP: SendMessage(hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd), lParam); return 0;
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
      // Unhandled, they travel up to the parent.
      if (pWnd->dwStyle & WS_CHILD) return SendMessage(pWnd->hwndParent, Msg, wParam, lParam);
      return 0;
    case WM_CLOSE: DestroyWindow(hWnd); return 0;
    case WM_SETTEXT:
      pWnd->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so both are compared; a bare & would
      // also match a window that has only a border.
      if ((pWnd->dwStyle & WS_CAPTION) == WS_CAPTION) pWnd->bFrameNeeded = true;
      return TRUE;
    case WM_GETTEXT: return CopyText(pWnd->text, static_cast<size_t>(wParam), reinterpret_cast<char*>(lParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(pWnd->text.size());
    case WM_SETICON: return px::SetWindowIcon(pWnd, wParam, reinterpret_cast<HICON>(lParam));
    case WM_GETICON: return px::GetWindowIcon(pWnd, wParam);
    case WM_ERASEBKGND: {
      HBRUSH hbr = ClassBrush(pWnd);
      // Zero tells the sender that the background has not been erased.
      if (!hbr) return 0;
      RECT rcClient = px::ClientRectClient(pWnd);
      FillRect(reinterpret_cast<HDC>(wParam), &rcClient, hbr);
      return 1;
    }
    case WM_PAINT:
      // BeginPaint validates the update region. Without this pair the region would stay invalid
      // and WM_PAINT would keep coming.
      if (!wParam) {
        PAINTSTRUCT ps;
        BeginPaint(hWnd, &ps);
        EndPaint(hWnd, &ps);
      }
      return 0;
    case WM_PRINT: PrintDefault(hWnd, reinterpret_cast<HDC>(wParam), lParam); return 0;
    case WM_SETCURSOR: return SetCursorDefault(hWnd, pWnd, wParam, lParam);
    case WM_MOUSEACTIVATE:
      // The parents decide first; a zero answer counts as none, and the click then activates.
      if (pWnd->dwStyle & WS_CHILD) {
        LRESULT result = SendMessage(pWnd->hwndParent, WM_MOUSEACTIVATE, wParam, lParam);
        if (result) return result;
      }
      return MA_ACTIVATE;
    case WM_ACTIVATE:
      // A nonzero high word means the window is minimized, and then it gets no focus. For other
      // windows this is the step by which ActivateTopLevel brings the focus along.
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) SetFocus(hWnd);
      return 0;
    case WM_WINDOWPOSCHANGED: {
      auto* pwp = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (!pwp) return 0;
      POINT ptOriginScreen = px::ParentClientOrigin(pWnd);
      // WM_MOVE carries the client area's corner relative to the parent's client area, not the
      // window corner held in WINDOWPOS.
      if (!(pwp->flags & px::kSwpNoClientMove))
        SendMessage(hWnd, WM_MOVE, 0, MAKELPARAM(pWnd->rcClientScreen.left - ptOriginScreen.x, pWnd->rcClientScreen.top - ptOriginScreen.y));
      // The WM_MOVE handler may have destroyed the window, and the size below is read from its
      // object.
      if (!(pWnd = LookupWindow(hWnd))) return 0;
      if (!(pwp->flags & px::kSwpNoClientSize)) {
        WPARAM type = IsZoomed(hWnd) ? SIZE_MAXIMIZED : IsIconic(hWnd) ? SIZE_MINIMIZED : SIZE_RESTORED;
        SendMessage(hWnd, WM_SIZE, type,
                    px::ClientSizeLParam(pWnd));
      }
      return 0;
    }
    case WM_SYSCOMMAND: return SysCommandDefault(hWnd, wParam, lParam);
    case WM_SYSKEYDOWN:
      // Alt going down arms the flag and any other system key disarms it, so letting go of Alt
      // after Alt+F4 doesn't enter the menu bar.
      px::WindowSystem::Current().bAltAlone = wParam == VK_MENU;
      // 0x2000 in the high word is bit 29 of lParam, set while Alt is held down.
      if (wParam == VK_F4 && (HIWORD(lParam) & 0x2000)) {
        WindowObject* pTop = px::TopLevelOf(pWnd);
        // Posted rather than sent, so the window closes only after this key message has been dealt
        // with.
        if (pTop) PostMessage(pTop->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      } else if (wParam == VK_F10) {
        SendKeyMenu(pWnd, 0);
      }
      return 0;
    case WM_SYSKEYUP:
      // Alt pressed and released on its own enters the menu bar.
      if (wParam == VK_MENU && px::WindowSystem::Current().bAltAlone) SendKeyMenu(pWnd, 0);
      // The menu may have destroyed the window by now, so pWnd must not be used from here on.
      px::WindowSystem::Current().bAltAlone = false;
      return 0;
    case WM_SYSCHAR:
      // Alt was used with a character; left armed, the flag would make the release of Alt enter
      // the menu bar again.
      px::WindowSystem::Current().bAltAlone = false;
      SendKeyMenu(pWnd, static_cast<unsigned>(wParam));
      return 0;
    case WM_HELP: {
      // Help nobody answered goes up: to the parent of a child, the owner of a top-level window.
      HWND hwndUp = (pWnd->dwStyle & WS_CHILD) ? GetParent(hWnd) : GetWindow(hWnd, GW_OWNER);
      return hwndUp ? SendMessage(hwndUp, WM_HELP, wParam, lParam) : 0;
    }
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: return -1;  // the list box's own handling of the key
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return CtlColorDefault(Msg, wParam);
    case WM_SETREDRAW:
      if (wParam) {
        // Marked only on the change from off to on and only if an update is pending; a repeated
        // TRUE leaves the flag alone.
        if (!pWnd->bRedrawOn && !pWnd->updateRegion.IsEmpty()) pWnd->bUpdateDormant = true;
        pWnd->bRedrawOn = true;
      } else {
        pWnd->bRedrawOn = false;
      }
      px::RefreshWindowDCs();
      return 0;
    case WM_CANCELMODE:
      if (GetCapture() == hWnd) ReleaseCapture();
      return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_NOTIFYFORMAT: return 1;  // NFR_ANSI
    default: return 0;
  }
}
