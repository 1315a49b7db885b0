/*
 * Brings the showcase up and chooses how it runs. InitInstance sets the shared palette and font
 * before making any window, then creates the frame, finds the view inside it and lets the view set
 * itself up. Run then takes one of three ways: the tour, a fixed number of waits for input, or the
 * framework's message loop. Errors gather in m_nExitCode, which ExitInstance hands back as the
 * program's result.
 */
#include "showcase_app.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <cstring>
#include <filesystem>

#include "platform/dialogs/message_box.h"
#include "platform/resources/png_writer.h"
#include "platform/windows/display.h"
#include "showcase_frame.h"
#include "showcase_ids.h"
#include "showcase_tour.h"
#include "showcase_view.h"

CShowcaseApp theApp;

namespace {
constexpr COLORREF kTransparentColor = RGB(255, 0, 255);
const CPoint kMainWindowScreen(90, 70);
}  // namespace

// Errors go to a message box where a person sees the screen, and always to stderr.
void CShowcaseApp::ReportError(const char* pszText) {
  std::fprintf(stderr, "showcase: %s\n", pszText);
  const PxDisplay* pDisplay = PxGetDisplay();
  // On the headless display nobody could close a message box, so there the line on stderr has to
  // do.
  if (pDisplay && std::strcmp(pDisplay->pszName, "headless") != 0) AfxMessageBox(pszText, MB_OK | MB_ICONSTOP);
  m_nExitCode = 1;
}

BOOL CShowcaseApp::InitInstance() {
  if (!CDibWnd::InitPalette(nullptr, IDB_MAIN_SKIN, kTransparentColor)) {
    ReportError("the main window's skin is missing");
    return FALSE;
  }
  m_pszAppName = "Pellix Showcase";  // the caption of message boxes
  CDibWnd::SetGlobalFont(90, const_cast<char*>("MS Sans Serif"), 700, 0, 0);

  // The frame's constructor is protected, so the object is made through its runtime class.
  auto* pFrame = static_cast<CShowcaseFrame*>(RUNTIME_CLASS(CShowcaseFrame)->CreateObject());
  CCreateContext context;
  context.m_pNewViewClass = RUNTIME_CLASS(CShowcaseView);
  if (!pFrame->Create(nullptr, "Pellix Showcase", WS_POPUP | WS_VISIBLE,
                      CRect(kMainWindowScreen, CSize(600, 400)), nullptr, nullptr, 0, &context)) {
    ReportError("cannot make the main window");
    return FALSE;
  }
  // Both sizes of the program's icon: the big one for the display's window, the small one for
  // the caption.
  pFrame->LoadFrameIcons(MAKEINTRESOURCE(IDR_MAINFRAME));
  m_pMainWnd = pFrame;
  // The frame made the view from the context, as its first pane; a pane of another class gives
  // null here.
  m_pView = dynamic_cast<CShowcaseView*>(CWnd::FromHandlePermanent(::GetDlgItem(*pFrame, AFX_IDW_PANE_FIRST)));
  CString strError;
  if (!m_pView || !m_pView->Setup(&strError)) {
    ReportError(m_pView ? strError : "cannot make the main window's view");
    pFrame->DestroyWindow();
    m_pMainWnd = nullptr;
    return FALSE;
  }
  pFrame->SetActiveView(m_pView);
  pFrame->ShowWindow(SW_SHOW);
  pFrame->UpdateWindow();
  return TRUE;
}

int CShowcaseApp::Run() {
  if (!m_options.tourDir.empty()) {
    // The tour makes its catalog in a fresh folder and takes it away afterwards.
    const char* pszTemp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp replaces the six X's in place, so the string holds
    // the folder's real name afterwards.
    std::string strTemplate = std::string(pszTemp && *pszTemp ? pszTemp : "/tmp") + "/pellix-showcase-XXXXXX";
    if (!::mkdtemp(strTemplate.data())) {
      ReportError("cannot make a temporary folder for the tour's catalog");
      m_pMainWnd->DestroyWindow();
      return ExitInstance();
    }
    m_strTourData = strTemplate;
    CShowcaseTour tour(m_options.tourDir, m_options.tourVisible);
    m_nExitCode = tour.Run(*m_pView) ? 0 : 1;
    std::error_code error;
    std::filesystem::remove_all(m_strTourData, error);
    if (m_pMainWnd) m_pMainWnd->DestroyWindow();
    return ExitInstance();
  }
  if (!m_options.frames) return CWinApp::Run();
  // Counts waits, not messages: each pass empties the queue and then blocks, so a burst of input
  // uses up one frame.
  for (long nFrame = 0; nFrame < m_options.frames && m_pMainWnd; ++nFrame) {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return ExitInstance();
      if (!PreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
      }
    }
    ::WaitMessage();
  }
  SaveScreenshot();
  if (m_pMainWnd) m_pMainWnd->DestroyWindow();
  return ExitInstance();
}

void CShowcaseApp::SaveScreenshot() {
  if (m_options.screenshotPath.empty()) return;
  if (PxSaveScreenPng(nullptr, m_options.screenshotPath.c_str())) {
    std::printf("showcase: screenshot saved to %s\n", m_options.screenshotPath.c_str());
  } else {
    std::fprintf(stderr, "showcase: cannot write %s\n", m_options.screenshotPath.c_str());
    // An exit code set by an earlier error is kept.
    if (!m_nExitCode) m_nExitCode = 1;
  }
}

int CShowcaseApp::ExitInstance() {
  // The base class does its own cleanup; its result gives way to ours.
  CWinApp::ExitInstance();
  return m_nExitCode;
}
