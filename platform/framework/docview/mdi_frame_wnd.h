// CMDIFrameWnd: a frame whose client area is an MDI client window (class "MDIClient", pane
// id AFX_IDW_PANE_FIRST, laid out like a view). The client has no permanent object, so a
// class of the program's can subclass it.
// NOTE: the client paints the application workspace color and hides its scroll bars; child
// windows (WM_MDICREATE and the rest of MDI) are not provided yet.
#pragma once

#include "platform/framework/docview/frame_wnd.h"

#define PX_MDICLIENT_CLASS "MDIClient"

class CMDIFrameWnd : public CFrameWnd {
  DECLARE_DYNAMIC(CMDIFrameWnd)
 public:
  CMDIFrameWnd() = default;

  // Makes the client: WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN with the scroll
  // bars hidden while nothing sticks out (their style bits cleared).
  virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct);

  HWND m_hWndMDIClient = nullptr;

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
};
