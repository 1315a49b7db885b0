#include "platform/framework/docview/frame_wnd.h"

#include "platform/framework/app/win_app.h"
#include "platform/framework/docview/document.h"
#include "platform/framework/docview/view.h"
#include "platform/framework/window/window_class.h"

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
END_MESSAGE_MAP()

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
                       CWnd* pParentWnd, LPCTSTR, DWORD dwExStyle, CCreateContext* pContext) {
  m_strTitle = lpszWindowName;
  int x = rect.left, y = rect.top, cx = rect.right - rect.left, cy = rect.bottom - rect.top;
  if (rect.left == CW_USEDEFAULT) cx = cy = CW_USEDEFAULT;
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy, AfxHwndOf(pParentWnd), nullptr,
                  pContext);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  m_nIDHelp = nIDResource;
  CString strFull;
  strFull.LoadString(nIDResource);
  CString strTitle = strFull.SpanExcluding("\n");
  if (!Create(nullptr, strTitle, dwDefaultStyle, rectDefault, pParentWnd, nullptr, 0, pContext)) return FALSE;
  if (dwDefaultStyle & FWS_ADDTOTITLE) OnUpdateFrameTitle(TRUE);
  return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  auto* pContext = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
  if (!OnCreateClient(lpCreateStruct, pContext)) return -1;
  RecalcLayout();
  return 0;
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
  CRect rcClient;
  GetClientRect(&rcClient);
  if (HWND hWndStatus = ::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR); hWndStatus && ::IsWindowVisible(hWndStatus)) {
    CRect rcStatusScreen;
    ::GetWindowRect(hWndStatus, &rcStatusScreen);
    int cyStatus = rcStatusScreen.Height();
    ::MoveWindow(hWndStatus, 0, rcClient.bottom - cyStatus, rcClient.Width(), cyStatus, TRUE);
    rcClient.bottom -= cyStatus;
  }
  if (HWND hWndPane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)) {
    ::MoveWindow(hWndPane, rcClient.left, rcClient.top, rcClient.Width(), rcClient.Height(), TRUE);
  }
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
  if (bMakeVisible) {
    ShowWindow(SW_SHOW);
    UpdateWindow();
  }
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
