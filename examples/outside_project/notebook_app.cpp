/*
 * Runs an MDI notebook: InitInstance registers the page template and creates the main frame, after
 * which menu commands reach their handlers through the message maps. Stamping changes the document
 * and repaints its views, which read the count back from it. The stamp and mark handlers append to
 * theApp.m_log, whose order the scripted user checks. With "--play", that verdict is printed at
 * exit and affects the exit code.
 */
#include "notebook_app.h"

#include <cstdio>
#include <cstring>

IMPLEMENT_DYNCREATE(CPageDoc, CDocument)
IMPLEMENT_DYNCREATE(CPageView, CView)
IMPLEMENT_DYNCREATE(CPageFrame, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CPageDoc, CDocument)
  ON_COMMAND(ID_EDIT_STAMP, &CPageDoc::OnStamp)
  ON_UPDATE_COMMAND_UI(ID_EDIT_STAMP, &CPageDoc::OnUpdateStamp)
END_MESSAGE_MAP()

void CPageDoc::OnStamp() {
  ++m_nStamps;
  theApp.m_log.push_back("stamp " + std::string(GetTitle()));
  UpdateAllViews(nullptr);
}

// Counts 0 and 1 leave the command enabled; the second stamp disables it.
void CPageDoc::OnUpdateStamp(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nStamps < 2); }

BEGIN_MESSAGE_MAP(CPageView, CView)
  ON_COMMAND(ID_EDIT_MARK, &CPageView::OnMark)
END_MESSAGE_MAP()

void CPageView::OnDraw(CDC* pDC) {
  auto* pDoc = static_cast<CPageDoc*>(GetDocument());
  CRect rcClient;
  GetClientRect(&rcClient);
  pDC->FillSolidRect(&rcClient, RGB(255, 255, 240));
  CString strText;
  strText.Format("%s: %d stamps", pDoc->GetTitle().GetString(), pDoc->m_nStamps);
  pDC->TextOut(6, 6, strText);
}

void CPageView::OnMark() { theApp.m_log.push_back("view mark"); }

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
  ON_COMMAND(ID_VIEW_GRID, &CMainFrame::OnGrid)
  ON_UPDATE_COMMAND_UI(ID_VIEW_GRID, &CMainFrame::OnUpdateGrid)
  ON_UPDATE_COMMAND_UI(ID_VIEW_READONLY, &CMainFrame::OnUpdateReadOnly)
  ON_COMMAND(ID_EDIT_MARK, &CMainFrame::OnMark)
END_MESSAGE_MAP()

void CMainFrame::OnMark() { theApp.m_log.push_back("frame mark"); }

void COptionsDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_OWNER, m_strOwner);
  // Each check follows the exchange of its own field, so it tests the value just read.
  DDV_MaxChars(pDX, m_strOwner, 20);
  DDX_Text(pDX, IDC_PAGES, m_nPages);
  DDV_MinMaxInt(pDX, m_nPages, 1, 50);
  DDX_Check(pDX, IDC_BOLD, m_bBold);
}

BEGIN_MESSAGE_MAP(CNotebookApp, CWinApp)
  ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
  ON_COMMAND(ID_OPTIONS, &CNotebookApp::OnOptions)
END_MESSAGE_MAP()

void CNotebookApp::OnOptions() {
  // The dialog edits copies, so any result but IDOK leaves the application's options as they were.
  COptionsDlg dlg;
  dlg.m_strOwner = m_strOwner;
  dlg.m_nPages = m_nPages;
  dlg.m_bBold = m_bBold;
  if (dlg.DoModal() != IDOK) return;
  m_strOwner = dlg.m_strOwner;
  m_nPages = dlg.m_nPages;
  m_bBold = dlg.m_bBold;
}

BOOL CNotebookApp::InitInstance() {
  AddDocTemplate(new CMultiDocTemplate(IDR_PAGE, RUNTIME_CLASS(CPageDoc), RUNTIME_CLASS(CPageFrame),
                                       RUNTIME_CLASS(CPageView)));
  auto* pMainFrame = new CMainFrame;
  if (!pMainFrame->LoadFrame(IDR_MAINFRAME)) return FALSE;
  // Must be set before the script's steps run, as they find the frame through this pointer.
  m_pMainWnd = pMainFrame;
  pMainFrame->MoveWindow(0, 0, 480, 360);
  pMainFrame->ShowWindow(m_nCmdShow);
  pMainFrame->UpdateWindow();
  if (std::strcmp(m_lpCmdLine, "--play") == 0) StartScriptedUser();
  return TRUE;
}

int CNotebookApp::ExitInstance() {
  bool bPlayed = std::strcmp(m_lpCmdLine, "--play") == 0;
  if (bPlayed) std::printf("%s\n", ScriptedUserPassed() ? "ok" : "wrong");
  // A failed script adds 1 to the base class's exit code; a normal run adds nothing.
  return CWinApp::ExitInstance() + (bPlayed && !ScriptedUserPassed() ? 1 : 0);
}

CNotebookApp theApp;
