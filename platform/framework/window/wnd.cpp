// CWnd: the handle map, attaching and subclassing, creation and destruction.
#include "platform/framework/window/wnd.h"

#include <cstring>

#include "platform/framework/app/win_app.h"
#include "platform/framework/window/internal/thread_state.h"
#include "platform/framework/window/internal/window_create_hook.h"
#include "platform/framework/controls/scroll_bar.h"
#include "platform/framework/window/window_class.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

namespace {

// A temporary object of the class that fits the window, so that handlers typed for it
// (OnHScroll's CScrollBar*) get one.
CObject* NewTempWnd(void* handle) {
  HWND hWnd = static_cast<HWND>(handle);
  char szClass[32] = "";
  ::GetClassName(hWnd, szClass, sizeof szClass);
  CWnd* pWnd = strcasecmp(szClass, "ScrollBar") == 0 ? new CScrollBar : new CWnd;
  pWnd->m_hWnd = hWnd;
  return pWnd;
}

void ReleaseTempWnd(CObject* pObject) { static_cast<CWnd*>(pObject)->m_hWnd = nullptr; }

// Window handles are never reused, so a temporary can stay exactly as long as its window.
BOOL IsLiveWindow(void* handle) { return ::IsWindow(static_cast<HWND>(handle)); }

}  // namespace

CHandleMap& CWnd::HandleMap() {
  static CHandleMap* map = new CHandleMap(NewTempWnd, ReleaseTempWnd, IsLiveWindow);
  return *map;
}

CWnd::~CWnd() {
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

CWnd* CWnd::FromHandle(HWND hWnd) { return static_cast<CWnd*>(HandleMap().FromHandle(hWnd)); }

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  // Every message asks this for its window: the thread remembers its last answer for as long
  // as no object was attached or detached since.
  px::FrameworkThreadState& state = px::ThreadState();
  CHandleMap& map = HandleMap();
  uint64_t generation = map.Generation();
  if (state.hWndLastLookup != hWnd || state.nLastLookupGeneration != generation) {
    state.pWndLastLookup = static_cast<CWnd*>(map.LookupPermanent(hWnd));
    state.hWndLastLookup = hWnd;
    state.nLastLookupGeneration = generation;
  }
  return state.pWndLastLookup;
}

BOOL CWnd::Attach(HWND hWndNew) {
  if (m_hWnd || !hWndNew || !::IsWindow(hWndNew) || FromHandlePermanent(hWndNew)) return FALSE;
  m_hWnd = hWndNew;
  HandleMap().SetPermanent(hWndNew, this);
  return TRUE;
}

HWND CWnd::Detach() {
  HWND hWnd = m_hWnd;
  if (hWnd) HandleMap().RemoveHandle(hWnd, this);
  m_hWnd = nullptr;
  return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  if (!Attach(hWnd)) return FALSE;
  PreSubclassWindow();
  auto pfnOld = reinterpret_cast<WNDPROC>(::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  if (pfnOld != &AfxWndProc && !m_pfnSuper) m_pfnSuper = pfnOld;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  HWND hWndControl = ::GetDlgItem(AfxHwndOf(pParent), static_cast<int>(nID));
  return hWndControl && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow() {
  if (!m_hWnd) return nullptr;
  if (m_pfnSuper) ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  return Detach();
}

void CWnd::PreSubclassWindow() {}

void CWnd::PostNcDestroy() {}

// --- Creation -----------------------------------------------------------------------------
// The hook attaches the object under creation to its window before the window's first
// message, so that WM_GETMINMAXINFO, WM_NCCREATE and WM_CREATE reach its message map.
LRESULT CALLBACK AfxCbtFilterHook(int nCode, WPARAM wParam, LPARAM lParam) {
  px::FrameworkThreadState& state = px::ThreadState();
  if (nCode == HCBT_CREATEWND && state.pWndInit) {
    CWnd* pWndInit = state.pWndInit;
    state.pWndInit = nullptr;
    HWND hWnd = reinterpret_cast<HWND>(wParam);
    if (pWndInit->Attach(hWnd)) {
      pWndInit->PreSubclassWindow();
      auto pfnOld = reinterpret_cast<WNDPROC>(
          ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
      if (pfnOld != &AfxWndProc) pWndInit->m_pfnSuper = pfnOld;
    }
  }
  return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

px::WindowCreateHook::WindowCreateHook(CWnd* pWnd) : m_pWnd(pWnd) {
  FrameworkThreadState& state = ThreadState();
  m_pWndInitOuter = state.pWndInit;
  state.pWndInit = pWnd;
  m_hHook = ::SetWindowsHookEx(WH_CBT, &AfxCbtFilterHook, nullptr, ::GetCurrentThreadId());
}

BOOL px::WindowCreateHook::Unhook() {
  if (!m_bUnhooked) {
    m_bUnhooked = true;
    if (m_hHook) ::UnhookWindowsHookEx(m_hHook);
    FrameworkThreadState& state = ThreadState();
    m_bAttached = state.pWndInit != m_pWnd;
    state.pWndInit = m_pWndInitOuter;
  }
  return m_bAttached;
}

px::WindowCreateHook::~WindowCreateHook() { Unhook(); }

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) {
    if (!AfxDeferRegisterClass(AFX_WND_REG)) return FALSE;
    cs.lpszClass = AFX_WND;
  }
  return TRUE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext) {
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, AfxHwndOf(pParentWnd), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)),
                  pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, AfxHwndOf(pParentWnd), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)),
                  lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  if (m_hWnd) return FALSE;
  CREATESTRUCT cs = {lpParam, AfxGetInstanceHandle(), nIDorHMenu, hWndParent, nHeight, nWidth, y, x,
                     static_cast<LONG>(dwStyle), lpszWindowName, lpszClassName, dwExStyle};
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }

  // Hooked for this creation only, so nested creations (children made in OnCreate) and
  // hooks others install in between keep their order.
  px::WindowCreateHook hook(this);
  HWND hWnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx,
                               cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  bool bNeverAttached = !hook.Unhook();

  if (hWnd) return TRUE;
  if (bNeverAttached) {
    PostNcDestroy();  // failed before the object met its window
  } else if (m_hWnd && !::IsWindow(m_hWnd)) {
    // The window went without WM_NCDESTROY (a creation hook refused it): no entry for the
    // dead handle may stay in the map.
    Detach();
    m_pfnSuper = nullptr;
    PostNcDestroy();
  }
  return FALSE;
}

BOOL CWnd::DestroyWindow() {
  HWND hWnd = m_hWnd;
  if (!hWnd) return FALSE;
  bool bPermanent = FromHandlePermanent(hWnd) == this;
  BOOL bResult = ::DestroyWindow(hWnd);
  // A subclassed object was detached by OnNcDestroy (and may be deleted by now). One that was
  // only attached never heard of the end of its window: detach it here.
  if (bPermanent) {
    if (FromHandlePermanent(hWnd) == this && !::IsWindow(hWnd)) Detach();
  } else if (m_hWnd == hWnd && !::IsWindow(hWnd)) {
    m_hWnd = nullptr;
  }
  return bResult;
}
