// CMDIFrameWnd: the main frame of a multiple-document program. Its client area holds the MDI
// client window (m_hWndMDIClient, a plain window with no permanent object, id
// AFX_IDW_PANE_FIRST) in which the document frames (CMDIChildWnd) live. Commands go to the
// active child frame first, then to the frame itself and the application; the Window menu's
// commands arrange the children and its list activates one.
#pragma once

#include "platform/framework/docview/frame_wnd.h"
#include "platform/framework/mdi/mdi_client.h"

#define ID_WINDOW_NEW 0xE130
#define ID_WINDOW_ARRANGE 0xE131
#define ID_WINDOW_CASCADE 0xE132
#define ID_WINDOW_TILE_HORZ 0xE133
#define ID_WINDOW_TILE_VERT 0xE134
#define AFX_IDM_WINDOW_FIRST 0xE130
#define AFX_IDM_WINDOW_LAST 0xE13F
#define AFX_IDM_FIRST_MDICHILD 0xFF00

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIFrameWnd)
 public:
  CMDIFrameWnd() = default;

  HWND m_hWndMDIClient = nullptr;

  // Makes the MDI client; pWindowMenu lists the children (may be null).
  virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);
  // The pop-up of hMenu that holds the Window commands (ID_WINDOW_...), or null.
  static HMENU FindWindowMenu(HMENU hMenu);

  void MDIActivate(CWnd* pWndActivate);
  // The active child frame (bMaximized: whether it is maximized), or null.
  CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
  void MDINext() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
  void MDIPrev() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 1); }
  void MDIMaximize(CWnd* pWnd) { ::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(AfxHwndOf(pWnd)), 0); }
  void MDIRestore(CWnd* pWnd) { ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(AfxHwndOf(pWnd)), 0); }
  void MDITile(int nType = MDITILE_HORIZONTAL) { ::SendMessage(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(nType), 0); }
  void MDICascade(int nType = 0) { ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, static_cast<WPARAM>(nType), 0); }
  // Sets the frame's menu bar and the window menu; the previous bar.
  CMenu* MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu);

  // The menu bar of the active child's document kind, else the frame's own.
  virtual void OnUpdateFrameMenu(HMENU hMenuAlt);

  CDocument* GetActiveDocument() override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  HACCEL GetDefaultAccelerator() override;
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;

  BOOL OnMDIWindowCmd(UINT nID);
  void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
  void OnWindowNew();

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  DECLARE_MESSAGE_MAP()
};
