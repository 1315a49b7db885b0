#include "platform/framework/docview/mdi_frame_wnd.h"

#include "platform/framework/app/win_app.h"

namespace {

LRESULT CALLBACK MdiClientProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // Created with both scroll bars; they show only when a child sticks out.
      ::ShowScrollBar(hWnd, SB_BOTH, FALSE);
      return 0;
    case WM_ERASEBKGND: {
      RECT rcClient;
      ::GetClientRect(hWnd, &rcClient);
      ::FillRect(reinterpret_cast<HDC>(wParam), &rcClient, ::GetSysColorBrush(COLOR_APPWORKSPACE));
      return 1;
    }
    default:
      return ::DefWindowProc(hWnd, message, wParam, lParam);
  }
}

bool RegisterMdiClientClass() {
  WNDCLASS wc = {};
  if (::GetClassInfo(nullptr, PX_MDICLIENT_CLASS, &wc)) return true;
  wc.lpfnWndProc = &MdiClientProc;
  wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = PX_MDICLIENT_CLASS;
  return ::RegisterClass(&wc) != 0;
}

}  // namespace

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT) {
  if (!RegisterMdiClientClass()) return FALSE;
  m_hWndMDIClient = ::CreateWindowEx(WS_EX_CLIENTEDGE, PX_MDICLIENT_CLASS, nullptr,
                                     WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, 0, 0, 0, 0,
                                     m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                                     AfxGetInstanceHandle(), nullptr);
  return m_hWndMDIClient != nullptr;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) { return CreateClient(lpcs); }
