// The command UI of a command about to be routed: it only notes whether an update handler
// disables the command.
#pragma once

#include "platform/framework/window/cmd_ui.h"

namespace px {

class CTestCmdUI : public CCmdUI {
 public:
  BOOL m_bEnabled = TRUE;
  void Enable(BOOL bOn) override {
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int) override {}
  void SetRadio(BOOL) override {}
  void SetText(LPCTSTR) override {}
};

}  // namespace px
