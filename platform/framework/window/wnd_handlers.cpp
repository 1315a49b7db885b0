// CWnd: the default message handlers. Each does the default processing of the current
// message; those of control messages first reflect the message to the control's object.
#include "platform/framework/app/win_thread.h"
#include "platform/framework/controls/scroll_bar.h"
#include "platform/framework/window/wnd.h"

namespace {
// Supplies the behaviour a message gets when no derived class handles it, or when a derived
// handler calls its base. Handlers of control messages find the control's object, reflect the
// message to it, and call Default() only if the control does not claim it. The remaining handlers,
// apart from the one for WM_NCDESTROY, go straight to Default(). All of them rely on the message
// recorded by AfxCallWndProc, so they are meant to run while that message is being dispatched.
// OnNcDestroy ends the link between object and window.
constexpr UINT kOdtMenu = 1;  // owner-drawn menu items are not a control's
}  // namespace

// Only messages that need reflection or cleanup are listed. The plain default handlers further
// down need no entry, since an unmapped message reaches DefWindowProc through WindowProc anyway.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_CTLCOLOR()
  ON_WM_DRAWITEM()
  ON_WM_MEASUREITEM()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_PARENTNOTIFY()
  ON_WM_NCDESTROY()
  ON_MESSAGE(WM_DELETEITEM, &CWnd::OnDeleteOrCompareItem)
  ON_MESSAGE(WM_COMPAREITEM, &CWnd::OnDeleteOrCompareItem)
END_MESSAGE_MAP()

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT) {
  LRESULT lResult = 0;
  // ReflectChildNotify claims a colour message only with a non-null brush, so a control that
  // returns null leaves the choice to the default processing.
  if (pWnd && ReflectLastMsg(pWnd->m_hWnd, &lResult)) return reinterpret_cast<HBRUSH>(lResult);
  return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
  // The type test must come before the reflection: for a menu item hwndItem holds a menu handle,
  // not a window.
  if (lpDrawItemStruct && lpDrawItemStruct->CtlType != kOdtMenu && ReflectLastMsg(lpDrawItemStruct->hwndItem)) return;
  Default();
}

void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  if (lpMeasureItemStruct && lpMeasureItemStruct->CtlType != kOdtMenu) {
    // This record carries no window handle, only the control's id, so the control is searched for
    // among the descendants that have a permanent object.
    CWnd* pChild = GetDescendantWindow(static_cast<int>(lpMeasureItemStruct->CtlID), TRUE);
    if (pChild && pChild->SendChildNotifyLastMsg()) return;
  }
  Default();
}

// Serves both messages through the two leading UINT fields they share. The window handle sits at a
// different place in each record, so the control is found by id instead.
LRESULT CWnd::OnDeleteOrCompareItem(WPARAM wParam, LPARAM lParam) {
  // Both records start with the control's type and id.
  const UINT* pHeader = reinterpret_cast<const UINT*>(lParam);
  if (pHeader && pHeader[0] != kOdtMenu) {
    CWnd* pChild = GetDescendantWindow(static_cast<int>(pHeader[1]), TRUE);
    LRESULT lResult = 0;
    // The control's answer must be returned, as WM_COMPAREITEM uses it as the sort order: -1, 0 or
    // 1.
    if (pChild && pChild->SendChildNotifyLastMsg(&lResult)) return lResult;
  }
  return Default();
}

// The arguments serve only to find the control; the reflection and Default() both use the recorded
// message.
void CWnd::OnDeleteItem(int nIDCtl, LPDELETEITEMSTRUCT lpDeleteItemStruct) {
  OnDeleteOrCompareItem(static_cast<WPARAM>(nIDCtl), reinterpret_cast<LPARAM>(lpDeleteItemStruct));
}

int CWnd::OnCompareItem(int nIDCtl, LPCOMPAREITEMSTRUCT lpCompareItemStruct) {
  return static_cast<int>(OnDeleteOrCompareItem(static_cast<WPARAM>(nIDCtl), reinterpret_cast<LPARAM>(lpCompareItemStruct)));
}

// The window's own scroll bars come without a control object, so they go directly to the default
// processing.
void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar) {
  if (pScrollBar && ReflectLastMsg(pScrollBar->m_hWnd)) return;
  Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar) {
  if (pScrollBar && ReflectLastMsg(pScrollBar->m_hWnd)) return;
  Default();
}

void CWnd::OnParentNotify(UINT message, LPARAM lParam) {
  // For mouse button events lParam holds coordinates, so it may be read as a window handle only
  // for create and destroy. The event is the low word and the child's id the high one: 0x00050001
  // is WM_CREATE (1) from child 5.
  if ((LOWORD(message) == WM_CREATE || LOWORD(message) == WM_DESTROY) && ReflectLastMsg(reinterpret_cast<HWND>(lParam))) {
    return;
  }
  Default();
}

// The order matters: default processing needs the window still attached, and PostNcDestroy needs
// it detached.
void CWnd::OnNcDestroy() {
  // The main window of a thread takes the thread's message loop with it.
  if (CWinThread* pThread = AfxGetThread(); pThread && pThread->m_pMainWnd == this) {
    ::PostQuitMessage(0);
    // Cleared so that the thread does not keep a pointer to an object that may soon be deleted.
    pThread->m_pMainWnd = nullptr;
  }
  HWND hWnd = m_hWnd;
  // Read before Default() so that a change of procedure made during the default processing can be
  // noticed afterwards.
  auto pfnWndProc = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(hWnd, GWLP_WNDPROC));
  Default();
  // The old procedure is put back only if the current one is unchanged; otherwise this would
  // overwrite what was installed in the meantime.
  if (m_pfnSuper && reinterpret_cast<WNDPROC>(::GetWindowLongPtr(hWnd, GWLP_WNDPROC)) == pfnWndProc) {
    ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  }
  m_pfnSuper = nullptr;
  // Once detached, the handle no longer maps to this object, so the WM_NCDESTROY check in
  // AfxCallWndProc does not repeat the cleanup.
  Detach();
  // An override may delete the object, so no member may be touched after this call.
  PostNcDestroy();
}

// Handlers whose default is the default processing of the current message.
#define PX_DEFAULT_HANDLER(result, name, params) \
  result CWnd::name params { return static_cast<result>(Default()); }
// The parameters are unnamed because Default() takes its values from the recorded message.
#define PX_DEFAULT_VOID_HANDLER(name, params) \
  void CWnd::name params { Default(); }

// When a derived handler calls one of these, changed by-value arguments such as a CPoint are
// ignored, but edits made through a pointer, as to a WINDOWPOS or MINMAXINFO, are seen by the
// default processing. The cast narrows the LRESULT to the handler's type, so a -1 from OnCreate
// stays -1.
PX_DEFAULT_HANDLER(int, OnCreate, (LPCREATESTRUCT))
PX_DEFAULT_HANDLER(BOOL, OnNcCreate, (LPCREATESTRUCT))
PX_DEFAULT_VOID_HANDLER(OnDestroy, ())
PX_DEFAULT_VOID_HANDLER(OnClose, ())
PX_DEFAULT_VOID_HANDLER(OnPaint, ())
PX_DEFAULT_VOID_HANDLER(OnNcPaint, ())
PX_DEFAULT_HANDLER(BOOL, OnEraseBkgnd, (CDC*))
PX_DEFAULT_VOID_HANDLER(OnLButtonDown, (UINT, CPoint))
PX_DEFAULT_VOID_HANDLER(OnLButtonUp, (UINT, CPoint))
PX_DEFAULT_VOID_HANDLER(OnLButtonDblClk, (UINT, CPoint))
PX_DEFAULT_VOID_HANDLER(OnRButtonDown, (UINT, CPoint))
PX_DEFAULT_VOID_HANDLER(OnRButtonUp, (UINT, CPoint))
PX_DEFAULT_VOID_HANDLER(OnRButtonDblClk, (UINT, CPoint))
PX_DEFAULT_VOID_HANDLER(OnMButtonDown, (UINT, CPoint))
PX_DEFAULT_VOID_HANDLER(OnMButtonUp, (UINT, CPoint))
PX_DEFAULT_VOID_HANDLER(OnMouseMove, (UINT, CPoint))
PX_DEFAULT_HANDLER(BOOL, OnMouseWheel, (UINT, short, CPoint))
PX_DEFAULT_VOID_HANDLER(OnKeyDown, (UINT, UINT, UINT))
PX_DEFAULT_VOID_HANDLER(OnKeyUp, (UINT, UINT, UINT))
PX_DEFAULT_VOID_HANDLER(OnChar, (UINT, UINT, UINT))
PX_DEFAULT_VOID_HANDLER(OnSysKeyDown, (UINT, UINT, UINT))
PX_DEFAULT_VOID_HANDLER(OnSysKeyUp, (UINT, UINT, UINT))
PX_DEFAULT_VOID_HANDLER(OnSysChar, (UINT, UINT, UINT))
PX_DEFAULT_VOID_HANDLER(OnTimer, (UINT_PTR))
PX_DEFAULT_VOID_HANDLER(OnSize, (UINT, int, int))
PX_DEFAULT_VOID_HANDLER(OnMove, (int, int))
PX_DEFAULT_VOID_HANDLER(OnWindowPosChanging, (WINDOWPOS*))
PX_DEFAULT_VOID_HANDLER(OnWindowPosChanged, (WINDOWPOS*))
PX_DEFAULT_VOID_HANDLER(OnGetMinMaxInfo, (MINMAXINFO*))
PX_DEFAULT_VOID_HANDLER(OnSetFocus, (CWnd*))
PX_DEFAULT_VOID_HANDLER(OnKillFocus, (CWnd*))
PX_DEFAULT_VOID_HANDLER(OnCaptureChanged, (CWnd*))
PX_DEFAULT_HANDLER(LRESULT, OnNcHitTest, (CPoint))
PX_DEFAULT_VOID_HANDLER(OnNcLButtonDown, (UINT, CPoint))
PX_DEFAULT_VOID_HANDLER(OnNcLButtonUp, (UINT, CPoint))
PX_DEFAULT_VOID_HANDLER(OnNcLButtonDblClk, (UINT, CPoint))
PX_DEFAULT_VOID_HANDLER(OnNcMouseMove, (UINT, CPoint))
PX_DEFAULT_VOID_HANDLER(OnNcCalcSize, (BOOL, NCCALCSIZE_PARAMS*))
PX_DEFAULT_HANDLER(BOOL, OnNcActivate, (BOOL))
PX_DEFAULT_VOID_HANDLER(OnChildActivate, ())
PX_DEFAULT_VOID_HANDLER(OnActivate, (UINT, CWnd*, BOOL))
PX_DEFAULT_HANDLER(int, OnMouseActivate, (CWnd*, UINT, UINT))
PX_DEFAULT_HANDLER(BOOL, OnSetCursor, (CWnd*, UINT, UINT))
PX_DEFAULT_VOID_HANDLER(OnShowWindow, (BOOL, UINT))
PX_DEFAULT_VOID_HANDLER(OnEnable, (BOOL))
PX_DEFAULT_HANDLER(UINT, OnGetDlgCode, ())
PX_DEFAULT_VOID_HANDLER(OnContextMenu, (CWnd*, CPoint))
PX_DEFAULT_VOID_HANDLER(OnSysCommand, (UINT, LPARAM))
PX_DEFAULT_VOID_HANDLER(OnInitMenu, (CMenu*))
PX_DEFAULT_VOID_HANDLER(OnInitMenuPopup, (CMenu*, UINT, BOOL))
PX_DEFAULT_VOID_HANDLER(OnStyleChanging, (int, LPSTYLESTRUCT))
PX_DEFAULT_VOID_HANDLER(OnStyleChanged, (int, LPSTYLESTRUCT))
PX_DEFAULT_HANDLER(BOOL, OnQueryNewPalette, ())
PX_DEFAULT_VOID_HANDLER(OnPaletteChanged, (CWnd*))
PX_DEFAULT_VOID_HANDLER(OnPaletteIsChanging, (CWnd*))
PX_DEFAULT_VOID_HANDLER(OnSysColorChange, ())
PX_DEFAULT_VOID_HANDLER(OnCancelMode, ())
PX_DEFAULT_VOID_HANDLER(OnMouseLeave, ())
