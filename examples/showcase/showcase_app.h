// CShowcaseApp: the showcase's application object. Makes the shared palette and font, the
// skinned main frame with its view, and runs either the message loop or the tour.
#pragma once

#include <string>

#include "platform/framework/afxwin.h"
#include "showcase_options.h"

class CShowcaseView;

class CShowcaseApp : public CWinApp {
 public:
  BOOL InitInstance() override;
  int Run() override;
  int ExitInstance() override;

  // Where the catalog lives: null for the user's data folder, else the tour's own folder.
  const char* DataFolder() const { return m_strTourData.empty() ? nullptr : m_strTourData.c_str(); }

  ShowcaseOptions m_options;  // set by main before the framework starts

 private:
  void ReportError(const char* pszText);
  void SaveScreenshot();  // --screenshot, while the windows still show

  CShowcaseView* m_pView = nullptr;  // owned by its frame
  int m_nExitCode = 0;
  std::string m_strTourData;  // a fresh temporary folder while the tour runs
};

extern CShowcaseApp theApp;
