// Tab stops of list boxes (LBS_USETABSTOPS, LB_SETTABSTOPS) and multi-line edits
// (EM_SETTABSTOPS): positions given in dialog template units (a quarter of the font's average
// character width), measuring and drawing text whose tabs jump to them.
#pragma once

#include <string_view>
#include <vector>

#include "platform/graphics/gdi.h"

namespace px::controls {

class TabStops {
 public:
  // The message's arguments: no stops (every 32 units), one (every that many units) or a list
  // of rising positions (after the last, every 32 units again). False for a bad count.
  bool Set(int nStops, const int* pStops);
  // The first stop right of xText (pixels from the text's start) for a font whose average
  // character width is cxAverage.
  int NextStop(int xText, int cxAverage) const;

 private:
  std::vector<int> m_stopsUnits = {};  // empty: every kDefaultUnits
  int m_intervalUnits = 0;             // one stop given: every this many units
};

// The average character width the units are quarters of, for the DC's font.
int AverageCharWidth(HDC hdc);
// Width of text with its tabs expanded.
int TabbedTextWidth(HDC hdc, std::string_view text, const TabStops& tabs, int cxAverage);
// Draws text at (x, y) with its tabs expanded, in the DC's colors and background mode.
void DrawTabbedText(HDC hdc, int x, int y, std::string_view text, const TabStops& tabs, int cxAverage);

}  // namespace px::controls
