/*
 * Holds the program's one application object and carries a run from start-up to exit code. The
 * first CWinApp constructed registers itself in a file-level pointer that AfxGetApp hands out, so
 * it must exist before AfxWinMain is called, which otherwise returns -1. AfxWinInit fills in the
 * instance, command line and names; InitApplication, InitInstance and Run follow in that order.
 * Requests to open or create a document go to the first template in the list.
 */
#include "platform/framework/app/win_app.h"

#include <cstring>

#include "platform/framework/docview/doc_template.h"
#include "platform/framework/module/extension_module.h"
#include "platform/resources/resources.h"
#include "platform/resources/module.h"

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {
CWinApp* g_pApp = nullptr;
}  // namespace

CWinApp::CWinApp(LPCTSTR lpszAppName) {
  if (!g_pApp) g_pApp = this;
  if (lpszAppName) {
    m_strAppName = lpszAppName;
    m_pszAppName = m_strAppName;
  }
}

CWinApp::~CWinApp() {
  while (!m_templateList.IsEmpty()) delete static_cast<CDocTemplate*>(m_templateList.RemoveHead());
  // A second CWinApp never took the slot, so its destruction leaves the registered one in place.
  if (g_pApp == this) g_pApp = nullptr;
}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const {
  if (!lpszResourceName) return nullptr;
  return ::LoadIcon(AfxFindResourceHandle(lpszResourceName, RT_GROUP_ICON), lpszResourceName);
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
  if (pTemplate) m_templateList.AddTail(pTemplate);
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const {
  return static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName) {
  if (m_templateList.IsEmpty() || !lpszFileName) return nullptr;
  return static_cast<CDocTemplate*>(m_templateList.GetHead())->OpenDocumentFile(lpszFileName);
}

void CWinApp::OnFileNew() {
  if (!m_templateList.IsEmpty()) static_cast<CDocTemplate*>(m_templateList.GetHead())->OpenDocumentFile(nullptr);
}

CWinApp* AfxGetApp() { return g_pApp; }

HINSTANCE AfxGetInstanceHandle() {
  CWinApp* pApp = AfxGetApp();
  return pApp && pApp->m_hInstance ? pApp->m_hInstance : ::GetModuleHandleA(nullptr);
}

BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow) {
  CWinApp* pApp = AfxGetApp();
  if (!pApp) return FALSE;
  pApp->m_hInstance = hInstance ? hInstance : ::GetModuleHandleA(nullptr);
  pApp->m_strCmdLine = lpCmdLine ? lpCmdLine : "";
  // Points into m_strCmdLine's own buffer, so it holds only as long as that string is not changed.
  pApp->m_lpCmdLine = pApp->m_strCmdLine.GetBuffer(0);
  pApp->m_nCmdShow = nCmdShow;

  char szPath[MAX_PATH] = "";
  ::GetModuleFileNameA(pApp->m_hInstance, szPath, sizeof szPath);
  const char* pszName = std::strrchr(szPath, '/');
  CString strName = pszName ? pszName + 1 : szPath;
  // Cuts at the last dot: "my.tool.exe" gives "my.tool". A dot at index 0 is kept, so ".tool" does
  // not become an empty name.
  if (int nDot = strName.ReverseFind('.'); nDot > 0) strName = strName.Left(nDot);
  pApp->m_strExeName = strName;
  pApp->m_pszExeName = pApp->m_strExeName;
  if (!pApp->m_pszAppName) {
    if (!pApp->m_strAppName.LoadString(AFX_IDS_APP_TITLE)) pApp->m_strAppName = strName;
    pApp->m_pszAppName = pApp->m_strAppName;
  }
  return TRUE;
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow) {
  CWinApp* pApp = AfxGetApp();
  if (!pApp || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow) || !pApp->InitApplication()) return -1;
  if (!pApp->InitInstance()) {
    // InitInstance may have created the main window before it failed, and Run will not be there to
    // see it destroyed.
    if (pApp->m_pMainWnd) pApp->m_pMainWnd->DestroyWindow();
    return pApp->ExitInstance();
  }
  return pApp->Run();
}
