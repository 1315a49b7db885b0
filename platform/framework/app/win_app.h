// CWinApp: the one application object of a program. Its constructor makes it the program's
// application; AfxWinMain (called by the framework's main) fills in the instance and command
// line, runs InitInstance (which creates the main window) and then the message loop.
#pragma once

#include "platform/framework/app/win_thread.h"
#include "platform/framework/collections/ptr_list.h"

class CDocTemplate;
class CDocument;

#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101

class CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)
 public:
  // lpszAppName NULL: the string AFX_IDS_APP_TITLE, else the executable's name.
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  ~CWinApp() override;

  LPCTSTR m_pszAppName = nullptr;  // caption of AfxMessageBox
  LPCTSTR m_pszExeName = nullptr;  // executable name without folder or extension
  HINSTANCE m_hInstance = nullptr;
  LPTSTR m_lpCmdLine = nullptr;
  int m_nCmdShow = SW_SHOWNORMAL;

  virtual BOOL InitApplication() { return TRUE; }

  // Document templates, in the order they were added; the application deletes them.
  void AddDocTemplate(CDocTemplate* pTemplate);
  POSITION GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }
  CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
  // Opens the file as a document of the first template; null on failure or without templates.
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
  // A new document of the first template.
  void OnFileNew();

  // Shows AfxMessageBox's box: the application's name as caption, owned by the main window's
  // active pop-up, the main window disabled meanwhile; a default icon when nType has none
  // (exclamation for OK and OK/Cancel, question for Yes/No and Yes/No/Cancel). The button id.
  virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);

  // An icon resource at the system's icon size, found along the resource chain; shared (not
  // to be destroyed). NULL when no module has it.
  HICON LoadIcon(LPCTSTR lpszResourceName) const;
  HICON LoadIcon(UINT nIDResource) const { return LoadIcon(MAKEINTRESOURCE(nIDResource)); }
  // A stock icon: IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK.
  HICON LoadStandardIcon(LPCTSTR lpszIconName) const { return ::LoadIcon(nullptr, lpszIconName); }
  HICON LoadOEMIcon(UINT nIDIcon) const { return ::LoadIcon(nullptr, MAKEINTRESOURCE(nIDIcon)); }

 private:
  friend BOOL AfxWinInit(HINSTANCE, HINSTANCE, LPTSTR, int);
  CString m_strAppName;
  CString m_strExeName;
  CString m_strCmdLine;
  CPtrList m_templateList;
};

#define AFX_IDS_APP_TITLE 0xE000

CWinApp* AfxGetApp();
// The executable's module (resources of the program itself).
HINSTANCE AfxGetInstanceHandle();

// A message box of the application (CWinApp::DoMessageBox); without an application, a box
// owned by no window. nIDPrompt: the text of that string resource (0 when there is none).
int AfxMessageBox(LPCTSTR lpszText, UINT nType = 0, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = 0, UINT nIDHelp = static_cast<UINT>(-1));

// Sets up the application object for a run: instance, command line, names.
BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
// Runs the application: InitInstance, then Run; the program's exit code.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
