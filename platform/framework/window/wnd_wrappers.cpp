// CWnd: the wrapper members that do more than forward one call.
#include <cstring>
#include <string>

#include "platform/framework/app/win_thread.h"
#include "platform/framework/docview/frame_wnd.h"
#include "platform/framework/menus/menu.h"
#include "platform/framework/window/wnd.h"

// Wraps window calls that need some work around them: text buffers, optional GDI objects, style
// changes, searches through the window tree and centring. The searches walk raw handles and turn
// only the result, or a window to descend into, into a CWnd. Methods here keep no state of their
// own; they read and change the window behind m_hWnd.
void CWnd::GetWindowText(CString& rString) const {
  int nLength = ::GetWindowTextLength(m_hWnd);
  // The length excludes the terminator, which GetBuffer makes room for: 5 characters need a buffer
  // of 6, hence the + 1 in the next call.
  LPTSTR pBuffer = rString.GetBuffer(nLength);
  ::GetWindowText(m_hWnd, pBuffer, nLength + 1);
  // Takes the length from the terminator, since the reported length may be larger than the text
  // actually copied.
  rString.ReleaseBuffer();
}

// Sets the text only when it differs, which spares the control a needless repaint and change
// notification. Null counts as empty text.
void AfxSetWindowText(HWND hWndCtrl, LPCTSTR lpszNew) {
  if (!lpszNew) lpszNew = "";
  int nNewLength = static_cast<int>(std::strlen(lpszNew));
  int nOldLength = ::GetWindowTextLength(hWndCtrl);
  // Texts of different length cannot be equal, so the old text is fetched only when the lengths
  // match.
  if (nOldLength == nNewLength) {
    std::string old(static_cast<size_t>(nOldLength) + 1, '\0');
    ::GetWindowText(hWndCtrl, old.data(), nOldLength + 1);
    if (std::strcmp(old.c_str(), lpszNew) == 0) return;
  }
  ::SetWindowText(hWndCtrl, lpszNew);
}

// A null font makes the control draw with the system font.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  ::SendMessage(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const {
  return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)));
}

// Maps the rectangle as two points. Passing both in one call lets Windows swap left and right for
// a mirrored window, so the result stays a valid rectangle.
void CWnd::ClientToScreen(LPRECT lpRect) const { ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2); }

void CWnd::ScreenToClient(LPRECT lpRect) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2); }

// A null region stands for the whole client area.
void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase) {
  ::InvalidateRgn(m_hWnd, pRgn ? static_cast<HRGN>(pRgn->m_hObject) : nullptr, bErase);
}

void CWnd::ValidateRgn(CRgn* pRgn) { ::ValidateRgn(m_hWnd, pRgn ? static_cast<HRGN>(pRgn->m_hObject) : nullptr); }

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags) {
  return ::RedrawWindow(m_hWnd, lpRectUpdate, prgnUpdate ? static_cast<HRGN>(prgnUpdate->m_hObject) : nullptr, flags);
}

namespace {

// Returns TRUE only if the bits changed. Removal comes before adding, so a bit in both masks ends
// up set: 0x5 with remove 0x4 and add 0x6 gives 0x7.
BOOL ModifyWindowLong(HWND hWnd, int nIndex, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  DWORD dwStyle = static_cast<DWORD>(::GetWindowLong(hWnd, nIndex));
  DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
  if (dwStyle == dwNewStyle) return FALSE;
  ::SetWindowLong(hWnd, nIndex, static_cast<LONG>(dwNewStyle));
  // Some style changes show only after SetWindowPos, for instance with SWP_FRAMECHANGED in nFlags.
  // The fixed flags make it ignore the zero position and size.
  if (nFlags) {
    ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  }
  return TRUE;
}

}  // namespace

BOOL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyWindowLong(hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyWindowLong(hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags); }

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags);
}

// Climbs only while the window is a child, so it stops at the first popup or overlapped window and
// does not cross to that window's owner.
CWnd* CWnd::GetParentOwner() const {
  HWND hWnd = m_hWnd;
  for (HWND hWndParent; (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD) && (hWndParent = ::GetParent(hWnd));) {
    hWnd = hWndParent;
  }
  return FromHandle(hWnd);
}

// GetParent also returns a popup's owner, so this climbs further than GetParentOwner: for a button
// in a popup dialog owned by a frame it gives the frame, not the dialog.
CWnd* CWnd::GetTopLevelParent() const {
  HWND hWndTop = m_hWnd;
  for (HWND hWnd = m_hWnd; hWnd; hWnd = ::GetParent(hWnd)) hWndTop = hWnd;
  return FromHandle(hWndTop);
}

// Starts at the parent, so a frame does not find itself. Windows without a permanent object are
// passed over.
CFrameWnd* CWnd::GetParentFrame() const {
  for (HWND hWnd = ::GetParent(m_hWnd); hWnd; hWnd = ::GetParent(hWnd)) {
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(hWnd))) return pFrame;
  }
  return nullptr;
}

// Picks an owner for a dialog or message box, starting from the main window when no parent is
// given.
CWnd* CWnd::GetSafeOwner(CWnd* pParent) {
  HWND hWnd = pParent ? pParent->m_hWnd : AfxHwndOf(AfxGetMainWnd());
  // A child's top-level window owns what the child would.
  while (hWnd && (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD)) hWnd = ::GetParent(hWnd);
  if (!hWnd) return nullptr;
  // If the window already has an enabled popup open, that popup becomes the owner, so the new
  // window appears above it.
  HWND hWndPopup = ::GetWindow(hWnd, GW_ENABLEDPOPUP);
  return FromHandle(hWndPopup ? hWndPopup : hWnd);
}

// Searches depth first, testing each child before its descendants. With bOnlyPerm a matching id
// without a permanent object does not end the search.
CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const {
  for (HWND hWndChild = ::GetWindow(m_hWnd, GW_CHILD); hWndChild; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
    if (::GetDlgCtrlID(hWndChild) == nID) {
      CWnd* pWnd = bOnlyPerm ? FromHandlePermanent(hWndChild) : FromHandle(hWndChild);
      if (pWnd) return pWnd;
    }
    if (::GetWindow(hWndChild, GW_CHILD)) {
      if (CWnd* pWnd = FromHandle(hWndChild)->GetDescendantWindow(nID, bOnlyPerm)) return pWnd;
    }
  }
  return nullptr;
}

// Works in screen coordinates throughout and converts back at the end for a child window.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  CRect rcWindowScreen;
  GetWindowRect(&rcWindowScreen);
  CRect rcAreaScreen(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
  CRect rcCenterScreen = rcAreaScreen;
  DWORD dwStyle = GetStyle();
  HWND hWndParent = ::GetParent(m_hWnd);
  if (dwStyle & WS_CHILD) {
    // Within the parent's client area, in its client coordinates.
    ::GetClientRect(hWndParent, &rcAreaScreen);
    ::MapWindowPoints(hWndParent, nullptr, reinterpret_cast<LPPOINT>(&rcAreaScreen), 2);
    rcCenterScreen = rcAreaScreen;
  } else {
    HWND hWndCenter = pAlternateOwner ? pAlternateOwner->m_hWnd : hWndParent;
    // A hidden or minimized window gives no useful centre, so the screen's centre is kept.
    if (hWndCenter && ::IsWindowVisible(hWndCenter) && !::IsIconic(hWndCenter)) {
      ::GetWindowRect(hWndCenter, &rcCenterScreen);
    }
  }
  // With a centre area from 100 to 500 and a window 200 wide, x is 300 - 100 = 200.
  int x = (rcCenterScreen.left + rcCenterScreen.right) / 2 - rcWindowScreen.Width() / 2;
  int y = (rcCenterScreen.top + rcCenterScreen.bottom) / 2 - rcWindowScreen.Height() / 2;
  // Keep it inside the area (top-left wins when it does not fit).
  if (x + rcWindowScreen.Width() > rcAreaScreen.right) x = rcAreaScreen.right - rcWindowScreen.Width();
  // Must follow the right-edge test: a window 1000 wide in an area from 0 to 800 is first moved to
  // -200, then back to 0.
  if (x < rcAreaScreen.left) x = rcAreaScreen.left;
  if (y + rcWindowScreen.Height() > rcAreaScreen.bottom) y = rcAreaScreen.bottom - rcWindowScreen.Height();
  if (y < rcAreaScreen.top) y = rcAreaScreen.top;
  // SetWindowPos expects a child's position in its parent's client coordinates.
  if (dwStyle & WS_CHILD) {
    POINT ptParentClient = {x, y};
    ::ScreenToClient(hWndParent, &ptParentClient);
    x = ptParentClient.x;
    y = ptParentClient.y;
  }
  SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }

// Null removes the menu bar. Windows does not destroy the menu that was replaced, so its owner
// still has to.
BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr); }
