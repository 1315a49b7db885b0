// Base of the demo's scrolling windows: routes the scroll bars, the wheel and the keyboard to
// its ScrolledContent, and takes the focus on a click so the keys reach it.
#pragma once

#include "demo_window.h"
#include "scrolling.h"

class ScrollingWindow : public DemoWindow {
 public:
  // nUnitsX/Y: content size in units; cxUnit/cyUnit: pixels per unit.
  ScrollingWindow(int nUnitsX, int nUnitsY, int cxUnit, int cyUnit) : m_content(nUnitsX, nUnitsY, cxUnit, cyUnit) {}

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  const ScrolledContent& Content() const { return m_content; }

 private:
  ScrolledContent m_content;
};
