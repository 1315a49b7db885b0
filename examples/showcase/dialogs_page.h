// CDialogsPage: the Controls window's page of stock dialogs: the selection dialog picks the
// language, the directory chooser the folder for screenshots, and the input dialog the name
// the screen is saved under there. Each says what it did on the main window's status bar.
#pragma once

#include <string>

#include "controls/base_page.h"

class CShowcaseView;

class CDialogsPage : public CBasePage {
 public:
  explicit CDialogsPage(CShowcaseView* pView);
  BOOL OnInitDialog() override;

  const std::string& Folder() const { return m_strFolder; }
  const std::string& ShotName() const { return m_strShotName; }
  static constexpr const char* kShotName = "showcase-screen.png";  // the name offered first

 protected:
  afx_msg void OnChooseLanguage();
  afx_msg void OnChooseFolder();
  afx_msg void OnSaveShot();

 private:
  static void FillLanguages(CListBox* pListBox);

  CShowcaseView* m_pView;  // not owned
  std::string m_strFolder;
  std::string m_strShotName;

  DECLARE_MESSAGE_MAP()
};
