/*
 * Connects a main frame to its MDI client window: most operations here become WM_MDI... messages
 * to m_hWndMDIClient, which keeps the list of children and the active one. MDIGetActive is the
 * hub, since command routing, accelerators, menu, title and the Window commands start from the
 * child it returns and fall back to the frame's own when there is none. OnCreateClient has to run
 * after the frame has its menu bar, because it searches that bar for the pop-up that will list the
 * children.
 */
#include "platform/framework/mdi/mdi_frame_wnd.h"

#include "platform/framework/app/win_app.h"
#include "platform/framework/docview/doc_template.h"
#include "platform/framework/docview/document.h"
#include "platform/framework/mdi/mdi_child_wnd.h"
#include "platform/framework/window/cmd_ui.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
  ON_COMMAND_EX(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnMDIWindowCmd)
  ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnMDIWindowCmd)
  ON_COMMAND_EX(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
  ON_COMMAND(ID_WINDOW_NEW, &CMDIFrameWnd::OnWindowNew)
END_MESSAGE_MAP()

HMENU CMDIFrameWnd::FindWindowMenu(HMENU hMenu) {
  // Looks one level deep, at the items of the bar's pop-ups, and returns the first pop-up with an
  // id from 0xE130 to 0xE13F; ID_WINDOW_CASCADE (0xE132) is enough to mark it.
  for (int i = 0, n = ::GetMenuItemCount(hMenu); i < n; ++i) {
    HMENU hPopup = ::GetSubMenu(hMenu, i);
    for (int j = 0, m = hPopup ? ::GetMenuItemCount(hPopup) : 0; j < m; ++j) {
      UINT nID = ::GetMenuItemID(hPopup, j);
      if (nID >= AFX_IDM_WINDOW_FIRST && nID <= AFX_IDM_WINDOW_LAST) return hPopup;
    }
  }
  return nullptr;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) {
  CMenu* pWindowMenu = CMenu::FromHandle(FindWindowMenu(::GetMenu(m_hWnd)));
  return CreateClient(lpcs, pWindowMenu);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* pWindowMenu) {
  if (!PxRegisterMdiClientClass()) return FALSE;
  CLIENTCREATESTRUCT ccs = {pWindowMenu ? pWindowMenu->m_hMenu : nullptr, AFX_IDM_FIRST_MDICHILD};
  DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VSCROLL | WS_HSCROLL;
  // Created with no size; DefFrameProc fits it to the frame on WM_SIZE. The client reads ccs
  // during WM_CREATE, inside this call, so a local is enough.
  m_hWndMDIClient = ::CreateWindowEx(WS_EX_CLIENTEDGE, PX_MDICLIENT_CLASS, nullptr, dwStyle, 0, 0, 0, 0, m_hWnd,
                                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                                     AfxGetInstanceHandle(), &ccs);
  if (!m_hWndMDIClient) return FALSE;
  ::BringWindowToTop(m_hWndMDIClient);
  return TRUE;
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // m_hWndMDIClient is still null for messages that come before the client is made; DefFrameProc
  // allows for that.
  return ::DefFrameProc(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
  ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(AfxHwndOf(pWndActivate)), 0);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
  // With no client there is no one to fill in *pbMaximized, so it is set here.
  if (!m_hWndMDIClient) {
    if (pbMaximized) *pbMaximized = FALSE;
    return nullptr;
  }
  auto hWnd = reinterpret_cast<HWND>(::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(pbMaximized)));
  // Looks only for a permanent object, so a child window without an attached CMDIChildWnd gives
  // null.
  return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(hWnd));
}

CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu) {
  auto hMenuOld = reinterpret_cast<HMENU>(
      ::SendMessage(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(pFrameMenu ? pFrameMenu->m_hMenu : nullptr),
                    reinterpret_cast<LPARAM>(pWindowMenu ? pWindowMenu->m_hMenu : nullptr)));
  return CMenu::FromHandle(hMenuOld);
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
  if (CMDIChildWnd* pActive = MDIGetActive()) {
    // The child decides on the menu while one is active; hMenuAlt is passed on to it.
    pActive->OnUpdateFrameMenu(TRUE, pActive, hMenuAlt);
    return;
  }
  HMENU hMenu = hMenuAlt ? hMenuAlt : m_hMenuDefault;
  // The window menu is looked up in the bar being installed, so the client moves its list there.
  // With neither an alternative nor a default menu, the present bar stays.
  if (hMenu) MDISetMenu(CMenu::FromHandle(hMenu), CMenu::FromHandle(FindWindowMenu(hMenu)));
}

CDocument* CMDIFrameWnd::GetActiveDocument() {
  CMDIChildWnd* pActive = MDIGetActive();
  return pActive ? pActive->GetActiveDocument() : nullptr;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The active document frame (its view, document, itself) first.
  if (CMDIChildWnd* pActive = MDIGetActive(); pActive && pActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
    return TRUE;
  }
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
  // Calls CWnd's version directly, passing over CFrameWnd's, so that the child's accelerators
  // below are tried before the frame's.
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
  // The active child's accelerators (its document kind's), then the frame's own.
  CMDIChildWnd* pActive = MDIGetActive();
  // The keys are translated for the main frame's window even though the table is the child's;
  // OnCmdMsg then offers the command to the active child first.
  if (HACCEL hAccel = pActive ? pActive->GetDefaultAccelerator() : nullptr;
      hAccel && ::TranslateAccelerator(m_hWnd, hAccel, pMsg)) {
    return TRUE;
  }
  return m_hAccelTable && ::TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg);
}

HACCEL CMDIFrameWnd::GetDefaultAccelerator() {
  CMDIChildWnd* pActive = MDIGetActive();
  HACCEL hAccel = pActive ? pActive->GetDefaultAccelerator() : nullptr;
  // Returns a single table, the child's if it has one, whereas PreTranslateMessage tries both in
  // turn.
  return hAccel ? hAccel : m_hAccelTable;
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  // "<frame> - <active document>"
  CDocument* pDocument = bAddToTitle ? GetActiveDocument() : nullptr;
  CString strText = m_strTitle;
  if (pDocument && !pDocument->GetTitle().IsEmpty()) {
    // A frame titled "Editor" with the document "Notes" shows "Editor - Notes"; an empty frame
    // title shows "Notes", and no document leaves "Editor".
    strText = m_strTitle.IsEmpty() ? pDocument->GetTitle() : m_strTitle + " - " + pDocument->GetTitle();
  }
  AfxSetWindowText(m_hWnd, strText);
}

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID) {
  switch (nID) {
    case ID_WINDOW_CASCADE: MDICascade(); return TRUE;
    case ID_WINDOW_TILE_HORZ: MDITile(MDITILE_HORIZONTAL); return TRUE;
    case ID_WINDOW_TILE_VERT: MDITile(MDITILE_VERTICAL); return TRUE;
    // FALSE tells the command routing that the command was not handled, so it goes on looking.
    default: return FALSE;
  }
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI) { pCmdUI->Enable(MDIGetActive() != nullptr); }

void CMDIFrameWnd::OnWindowNew() {
  // Another frame (with its view) on the active document.
  CMDIChildWnd* pActive = MDIGetActive();
  CDocument* pDocument = pActive ? pActive->GetActiveDocument() : nullptr;
  CDocTemplate* pTemplate = pDocument ? pDocument->GetDocTemplate() : nullptr;
  // Does nothing without an active child, a document in it or a template for that document.
  if (!pTemplate) return;
  if (CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDocument, pActive)) pTemplate->InitialUpdateFrame(pFrame, pDocument);
}
