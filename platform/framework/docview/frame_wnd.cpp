#include "platform/framework/docview/frame_wnd.h"

#include "platform/framework/app/win_app.h"
#include "platform/framework/docview/document.h"
#include "platform/framework/docview/view.h"
#include "platform/framework/module/extension_module.h"
#include "platform/framework/window/cmd_ui.h"
#include "platform/framework/window/internal/create_size.h"
#include "platform/framework/window/internal/thread_state.h"
#include "platform/framework/window/window_class.h"
#include "platform/resources/resources.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_ERASEBKGND()
  ON_WM_QUERYNEWPALETTE()
  ON_WM_PALETTECHANGED()
  ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
  ON_WM_INITMENUPOPUP()
  ON_WM_DESTROY()
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, &CFrameWnd::OnUpdateKeyIndicator)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, &CFrameWnd::OnUpdateKeyIndicator)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, &CFrameWnd::OnUpdateKeyIndicator)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_KANA, &CFrameWnd::OnUpdateKeyIndicator)
END_MESSAGE_MAP()

CFrameWnd::~CFrameWnd() {
  if (m_hAccelTable) ::DestroyAcceleratorTable(m_hAccelTable);
  // The frame's own menu when the window went without it (the window system destroys only the
  // menu a window shows).
  if (m_hMenuDefault && ::IsMenu(m_hMenuDefault) && !CMenu::FromHandlePermanent(m_hMenuDefault)) {
    ::DestroyMenu(m_hMenuDefault);
  }
}

void CFrameWnd::OnDestroy() {
  // The window system destroys the menu a window shows along with it: put the frame's own menu
  // back first, so that a shared menu (a document type's) outlives the frame.
  if (m_hMenuDefault && ::IsMenu(m_hMenuDefault) && ::GetMenu(m_hWnd) != m_hMenuDefault) ::SetMenu(m_hWnd, m_hMenuDefault);
  CWnd::OnDestroy();
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) {
    // Frames paint nothing of their own under their panes and get their usual edges.
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)));
    if (!cs.lpszClass) return FALSE;
  }
  if (!(cs.style & WS_CHILD)) cs.dwExStyle |= WS_EX_WINDOWEDGE;
  return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
  HMENU hMenu = nullptr;
  if (lpszMenuName) {
    hMenu = ::LoadMenu(AfxFindResourceHandle(lpszMenuName, RT_MENU), lpszMenuName);
    if (!hMenu) {
      PostNcDestroy();  // a frame made with new goes
      return FALSE;
    }
  }
  m_strTitle = lpszWindowName;
  int x = rect.left, y = rect.top;
  const SIZE size = px::CreateSizeOf(rect);
  const int cx = size.cx, cy = size.cy;
  if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy, AfxHwndOf(pParentWnd), hMenu,
                pContext)) {
    if (hMenu) ::DestroyMenu(hMenu);
    return FALSE;
  }
  return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  m_nIDHelp = nIDResource;
  CString strFull;
  strFull.LoadString(nIDResource);
  CString strTitle = strFull.SpanExcluding("\n");
  LPCTSTR lpszMenuName = (dwDefaultStyle & WS_CHILD) ? nullptr : MAKEINTRESOURCE(nIDResource);
  if (!Create(nullptr, strTitle, dwDefaultStyle, rectDefault, pParentWnd, lpszMenuName, 0, pContext)) return FALSE;
  m_hMenuDefault = ::GetMenu(m_hWnd);
  LoadFrameIcons(MAKEINTRESOURCE(nIDResource));
  LoadAccelTable(MAKEINTRESOURCE(nIDResource));
  if (dwDefaultStyle & FWS_ADDTOTITLE) OnUpdateFrameTitle(TRUE);
  return TRUE;
}

void CFrameWnd::LoadFrameIcons(LPCTSTR lpszResourceName) {
  // Both sizes from the same group: the caption shows the small image when there is one.
  HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_GROUP_ICON);
  if (HICON hIcon = ::LoadIcon(hInst, lpszResourceName)) SetIcon(hIcon, TRUE);
  auto hIconSmall = static_cast<HICON>(::LoadImage(hInst, lpszResourceName, IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                                   ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  if (hIconSmall) SetIcon(hIconSmall, FALSE);
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR lpszResourceName) {
  if (m_hAccelTable) return FALSE;
  m_hAccelTable = ::LoadAccelerators(AfxFindResourceHandle(lpszResourceName, RT_ACCELERATOR), lpszResourceName);
  return m_hAccelTable != nullptr;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
  HACCEL hAccel = GetDefaultAccelerator();
  return hAccel && ::TranslateAccelerator(m_hWnd, hAccel, pMsg);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT, BOOL bSysMenu) {
  if (bSysMenu || !pMenu) return;
  CCmdUI state;
  state.m_pMenu = pMenu;
  // The menu the pop-up hangs from: itself for a tracked pop-up, else the top-level
  // window's bar when the pop-up is one of its items (null for a cascade deeper down).
  if (px::ThreadState().hTrackingMenu == pMenu->m_hMenu) {
    state.m_pParentMenu = pMenu;
  } else if (HMENU hMenuBar = ::GetMenu(AfxHwndOf(GetTopLevelParent()))) {
    for (int i = 0, n = ::GetMenuItemCount(hMenuBar); i < n; ++i) {
      if (::GetSubMenu(hMenuBar, i) == pMenu->m_hMenu) {
        state.m_pParentMenu = CMenu::FromHandle(hMenuBar);
        break;
      }
    }
  }
  int nCount = pMenu->GetMenuItemCount();
  state.m_nIndexMax = nCount < 0 ? 0 : static_cast<UINT>(nCount);
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    state.m_nID = pMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
    if (state.m_nID == 0) continue;  // a separator
    if (state.m_nID == static_cast<UINT>(-1)) {
      state.m_pSubMenu = pMenu->GetSubMenu(static_cast<int>(state.m_nIndex));
      if (!state.m_pSubMenu || (state.m_nID = state.m_pSubMenu->GetMenuItemID(0)) == 0 ||
          state.m_nID == static_cast<UINT>(-1)) {
        continue;  // nothing to route the pop-up's item by
      }
      state.DoUpdate(this, FALSE);
    } else {
      state.m_pSubMenu = nullptr;
      state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);  // not system commands
    }
    // A handler may have added or removed items: go on after the item just updated.
    nCount = pMenu->GetMenuItemCount();
    UINT nNow = nCount < 0 ? 0 : static_cast<UINT>(nCount);
    if (nNow < state.m_nIndexMax) {
      UINT nRemoved = state.m_nIndexMax - nNow;
      state.m_nIndex = state.m_nIndex >= nRemoved ? state.m_nIndex - nRemoved : 0;
      while (state.m_nIndex < nNow && pMenu->GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID) {
        ++state.m_nIndex;
      }
    }
    state.m_nIndexMax = nNow;
  }
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  return OnCreateHelper(lpCreateStruct, static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams));
}

int CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
  if (!OnCreateClient(lpcs, pContext)) return -1;
  RecalcLayout();
  return 0;
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
  if (nCmdShow == -1) nCmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
  ShowWindow(nCmdShow);
  BringWindowToTop();
  UpdateWindow();
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  if (pContext && pContext->m_pNewViewClass) return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
  return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  auto* pView = pContext ? AfxCreateObjectAs<CWnd>(pContext->m_pNewViewClass) : nullptr;
  if (!pView) return nullptr;
  // A view that fails to be made deletes itself (PostNcDestroy).
  if (!pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID, pContext)) return nullptr;
  return pView;
}

void CFrameWnd::RecalcLayout(BOOL) {
  if (!m_hWnd) return;
  RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI) {
  int nVirtKey = 0;
  switch (pCmdUI->m_nID) {
    case ID_INDICATOR_CAPS: nVirtKey = VK_CAPITAL; break;
    case ID_INDICATOR_NUM: nVirtKey = VK_NUMLOCK; break;
    case ID_INDICATOR_SCRL: nVirtKey = VK_SCROLL; break;
    case ID_INDICATOR_KANA: nVirtKey = VK_KANA; break;
    default: return;
  }
  pCmdUI->Enable((::GetKeyState(nVirtKey) & 1) != 0);  // the key's toggle
}

void CFrameWnd::OnSize(UINT nType, int, int) {
  if (nType != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
  if (m_pViewActive && m_pViewActive->m_hWnd) {
    m_pViewActive->SetFocus();
  } else {
    CWnd::OnSetFocus(pOldWnd);
  }
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC) {
  // A view covering the whole client area paints it all: no erase under it.
  if (m_pViewActive && m_pViewActive->m_hWnd && ::IsWindowVisible(m_pViewActive->m_hWnd)) return TRUE;
  return CWnd::OnEraseBkgnd(pDC);
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
  CView* pViewOld = m_pViewActive;
  if (pViewNew == pViewOld) return;
  m_pViewActive = nullptr;
  if (bNotify && pViewOld) pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
  m_pViewActive = pViewNew;
  if (bNotify && pViewNew) pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument() { return m_pViewActive ? m_pViewActive->GetDocument() : nullptr; }

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  if (!GetActiveView()) {
    if (auto* pView = dynamic_cast<CView*>(GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE))) SetActiveView(pView, FALSE);
  }
  SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
  if (bMakeVisible) ActivateFrame();
  if (pDoc) OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  CDocument* pDocument = GetActiveDocument();
  CString strText = m_strTitle;
  if (bAddToTitle && pDocument && !pDocument->GetTitle().IsEmpty()) {
    strText = pDocument->GetTitle();
    if (!m_strTitle.IsEmpty()) strText += " - " + m_strTitle;
  }
  AfxSetWindowText(m_hWnd, strText);
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText) {
  if (HWND hWndStatus = ::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR)) ::SetWindowText(hWndStatus, lpszText);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The active view (and through it its document), then the frame, then the application.
  if (CView* pView = GetActiveView(); pView && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CWinApp* pApp = AfxGetApp();
  return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::OnQueryNewPalette() {
  if (CView* pView = GetActiveView(); pView && pView->m_hWnd) {
    return static_cast<BOOL>(pView->SendMessage(WM_QUERYNEWPALETTE));
  }
  return CWnd::OnQueryNewPalette();
}

void CFrameWnd::OnPaletteChanged(CWnd* pFocusWnd) {
  CWnd::OnPaletteChanged(pFocusWnd);
  SendMessageToDescendants(WM_PALETTECHANGED, reinterpret_cast<WPARAM>(AfxHwndOf(pFocusWnd)), 0, TRUE, TRUE);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
  if (GetStyle() & FWS_ADDTOTITLE) OnUpdateFrameTitle(TRUE);
  return 0;
}

void CFrameWnd::PostNcDestroy() {
  // Frames made by templates and programs with new are deleted with their windows.
  delete this;
}
