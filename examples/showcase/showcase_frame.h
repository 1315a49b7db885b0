// CShowcaseFrame: the skinned main frame. Its view fills the window; its status bar stays in
// the groove the skin draws for it, above the view.
#pragma once

#include "skin/dib_frame_wnd.h"
#include "status_line.h"

class CShowcaseFrame : public CDibFrameWnd {
  DECLARE_DYNCREATE(CShowcaseFrame)

 public:
  static const CRect kStatusClient;  // the groove under the stage
  void RecalcLayout(BOOL bNotify = TRUE) override;
  // The status bar, its picture copied out of the skin.
  BOOL CreateStatusLine(CDib& dibSkin);
  CString StatusText() const;

 protected:
  CShowcaseFrame() = default;
  ~CShowcaseFrame() override = default;

 private:
  CStatusLine m_status;  // lives as long as the frame, which outlives its children
};
