// CMDIChildWnd: a document frame inside a CMDIFrameWnd's MDI client. It is made through the
// client (WM_MDICREATE) with the object attached before its first message; while it is
// active, the main frame shows its document template's menu and accelerators.
#pragma once

#include "platform/framework/mdi/mdi_frame_wnd.h"

class CMDIChildWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIChildWnd)
 public:
  CMDIChildWnd() = default;
  ~CMDIChildWnd() override;

  HMENU m_hMenuShared = nullptr;  // the template's menu bar (not owned)

  // pParentWnd NULL: the main window, which must be a CMDIFrameWnd.
  virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                      const RECT& rect = rectDefault, CMDIFrameWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
  // The menu and accelerators come from the context's CMultiDocTemplate.
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

  CMDIFrameWnd* GetMDIFrame() const;
  void MDIActivate();
  void MDIDestroy();
  void MDIMaximize() { GetMDIFrame()->MDIMaximize(this); }
  void MDIRestore() { GetMDIFrame()->MDIRestore(this); }

  // Shows the frame and makes it the active child.
  void ActivateFrame(int nCmdShow = -1) override;
  // The title: the document's.
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  virtual void OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt);

  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
  LRESULT OnMDIActivateMessage(WPARAM wParam, LPARAM lParam);

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  DECLARE_MESSAGE_MAP()
};
