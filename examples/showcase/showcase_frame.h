// CShowcaseFrame: the skinned main frame. Its view fills the window; its status bar stays in
// the groove the skin draws for it, above the view.
#pragma once

#include "skin/dib_frame_wnd.h"

class CShowcaseFrame : public CDibFrameWnd {
  DECLARE_DYNCREATE(CShowcaseFrame)

 public:
  static const CRect kStatusClient;  // the groove under the stage
  void RecalcLayout(BOOL bNotify = TRUE) override;

 protected:
  CShowcaseFrame() = default;
  ~CShowcaseFrame() override = default;
};
