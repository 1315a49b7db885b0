// CStatusLine: the main frame's status bar (child AFX_IDW_STATUS_BAR, so that StatusMessage
// reaches it): a skinned label cut from the main window's skin whose window text is the
// message it draws.
#pragma once

#include "skin/dib_static.h"

class CStatusLine : public CDibStatic {
 public:
  CStatusLine() = default;

 protected:
  afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()
};
