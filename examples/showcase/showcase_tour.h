// CShowcaseTour: drives the showcase through the platform's injected input, one step per
// capability, checking what each step must show and saving the screen after it as
// DIR/NN-name.png, with DIR/index.html as the contact sheet of all steps and their captions.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/wintypes.h"

class CDatabaseBrowser;
class CShowcaseView;

class CShowcaseTour {
 public:
  // The tour runs on the virtual clock, which it advances itself; bVisible adds real pauses
  // (each timer tick, and after each step) so that a person can follow it on screen.
  CShowcaseTour(std::string strDir, bool bVisible) : m_strDir(std::move(strDir)), m_bVisible(bVisible) {}
  // TRUE when every step succeeded and every picture and the index were written.
  bool Run(CShowcaseView& view);

 private:
  struct Step {
    std::string strFile;
    std::string strCaption;
    bool bOk;
  };
  // Records the step, prints its line and saves the screen.
  void Record(const char* pszName, const char* pszCaption, bool bOk);
  // For a step whose picture is taken inside a loop of the program: the check once it ended.
  void Amend(bool bOk);
  // Lets dwMs pass in timer-sized slices, dispatching what each slice brings.
  void Pass(DWORD dwMs);
  void Settle();  // dispatches everything waiting
  void WatchPause(DWORD dwMs);
  void MoveTo(POINT ptScreen);
  void Press(POINT ptScreen);
  void Release();
  void Click(POINT ptScreen);
  // Runs pfnStart with arrActions as the input of a loop the program runs itself (the move
  // loop, a modal dialog): each time that loop would wait, the next action runs.
  void Scripted(std::vector<std::function<void()>> arrActions, const std::function<void()>& pfnStart);
  void RunControls(CShowcaseView& view);
  void ControlsWithCatalog(CShowcaseView& view, CDatabaseBrowser& browser);
  void DragCaption(POINT ptScreen, SIZE sizeBy);
  bool WriteIndex();

  std::string m_strDir;
  bool m_bVisible;
  std::vector<Step> m_arrSteps;
  bool m_bFilesOk = true;
};
