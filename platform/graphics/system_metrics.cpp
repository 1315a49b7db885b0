// System colors (the classic defaults, with one stock brush each) and system metrics.
#include "platform/graphics/system_metrics.h"

#include <memory>

#include "platform/graphics/gdi.h"
#include "platform/graphics/internal/gdi_object.h"
#include "platform/graphics/internal/screen_state.h"

namespace {

// The highest index plus one, which sizes both the color table and the brush cache and bounds the
// index checks.
constexpr int kColorCount = COLOR_GRADIENTINACTIVECAPTION + 1;

// The position in this table is the COLOR_ index, so rows must stay in numeric order. The row for
// 25 holds a place; without it every later color would move down by one.
constexpr COLORREF kSysColors[kColorCount] = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(0, 128, 128),    // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),        // COLOR_3DDKSHADOW
    RGB(192, 192, 192),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(192, 192, 192),  // 25: unused
    RGB(0, 0, 255),      // COLOR_HOTLIGHT
    RGB(16, 132, 208),   // COLOR_GRADIENTACTIVECAPTION
    RGB(181, 181, 181),  // COLOR_GRADIENTINACTIVECAPTION
};

}  // namespace

// An index outside the table gives 0, which is also the value of black, so the result alone does
// not tell a bad index from a black entry such as COLOR_BTNTEXT.
DWORD GetSysColor(int nIndex) { return nIndex >= 0 && nIndex < kColorCount ? kSysColors[nIndex] : 0; }

// Brushes are made on first use and kept, so one index keeps returning one handle. The stock mark
// makes DeleteObject leave the shared brush alone. If creation fails the slot stays null and the
// next call tries again.
HBRUSH GetSysColorBrush(int nIndex) {
  static HBRUSH s_brushes[kColorCount] = {};
  if (nIndex < 0 || nIndex >= kColorCount) return nullptr;
  if (!s_brushes[nIndex]) {
    HBRUSH h = CreateSolidBrush(kSysColors[nIndex]);
    if (auto* object = px::LookupGdi<px::GdiObject>(h, px::HandleType::Brush)) object->m_bStock = true;
    s_brushes[nIndex] = h;
  }
  return s_brushes[nIndex];
}

// Screen sizes are read from the current surface at each call, and the other metrics are
// constants. An index not listed gives 0, as do the screen sizes while there is no screen.
int GetSystemMetrics(int nIndex) {
  switch (nIndex) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN: {
      auto screen = px::ScreenSurface();
      return screen ? screen->m_width : 0;
    }
    case SM_CYSCREEN: {
      auto screen = px::ScreenSurface();
      return screen ? screen->m_height : 0;
    }
    case SM_CYFULLSCREEN: {
      auto screen = px::ScreenSurface();
      // Takes off the same 19 rows that SM_CYCAPTION reports, so a screen 600 high gives 581. The
      // width loses nothing, which is why SM_CXFULLSCREEN shares the case of SM_CXSCREEN.
      return screen ? screen->m_height - 19 : 0;
    }
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    case SM_CYCAPTION:
    case SM_CYMENU:
      return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return 3;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CXMIN:
    case SM_CXMINTRACK:
      return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK:
      return 27;
    case SM_CXSIZE:
    case SM_CYSIZE:
      return 18;
    case SM_CXFRAME:
    case SM_CYFRAME:
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
      return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    default:
      return 0;
  }
}
