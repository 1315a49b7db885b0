/*
 * Measures and draws text whose tab characters jump to tab stops. Both jobs share one walk that
 * splits the string at tabs, measures each run and asks TabStops for the next position, so the
 * measured width and the drawn layout agree. Stops are kept in quarters of an average character
 * width and turned into pixels at lookup, so one set serves different fonts; callers pass the
 * width, which AverageCharWidth can supply.
 */
#include "platform/controls/internal/tab_stops.h"

#include <algorithm>

namespace px::controls {
namespace {

constexpr int kDefaultUnits = 32;  // eight average characters

// Integer division truncates: 5 units at an average width of 7 give 35 / 4 = 8 pixels.
int UnitsToPixels(int units, int cxAverage) { return units * cxAverage / 4; }

// Calls segment(offset, text) for each run between tabs, offset in pixels from the start.
template <class Segment>
int WalkTabbedText(HDC hdc, std::string_view text, const TabStops& tabs, int cxAverage, Segment segment) {
  int x = 0;
  while (true) {
    size_t tab = text.find('\t');
    std::string_view run = text.substr(0, tab);
    if (!run.empty()) {
      segment(x, run);
      SIZE size = {};
      GetTextExtentPoint32(hdc, run.data(), static_cast<int>(run.size()), &size);
      x += size.cx;
    }
    if (tab == std::string_view::npos) return x;
    x = tabs.NextStop(x, cxAverage);
    text.remove_prefix(tab + 1);
  }
}

}  // namespace

// A single stop is stored as a repeating interval, several as a sorted list, and zero stops
// restore the default spacing. Input is checked before the members change, so a refused call keeps
// the old stops.
bool TabStops::Set(int nStops, const int* pStops) {
  if (nStops < 0 || (nStops > 0 && !pStops)) return false;
  std::vector<int> stops(pStops, pStops + nStops);
  if (std::any_of(stops.begin(), stops.end(), [](int units) { return units <= 0; })) return false;
  m_stopsUnits.clear();
  m_intervalUnits = 0;
  if (nStops == 1) m_intervalUnits = stops[0];
  else m_stopsUnits = std::move(stops);
  std::sort(m_stopsUnits.begin(), m_stopsUnits.end());
  return true;
}

// The result is strictly greater than xText, so a tab moves forward even from a stop. With the
// default 32 units and width 7 the step is 56, and xText 56 gives (56 / 56 + 1) * 56 = 112. Past
// the last listed stop, default steps continue from that stop.
int TabStops::NextStop(int xText, int cxAverage) const {
  cxAverage = std::max(cxAverage, 1);
  for (int units : m_stopsUnits) {
    int xStop = UnitsToPixels(units, cxAverage);
    if (xStop > xText) return xStop;
  }
  int base = m_stopsUnits.empty() ? 0 : UnitsToPixels(m_stopsUnits.back(), cxAverage);
  int step = std::max(UnitsToPixels(m_intervalUnits > 0 ? m_intervalUnits : kDefaultUnits, cxAverage), 1);
  return base + ((std::max(xText - base, 0)) / step + 1) * step;
}

int AverageCharWidth(HDC hdc) {
  // The documented measure of dialog base units: the mean width of the Latin letters.
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE size = {};
  GetTextExtentPoint32(hdc, kLetters, 52, &size);
  // Dividing 52 letters by 26 gives twice the mean, and adding 1 before halving rounds it: 390
  // pixels give 15, then 16 / 2 = 8.
  return std::max(1, static_cast<int>((size.cx / 26 + 1) / 2));
}

int TabbedTextWidth(HDC hdc, std::string_view text, const TabStops& tabs, int cxAverage) {
  return WalkTabbedText(hdc, text, tabs, cxAverage, [](int, std::string_view) {});
}

void DrawTabbedText(HDC hdc, int x, int y, std::string_view text, const TabStops& tabs, int cxAverage) {
  WalkTabbedText(hdc, text, tabs, cxAverage, [&](int xRun, std::string_view run) {
    TextOut(hdc, x + xRun, y, run.data(), static_cast<int>(run.size()));
  });
}

}  // namespace px::controls
