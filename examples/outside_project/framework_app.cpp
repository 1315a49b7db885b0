// A program written as on the original framework: an application object and a main window
// with a message map. The window sends itself a check when it is made, then closes; the
// program prints "ok" when everything came through.
#include <pellix.h>

#include <cstdio>
#include <cstring>

#include "platform/framework/afxwin.h"

namespace {

constexpr UINT WM_APP_CHECK = WM_APP + 1;

class CMainWnd : public CWnd {
 public:
  bool m_bChecked = false;
  LRESULT OnCheck(WPARAM wParam, LPARAM) {
    // The library (used here, so loaded) registered its module when it was loaded.
    CUString folder = GetPath("/opt/films/hero.flm");
    m_bChecked = wParam == 42 && AfxGetMainWnd() == this && CRuntimeClass::FromName("CFrameWnd") != nullptr &&
                 ::GetModuleHandleA("Pellix.dll") != nullptr && std::strcmp(folder, "/opt/films") == 0;
    PostMessage(WM_CLOSE);
    return 0;
  }
  void OnClose() { DestroyWindow(); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMainWnd, CWnd)
  ON_MESSAGE(WM_APP_CHECK, &CMainWnd::OnCheck)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

class CCheckApp : public CWinApp {
 public:
  CMainWnd m_wndMain;
  BOOL InitInstance() override {
    if (!m_wndMain.CreateEx(0, nullptr, "check", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                            nullptr)) {
      return FALSE;
    }
    m_pMainWnd = &m_wndMain;
    m_wndMain.PostMessage(WM_APP_CHECK, 42);
    return TRUE;
  }
  int ExitInstance() override {
    std::printf("%s\n", m_wndMain.m_bChecked ? "ok" : "wrong");
    return m_wndMain.m_bChecked ? 0 : 1;
  }
};

CCheckApp theApp;

}  // namespace
