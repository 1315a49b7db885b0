// The notebook: a program written as on the original framework. An MDI main frame with a
// menu, page documents with their views in child frames, an options dialog with data
// exchange, and command UI on the menus.
#pragma once

#include <string>
#include <vector>

#include "notebook_ids.h"
#include "platform/framework/afxwin.h"

class CPageDoc : public CDocument {
  DECLARE_DYNCREATE(CPageDoc)
 public:
  int m_nStamps = 0;
  void OnStamp();
  void OnUpdateStamp(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()
};

class CPageView : public CView {
  DECLARE_DYNCREATE(CPageView)
 public:
  void OnDraw(CDC* pDC) override;
  void OnMark();
  DECLARE_MESSAGE_MAP()
};

class CPageFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CPageFrame)
};

class COptionsDlg : public CDialog {
 public:
  COptionsDlg() : CDialog(IDD_OPTIONS) {}
  CString m_strOwner;
  int m_nPages = 0;
  int m_bBold = 0;
  void DoDataExchange(CDataExchange* pDX) override;
};

class CMainFrame : public CMDIFrameWnd {
  DECLARE_DYNCREATE(CMainFrame)
 public:
  BOOL m_bGrid = TRUE;
  void OnGrid() { m_bGrid = !m_bGrid; }
  void OnUpdateGrid(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bGrid); }
  void OnUpdateReadOnly(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
  void OnMark();  // the view's comes first while a page is active
  DECLARE_MESSAGE_MAP()
};

class CNotebookApp : public CWinApp {
 public:
  CNotebookApp() : CWinApp("Notebook") {}
  CString m_strOwner = "Ann";
  int m_nPages = 2;
  int m_bBold = 0;
  std::vector<std::string> m_log;  // which handler ran, in order

  BOOL InitInstance() override;
  int ExitInstance() override;
  void OnOptions();
  DECLARE_MESSAGE_MAP()
};

extern CNotebookApp theApp;

// The user of a run with "--play": a script of injected input, each step checked; its
// verdict is what the program prints at exit.
void StartScriptedUser();
bool ScriptedUserPassed();
