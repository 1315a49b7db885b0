// A small program written as on the original framework: an application object whose
// InitInstance makes a main window with a message map, run by AfxWinMain's message loop and
// driven by injected input until the window is closed.
#include <string>

#include "platform/windows/input.h"
#include "window_fixture.h"

namespace {

using fwtest::WindowTest;

constexpr UINT ID_APP_HELLO = 0x8001;
constexpr UINT ID_APP_LOCKED = 0x8002;
constexpr int kExitCode = 3;

void Note(const std::string& entry) { WindowTest::Log().push_back(entry); }

class CMainWnd : public CWnd {
 public:
  int m_nIdleUpdates = 0;
  int m_nPreTranslated = 0;

  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message == WM_KEYDOWN) ++m_nPreTranslated;
    return CWnd::PreTranslateMessage(pMsg);
  }
  void OnLButtonDown(UINT, CPoint point) { Note("click " + std::to_string(point.x) + "," + std::to_string(point.y)); }
  void OnChar(UINT nChar, UINT, UINT) { Note(std::string("char ") + static_cast<char>(nChar)); }
  void OnHello() { Note("hello"); }
  void OnLocked() { Note("locked ran"); }
  void OnUpdateLocked(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
  LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM) {
    ++m_nIdleUpdates;
    return 0;
  }
  void OnClose() {
    Note("close");
    DestroyWindow();
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMainWnd, CWnd)
  ON_WM_LBUTTONDOWN()
  ON_WM_CHAR()
  ON_WM_CLOSE()
  ON_COMMAND(ID_APP_HELLO, &CMainWnd::OnHello)
  ON_COMMAND(ID_APP_LOCKED, &CMainWnd::OnLocked)
  ON_UPDATE_COMMAND_UI(ID_APP_LOCKED, &CMainWnd::OnUpdateLocked)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, &CMainWnd::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
 public:
  CTestApp() : CWinApp("Test Program") {}
  CMainWnd m_wndMain;
  int m_nExitCalls = 0;

  BOOL InitInstance() override {
    if (!m_wndMain.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "Main", WS_POPUP | WS_VISIBLE, 10, 10, 200, 150,
                            nullptr, nullptr)) {
      return FALSE;
    }
    m_pMainWnd = &m_wndMain;
    return TRUE;
  }
  int ExitInstance() override {
    ++m_nExitCalls;
    return CWinApp::ExitInstance() + kExitCode;
  }
};

// The "user": each idle step does one thing, as a person would between looks at the screen.
// Input is only queued here (no PxTestClick, which would dispatch it itself): the program's
// own loop takes it, pre-translates and dispatches it.
struct Script {
  CTestApp* pApp;
  int nStep = 0;
};

BOOL RunScript(void* pContext) {
  auto* pScript = static_cast<Script*>(pContext);
  HWND hWndMain = pScript->pApp->m_wndMain.m_hWnd;
  switch (pScript->nStep++) {
    case 0:
      PxTestMouseMove(10 + 15, 10 + 25);
      PxTestMouseDown(PX_BUTTON_LEFT);
      PxTestMouseUp(PX_BUTTON_LEFT);
      return TRUE;
    case 1:
      ::SetFocus(hWndMain);
      PxInputChar('o');
      PxInputChar('k');
      return TRUE;
    case 2: ::PostMessage(hWndMain, WM_COMMAND, ID_APP_HELLO, 0); return TRUE;
    case 3: ::PostMessage(hWndMain, WM_COMMAND, ID_APP_LOCKED, 0); return TRUE;
    case 4:
      PxTestKeyDown(VK_F2);
      PxTestKeyUp(VK_F2);
      return TRUE;
    case 5: ::PostMessage(hWndMain, WM_CLOSE, 0, 0); return TRUE;
    default:
      // Never reached when the loop ends with the main window; a safety stop otherwise.
      ::PostQuitMessage(99);
      return FALSE;
  }
}

TEST_F(WindowTest, ProgramRunsUntilItsMainWindowCloses) {
  CTestApp app;
  ASSERT_EQ(AfxGetApp(), &app);
  ASSERT_EQ(AfxGetThread(), &app);
  Script script{&app};
  PxSetIdleHook(&RunScript, &script);
  int nExitCode = AfxWinMain(nullptr, nullptr, const_cast<LPTSTR>("-x file"), SW_SHOW);
  PxSetIdleHook(nullptr, nullptr);

  EXPECT_EQ(nExitCode, kExitCode);  // WM_QUIT's 0 from the main window's end, plus ExitInstance's
  EXPECT_EQ(app.m_nExitCalls, 1);
  EXPECT_EQ(Log(), (std::vector<std::string>{"click 15,25", "char o", "char k", "hello", "close"}));
  EXPECT_GT(app.m_wndMain.m_nIdleUpdates, 0);
  EXPECT_EQ(app.m_wndMain.m_nPreTranslated, 1);
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  EXPECT_EQ(AfxGetMainWnd(), nullptr);
  EXPECT_STREQ(app.m_pszAppName, "Test Program");
  EXPECT_STREQ(app.m_lpCmdLine, "-x file");
  EXPECT_EQ(AfxGetInstanceHandle(), ::GetModuleHandleA(nullptr));
}

}  // namespace
