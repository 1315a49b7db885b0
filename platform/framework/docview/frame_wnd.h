// CFrameWnd: a main or document frame. It makes its view from a CCreateContext (pane id
// AFX_IDW_PANE_FIRST), lays out its control bars (the status bar, AFX_IDW_STATUS_BAR) and the
// view in its client area, shows its resource's icon, and routes commands to the active view
// (which asks its document), then itself, then the application.
#pragma once

#include "platform/framework/docview/create_context.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/menus/menu.h"
#include "platform/framework/window/wnd.h"

#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)
#define FWS_ADDTOTITLE 0x00008000L
#define WM_INITIALUPDATE 0x0364

class CDocument;
class CView;

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)
 public:
  CFrameWnd() = default;
  // Frees the accelerators and the menu LoadFrame loaded.
  ~CFrameWnd() override;

  BOOL m_bAutoMenuEnable = TRUE;
  CString m_strTitle;

  // lpszClassName NULL: the framework's frame class. lpszMenuName: the menu bar, loaded from
  // the resource chain; FALSE when it is not there.
  virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                      const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                      DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
  // The frame of resource nIDResource: its title is the first part of string nIDResource, its
  // menu bar menu nIDResource (which must exist), its icon the icon nIDResource and its
  // accelerators the table nIDResource when there are such; each found in the program's
  // resources first, then in the extension modules.
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
  static const CRect rectDefault;

  CView* GetActiveView() const { return m_pViewActive; }
  void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
  virtual CDocument* GetActiveDocument();
  // The view with id nID made from the context, as a child of the frame.
  CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
  // Gives the control bars (ids AFX_IDW_CONTROLBAR_FIRST .. LAST) their sides of the client
  // area, in z-order, and the view the rest.
  virtual void RecalcLayout(BOOL bNotify = TRUE);
  // Sends the first update to the frame's views, activates the first one, shows the frame.
  void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  // Shows the frame (nCmdShow -1: as it is, else that way) and brings it to the top.
  virtual void ActivateFrame(int nCmdShow = -1);
  // The frame of the active document: this one; an MDI frame's active child.
  virtual CFrameWnd* GetActiveFrame() { return this; }
  // The title: "<document> - <frame title>" with FWS_ADDTOTITLE.
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
  // The text of the status bar's first pane.
  void SetMessageText(LPCTSTR lpszText);

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  // Key messages become commands through the frame's accelerators.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  virtual HACCEL GetDefaultAccelerator() { return m_hAccelTable; }
  BOOL LoadAccelTable(LPCTSTR lpszResourceName);
  // Sets the icon group's big and small images on the window (WM_SETICON); shared icons.
  void LoadFrameIcons(LPCTSTR lpszResourceName);

  // Before a pop-up of the frame's menus shows: every item's ON_UPDATE_COMMAND_UI handler
  // runs through the command routing; with m_bAutoMenuEnable an item no handler updates is
  // enabled exactly when some target handles its command. An item that opens a pop-up is
  // updated by the pop-up's first command and never disabled automatically.
  void OnInitMenuPopup(CMenu* pMenu, UINT nIndex, BOOL bSysMenu);
  void OnDestroy();

  HMENU m_hMenuDefault = nullptr;  // the menu bar LoadFrame loaded

  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnSize(UINT nType, int cx, int cy);
  void OnSetFocus(CWnd* pOldWnd);
  BOOL OnEraseBkgnd(CDC* pDC);
  // The active view realizes its palette; a palette change goes to every view.
  BOOL OnQueryNewPalette();
  void OnPaletteChanged(CWnd* pFocusWnd);
  LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  // The key indicators (ID_INDICATOR_CAPS, _NUM, _SCRL, _KANA) show while their key is on.
  void OnUpdateKeyIndicator(CCmdUI* pCmdUI);

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void PostNcDestroy() override;
  virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  // WM_CREATE with the creation's context: the client (view), then the layout.
  int OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext);

  CView* m_pViewActive = nullptr;
  UINT m_nIDHelp = 0;
  HACCEL m_hAccelTable = nullptr;

  DECLARE_MESSAGE_MAP()
};
