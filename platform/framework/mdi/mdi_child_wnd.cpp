/*
 * Runs a document's child frame inside the client window of an MDI frame. LoadFrame takes menu and
 * accelerators from the template and calls Create, which lets the client make the window through
 * WM_MDICREATE; OnCreate then recovers the creation context from that message's data. Later,
 * WM_MDIACTIVATE leads through OnMDIActivate to the view, the titles and the menu. Calls to the
 * parent frame go through GetMDIFrame, whose result may be null and is tested before use.
 */
#include "platform/framework/mdi/mdi_child_wnd.h"

#include "platform/framework/app/win_app.h"
#include "platform/framework/docview/doc_template.h"
#include "platform/framework/docview/document.h"
#include "platform/framework/docview/view.h"
#include "platform/framework/window/internal/window_create_hook.h"
#include "platform/framework/window/internal/create_size.h"

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
  ON_WM_CREATE()
  ON_MESSAGE(WM_MDIACTIVATE, &CMDIChildWnd::OnMDIActivateMessage)
END_MESSAGE_MAP()

CMDIChildWnd::~CMDIChildWnd() {
  // LoadFrame only borrowed this handle. It is cleared before the base destructor runs, so that no
  // table is left there to be freed.
  m_hAccelTable = nullptr;  // the template's
}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // WS_POPUP and WS_CHILD exclude each other, and an MDI child has to be a child window.
  cs.style &= ~static_cast<LONG>(WS_POPUP);
  return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext) {
  // Without a given parent the main window is used, provided it is an MDI frame; otherwise the
  // cast gives null and creation fails.
  if (!pParentWnd) pParentWnd = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  if (!pParentWnd || !::IsWindow(pParentWnd->m_hWndMDIClient)) {
    // No window exists yet, so no destroy message will trigger this cleanup. An override may free
    // the object here, so return without touching a member.
    PostNcDestroy();
    return FALSE;
  }
  pParentWnd->RecalcLayout();  // the client has its size before the child takes its place
  int x = rect.left, y = rect.top;
  // The size comes from a helper, not from right minus left, as rect may be the rectDefault that
  // LoadFrame passes.
  const SIZE size = px::CreateSizeOf(rect);
  const int cx = size.cx, cy = size.cy;
  // CREATESTRUCT lists cy before cx and y before x, while the MDICREATESTRUCT below has x, y, cx,
  // cy; keep each order when editing.
  CREATESTRUCT cs = {pContext, AfxGetInstanceHandle(), nullptr, pParentWnd->m_hWndMDIClient, cy, cx, y, x,
                     static_cast<LONG>(dwStyle | WS_CHILD), lpszWindowName, lpszClassName, 0};
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  m_strTitle = lpszWindowName;
  // Made by the client, invisible; shown and activated below.
  MDICREATESTRUCT mcs = {cs.lpszClass, cs.lpszName, cs.hInstance, cs.x, cs.y, cs.cx, cs.cy,
                         static_cast<DWORD>(cs.style) & ~static_cast<DWORD>(WS_MAXIMIZE | WS_VISIBLE),
                         reinterpret_cast<LPARAM>(pContext)};
  // The hook must be in place before the message is sent, because the window is created, and
  // OnCreate runs, inside SendMessage.
  px::WindowCreateHook hook(this);
  auto hWnd = reinterpret_cast<HWND>(::SendMessage(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
  if (!FinishCreate(hWnd, hook.Unhook())) return FALSE;
  // cs.style still has the visible and maximized bits that were masked out for the client,
  // including changes made by PreCreateWindow. Coming from LoadFrame, the visible bit is normally
  // clear and this block is skipped.
  if (cs.style & WS_VISIBLE) {
    ::BringWindowToTop(hWnd);
    ShowWindow((cs.style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    pParentWnd->MDIActivate(this);
    ::SendMessage(pParentWnd->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
  }
  return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  m_nIDHelp = nIDResource;
  auto* pTemplate = pContext ? dynamic_cast<CMultiDocTemplate*>(pContext->m_pNewDocTemplate) : nullptr;
  // With no context, or a template of another kind, the frame gets no menu or accelerators of its
  // own. The handles stay the template's.
  if (pTemplate) {
    m_hMenuShared = pTemplate->m_hMenuShared;
    m_hAccelTable = pTemplate->m_hAccelTable;
  }
  CString strFull;
  // Only the part before the first newline becomes the title: "Draw\nSheet" gives "Draw". A
  // missing string gives an empty title.
  CString strTitle = strFull.LoadString(nIDResource) ? strFull.SpanExcluding("\n") : CString();
  auto* pMDIFrame = dynamic_cast<CMDIFrameWnd*>(pParentWnd);
  // A parent that is not an MDI frame is refused, but a null one passes, since Create then falls
  // back on the main window.
  if (pParentWnd && !pMDIFrame) {
    PostNcDestroy();
    return FALSE;
  }
  // Shown by InitialUpdateFrame once its views have their first update.
  return Create(nullptr, strTitle, (dwDefaultStyle | WS_CHILD) & ~static_cast<DWORD>(WS_POPUP | WS_VISIBLE), rectDefault,
                pMDIFrame, pContext);
}

// Runs while Create is still waiting for WM_MDICREATE to return.
int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The client passes its MDICREATESTRUCT; its lParam is the creation's context.
  auto* pmcs = static_cast<const MDICREATESTRUCT*>(lpCreateStruct->lpCreateParams);
  return OnCreateHelper(lpCreateStruct, pmcs ? reinterpret_cast<CCreateContext*>(pmcs->lParam) : nullptr);
}

// MDI children need this default procedure in place of the ordinary one, so that sizing,
// maximizing and activation stay in step with the client.
LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefMDIChildProc(m_hWnd, message, wParam, lParam);
}

// The parent of a child is the client window, and the client's parent is the frame. The permanent
// lookup creates no temporary wrapper, which could not be a CMDIFrameWnd anyway.
CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
  HWND hWndClient = ::GetParent(m_hWnd);
  return dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(hWndClient)));
}

void CMDIChildWnd::MDIActivate() {
  if (CMDIFrameWnd* pFrame = GetMDIFrame()) pFrame->MDIActivate(this);
}

// The request goes to the client, which keeps track of its children. The window may be gone when
// the call returns, so do not use it afterwards.
void CMDIChildWnd::MDIDestroy() { ::SendMessage(::GetParent(m_hWnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0); }

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
  CMDIFrameWnd* pFrame = GetMDIFrame();
  // -1 leaves the choice to this method; any other show command is passed on as given.
  if (nCmdShow == -1 && pFrame) {
    // A maximized child before it keeps the children maximized.
    BOOL bMaximized = FALSE;
    // Asked before the base class shows this window, while the previously active child can still
    // be queried.
    pFrame->MDIGetActive(&bMaximized);
    if (bMaximized || (GetStyle() & WS_MAXIMIZE)) nCmdShow = SW_SHOWMAXIMIZED;
  }
  CFrameWnd::ActivateFrame(nCmdShow);
  if (pFrame) {
    pFrame->MDIActivate(this);
    ::SendMessage(pFrame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
  }
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  CDocument* pDocument = GetActiveDocument();
  // The child's own text changes only on request and with a non-empty document title, but the
  // parent frame's title is refreshed in either case.
  if (bAddToTitle && pDocument && !pDocument->GetTitle().IsEmpty()) AfxSetWindowText(m_hWnd, pDocument->GetTitle());
  if (CMDIFrameWnd* pFrame = GetMDIFrame()) pFrame->OnUpdateFrameTitle(TRUE);
}

LRESULT CMDIChildWnd::OnMDIActivateMessage(WPARAM wParam, LPARAM lParam) {
  // Both children involved get the same message, with the one losing activation in wParam and the
  // one gaining it in lParam. Going from A to B, A sees a foreign handle and gets FALSE, while B
  // sees its own and gets TRUE.
  auto hWndActivate = reinterpret_cast<HWND>(lParam);
  OnMDIActivate(hWndActivate == m_hWnd, CWnd::FromHandle(hWndActivate), CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
  return 0;
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd*) {
  CView* pActiveView = GetActiveView();
  // A view losing activation is told before the titles change; a view gaining it is told after.
  if (!bActivate && pActiveView) pActiveView->OnActivateView(FALSE, pActiveView, pActiveView);
  // FALSE only when this child is deactivated and no other takes over.
  OnUpdateFrameTitle(bActivate || pActivateWnd);
  if (bActivate && pActiveView) pActiveView->OnActivateView(TRUE, pActiveView, pActiveView);
  OnUpdateFrameMenu(bActivate, pActivateWnd, nullptr);
  // Comes last, since OnUpdateFrameMenu may just have exchanged the menu.
  if (CMDIFrameWnd* pFrame = GetMDIFrame()) pFrame->DrawMenuBar();
}

// Chooses among three cases. The final branch covers a switch to another child, which sets its own
// menu when activated, and the activation of a child that has no menu; both only refresh the
// window list.
void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt) {
  CMDIFrameWnd* pFrame = GetMDIFrame();
  if (!pFrame) return;
  // A menu passed by the caller takes precedence over the template's.
  if (!hMenuAlt) hMenuAlt = m_hMenuShared;
  if (hMenuAlt && bActivate) {
    // This document kind's menu while its frame is active.
    pFrame->MDISetMenu(CMenu::FromHandle(hMenuAlt), CMenu::FromHandle(CMDIFrameWnd::FindWindowMenu(hMenuAlt)));
  } else if (!bActivate && !pActivateWnd) {
    // The last child goes: the frame's own menu comes back.
    HMENU hMenuDefault = pFrame->m_hMenuDefault;
    pFrame->MDISetMenu(CMenu::FromHandle(hMenuDefault), CMenu::FromHandle(CMDIFrameWnd::FindWindowMenu(hMenuDefault)));
  } else {
    ::SendMessage(pFrame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
  }
}
